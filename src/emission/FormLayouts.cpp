/*
 * Builds the report layouts of the sheet forms by name. Each builder creates a SheetForm, sets its
 * page and bands, and fills them with labels, fields, pictures and boards. It records in the form
 * the card band, the background picture element, the boards and the bar-code elements, which the
 * filling code later reaches through the form. The parts helpers supply the pieces several layouts
 * share: the card-number caption with its Numero field, the bar-code box, the tear-off stub with
 * its name lines, and the element names of a board. buildForm maps a form name to its builder.
 */
#include "emission/FormLayouts.h"

#include "emission/CardLook.h"
#include "emission/DesignerParams.h"
#include "emission/SheetFooter.h"

namespace emission
{

namespace parts
{

QFont labelFont(double px)
{
    return cardFont(px, false);
}

// Lays out a caption 58 wide and, right after it, a 60-wide field bound to the Numero column with
// the "00000" format, both 18 high. The whole block is therefore 118 wide, which
// buildMultiCardForm relies on when it centres it.
void cardNumber(report::Band& band, double x, double y, const QString& labelName, const QString& numberName,
                const QString& caption)
{
    report::Element& l = band.addLabel(labelName, QRectF(x, y, 58, 18), caption);
    l.font = labelFont();
    l.color = Qt::black;
    l.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    report::Element& n = band.addField(numberName, QRectF(x + 58, y, 60, 18), QStringLiteral("Numero"),
                                       QStringLiteral("00000"));
    n.font = cardFont(14);
    n.color = Qt::black;
    n.alignment = Qt::AlignLeft | Qt::AlignVCenter;
}

// The element is returned so that callers can add it to the form's barcodes list and resize it, as
// buildFormRelCartela does. At scale 0.6 the box is 76.2 by 30.
report::Element& barcode(report::Band& band, const QString& name, double x, double y, double scale)
{
    // On a form laid out at a zoom, the box shrinks by the same factor so one picture pixel
    // still prints as one pixel of the page.
    report::Element& e =
        band.addPicture(name, QRectF(x, y, 127 * scale, 50 * scale),
                        scale == 1.0 ? report::PictureFit::TopLeft : report::PictureFit::KeepAspect);
    e.sharp = true;
    e.background = Qt::white;
    return e;
}

void stub(report::Band& band, double y, double width)
{
    report::Element& cut =
        band.addShape(QStringLiteral("Shape"), QRectF(0, y, width, 2), report::ShapeKind::HorizontalLine);
    cut.pen = QPen(Qt::black, 1, Qt::DashLine);
    const struct {
        const char* name;
        const char* text;
    } lines[] = {{"LabelNome", "Nome:__________________________________________________"},
                 {"LabelEnd", "Endereço:_______________________________________________"},
                 {"LabelFone", "Telefone:________________________________________________"}};
    double top = y + 12;
    for (const auto& l : lines) {
        report::Element& e =
            band.addLabel(QLatin1String(l.name), QRectF(10, top, 470, 20), QString::fromUtf8(l.text));
        e.font = labelFont();
        e.color = Qt::black;
        top += 26;
    }
}

// The five letter labels take the suffix in B, I, N, G, O order. With suffix "2" they are LB2,
// LI2, LN2, LG2 and LO2, and the centre picture is ImageCuringa2; an empty suffix gives the bare
// names.
BoardNames boardNames(const QString& frame, const QString& suffix, const QString& cellPrefix)
{
    BoardNames n;
    n.frame = frame;
    for (const char* l : {"LB", "LI", "LN", "LG", "LO"})
        n.letters << QLatin1String(l) + suffix;
    n.curinga = QStringLiteral("ImageCuringa") + suffix;
    n.cellPrefix = cellPrefix;
    return n;
}

} // namespace parts

namespace
{

// Puts the caption "jº prêmio" 16 high at y, and below it the empty LabelPj label, which reaches
// 20 past the board on each side. PreparaFolha finds that label by name and sets it to the
// settings' prize j.
report::Element& prizeLabels(report::Band& band, int j, double x, double y, double w)
{
    report::Element& lp = band.addLabel(QStringLiteral("LP%1").arg(j), QRectF(x, y, w, 16),
                                        QStringLiteral("%1º prêmio").arg(j));
    lp.font = parts::labelFont(12);
    lp.color = Qt::black;
    lp.alignment = Qt::AlignCenter;
    report::Element& p =
        band.addLabel(QStringLiteral("LabelP%1").arg(j), QRectF(x - 20, y + 16, w + 40, 18), QString());
    p.font = cardFont(13);
    p.color = Qt::black;
    p.alignment = Qt::AlignCenter;
    p.shrinkToFit(); // a prize of 30 characters prints whole
    return p;
}

// The picture fills the whole header band and becomes the form's background element, which
// loadBackground later gives its image.
report::Element& headerPicture(SheetForm& f, report::Band& header)
{
    report::Element& img = header.addPicture(
        QStringLiteral("Imagem"), QRectF(0, 0, header.width, header.height), report::PictureFit::Stretch);
    f.background = &img;
    return img;
}

// A picture behind everything on the card band.
void bandPicture(SheetForm& f, report::Band& band, const QRectF& r)
{
    f.background = &band.addPicture(QStringLiteral("Imagem"), r, report::PictureFit::Stretch);
}

} // namespace

// The header height, band height and frame name are taken per board count, so one builder serves
// TFormCar, TFormCar2 and TFormCar3.
std::unique_ptr<SheetForm> buildFormCar(int boards)
{
    static const double header[] = {669, 647, 634};
    static const double band[] = {353, 388, 384};
    static const char* frames[] = {"QRShape1", "QRShape6", "QRShape21"};
    // The index is kept within 0..2: a board count of 0 or less uses the one-board sizes, and one
    // above 3 uses the three-board sizes.
    const int i = std::clamp(boards, 1, 3) - 1;
    const QString name = boards == 1 ? QStringLiteral("TFormCar") : QStringLiteral("TFormCar%1").arg(boards);
    auto f = std::make_unique<SheetForm>(name);
    report::Report& r = f->report();
    r.page = report::PageSetup::a4Portrait(10);
    report::Band& h = r.addBand(report::BandKind::PageHeader, QStringLiteral("Cabecalho"), header[i]);
    h.width = 718;
    headerPicture(*f, h);
    report::Band& d = r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), band[i]);
    d.width = 718;
    f->cardBand = &d;
    const double w = 191, ht = 229;
    if (boards == 1) {
        // A single board is centred on the 718-wide band: x = (718 - 191) / 2 = 263.5.
        const double x = (718 - w) / 2;
        f->boards.push_back(
            addBoard(d, QRectF(x, 8, w, ht),
                     parts::boardNames(QLatin1String(frames[0]), QString(), QStringLiteral("Dezena")), 19));
        parts::cardNumber(d, x + w + 12, 8, QStringLiteral("LabelCartela"), QStringLiteral("Numero"));
        parts::stub(d, 250, 718);
        parts::cardNumber(d, 500, 262, QStringLiteral("LabelCar"), QStringLiteral("NumCar"));
        f->barcodes.push_back(&parts::barcode(d, QStringLiteral("ImBarra"), 500, 290));
        return f;
    }
    // The leftover width is split into boards + 1 equal gaps. For 2 boards the gap is (718 - 382)
    // / 3 = 112, so the boards start at 112 and 415. For 3 boards the gap is 36.25, so they start
    // at 36.25, 263.5 and 490.75.
    const double gap = (718 - boards * w) / (boards + 1);
    for (int j = 1; j <= boards; ++j) {
        const double x = gap + (j - 1) * (w + gap);
        // The prize caption takes rows 4 to 20 and the prize value 20 to 38, so the board starts
        // at 40, just below them.
        prizeLabels(d, j, x, 4, w);
        const QString suffix = QString::number(j);
        f->boards.push_back(addBoard(
            d, QRectF(x, 40, w, ht),
            parts::boardNames(QLatin1String(frames[j - 1]), suffix, QStringLiteral("Dezena%1_").arg(j)), 19));
    }
    // The board ends at 40 + 229 = 269, so this card number sits just under it.
    parts::cardNumber(d, 10, 274, QStringLiteral("LabelCartela2"), QStringLiteral("Numero2"));
    parts::stub(d, 296, 718);
    parts::cardNumber(d, 500, 308, QStringLiteral("LabelCar"), QStringLiteral("NumCar"));
    f->barcodes.push_back(&parts::barcode(d, QStringLiteral("ImBarra"), 500, 330));
    return f;
}

// This form turns off column letters and colours, so useForm registers no letter target for it and
// PreparaFolha skips the digit colour and the board fill.
std::unique_ptr<SheetForm> buildFormCar4a6()
{
    auto f = std::make_unique<SheetForm>(QStringLiteral("TFormCar4a6"));
    f->showsLetters = false;
    f->takesColours = false;
    report::Report& r = f->report();
    r.page = report::PageSetup::a4Portrait(10);
    report::Band& h = r.addBand(report::BandKind::PageHeader, QStringLiteral("Cabecalho"), 669);
    h.width = 718;
    headerPicture(*f, h);
    report::Band& d = r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 353);
    d.width = 718;
    f->cardBand = &d;
    const double tops[] = {12, 54, 96, 138, 180, 222};
    // There are six rows 42 apart. Each has a 70-wide prize caption, a 646-wide line label, and a
    // frame that starts 2 above the label and is 28 high, so it encloses the label.
    for (int j = 1; j <= 6; ++j) {
        report::Element& lp = d.addLabel(QStringLiteral("LP%1").arg(j), QRectF(0, tops[j - 1], 70, 24),
                                         QStringLiteral("%1º prêmio").arg(j));
        lp.font = cardFont(12);
        lp.color = Qt::black;
        lp.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        report::Element& line =
            d.addLabel(QStringLiteral("Linha%1").arg(j), QRectF(72, tops[j - 1], 646, 24), QString());
        // The Monospace style hint makes Qt's font matching pick a fixed-width face when the named
        // family is not installed.
        QFont mono(QStringLiteral("DejaVu Sans Mono"));
        mono.setStyleHint(QFont::Monospace);
        mono.setPixelSize(11);
        mono.setBold(true);
        line.font = mono;
        line.color = Qt::black;
        line.alignment = Qt::AlignCenter;
        report::Element& box =
            d.addShape(QStringLiteral("Quadro%1").arg(j), QRectF(70, tops[j - 1] - 2, 648, 28));
        box.pen = QPen(Qt::black, 0.75);
        // The frame is added after the line label, so the label is brought back in front of it.
        d.bringToFront(QStringLiteral("Linha%1").arg(j));
    }
    parts::stub(d, 258, 718);
    parts::cardNumber(d, 500, 270, QStringLiteral("LabelCar"), QStringLiteral("NumCar"));
    f->barcodes.push_back(&parts::barcode(d, QStringLiteral("ImBarra"), 500, 296));
    return f;
}

// The band spans the full 794 width of an A4 page with the default page setup.
std::unique_ptr<SheetForm> buildFormCar10()
{
    auto f = std::make_unique<SheetForm>(QStringLiteral("TFormCar10"));
    report::Report& r = f->report();
    r.page = report::PageSetup::a4Portrait();
    report::Band& d = r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 1117);
    d.width = 794;
    f->cardBand = &d;
    // The first row's captions start 19 units down and the rows are 266 apart, so that the
    // captions above and the card number below stay 5 mm from the paper's edges.
    const double cellW = 264, cellH = 266, top = 19, w = 191, ht = 229;
    for (int j = 1; j <= 12; ++j) {
        // Boards 1 to 12 fill a grid of 4 rows by 3 columns. Board 5 is at row 1, column 1: x = 1
        // + 264 + 36.5 = 301.5 and y = 19 + 266 = 285, and the board itself starts at 321, below
        // its prize labels.
        const int row = (j - 1) / 3, col = (j - 1) % 3;
        const double x = 1 + col * cellW + (cellW - w) / 2, y = top + row * cellH;
        prizeLabels(d, j, x, y, w);
        f->boards.push_back(
            addBoard(d, QRectF(x, y + 36, w, ht),
                     parts::boardNames(QStringLiteral("QRShapeC%1").arg(j), QString::number(j),
                                       QStringLiteral("Dezena%1_").arg(j)),
                     19));
    }
    // The spare board places of the bottom row take a frame and the background picture.
    report::Element& frame = d.addShape(QStringLiteral("ShapeText"), QRectF(258, top + 3 * cellH, 516, 265));
    frame.pen = QPen(Qt::black, 1);
    frame.brush = Qt::white;
    bandPicture(*f, d, QRectF(261, top + 3 * cellH + 2, 510, 262));
    f->barcodes.push_back(&parts::barcode(d, QStringLiteral("ImBarra"), 626, 1010));
    parts::cardNumber(d, 640, 1083, QStringLiteral("LabelCartela"), QStringLiteral("Numero"));
    return f;
}

// A name that starts with TFormCar4 but is not exactly TFormCar4 also comes here. It gets 4 cards
// a sheet, two columns and the default 191 by 229 board.
std::unique_ptr<SheetForm> buildMultiCardForm(const QString& name)
{
    auto f = std::make_unique<SheetForm>(name);
    report::Report& r = f->report();
    r.page = report::PageSetup::a4Portrait();
    const bool twelve = name == QLatin1String("TFormCar12");
    const bool six = name == QLatin1String("TFormCar6");
    const bool large = name == QLatin1String("TFormCar4");
    const int k = twelve ? 12 : six ? 6 : 4;
    r.columns = twelve ? 3 : 2;
    const emission::FooterHeights fh = emission::footerHeights(name);
    // Three columns of 264 or two columns of 397 come to 792 and 794, about the width of an A4
    // page.
    const double bandW = twelve ? 264 : 397;
    report::Band& d = r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), fh.cardOff);
    d.width = bandW;
    f->cardBand = &d;
    // The picture starts as large as the band. Because backgroundFillsBand is set, PreparaFolha
    // sets its height to the card band's height again once the picture is loaded.
    bandPicture(*f, d, QRectF(0, 0, bandW, fh.cardOff));
    f->backgroundFillsBand = true;
    QSizeF board(191, 229);
    double digitPx = 19, top = 56;
    if (large) board = QSizeF(324, 354), digitPx = 40, top = 44;
    if (six) board = QSizeF(324, 295), digitPx = 34, top = 37; // the caption 5 mm below the paper's top
    if (twelve) board = QSizeF(191, 208), digitPx = 19, top = 24;
    // The board is centred in its column. For TFormCar4, (397 - 324) / 2 = 36.5; for TFormCar12,
    // (264 - 191) / 2 = 36.5.
    const double x = (bandW - board.width()) / 2;
    // The prize caption spans the column (less 5 mm on each side), centred over the board,
    // and shrinks to fit a long prize; its line starts 5 mm below the paper's top on the six.
    report::Element& prize = d.addLabel(
        QStringLiteral("LabelPremio"),
        QRectF(report::PageSetup::safeEdge(), top - 18, bandW - 2 * report::PageSetup::safeEdge(), 18),
        QString());
    prize.font = cardFont(twelve ? 13 : 15);
    prize.color = Qt::black;
    prize.alignment = Qt::AlignCenter;
    prize.shrinkToFit();
    f->boards.push_back(addBoard(
        d, QRectF(QPointF(x, top), board),
        parts::boardNames(QStringLiteral("QRShape1"), QString(), QStringLiteral("Dezena")), digitPx));
    // The card number sits 2 under the board. For TFormCar12 that is 24 + 208 + 2 = 234.
    const double below = top + board.height() + 2;
    if (twelve) {
        report::Element& n = d.addField(QStringLiteral("Numero"), QRectF(x, below, board.width(), 18),
                                        QStringLiteral("Numero"), QStringLiteral("00000"));
        n.font = cardFont(13);
        n.color = Qt::black;
        n.alignment = Qt::AlignCenter;
    } else {
        // Subtracting 59, half of the 118-wide block that cardNumber lays out, centres the caption
        // and number under the board.
        parts::cardNumber(d, x + board.width() / 2 - 59, below, QStringLiteral("LabelCartela"),
                          QStringLiteral("Numero"));
    }
    // Twelve cards: the sheet starts 16 units down, so the first row's captions stay 5 mm from
    // the paper's top (four rows and the footer still fit).
    if (twelve) r.page.margins.setTop(16);
    emission::addSheetFooter(r, k);
    emission::applyFooterOption(r, d, false);
    return f;
}

// The band is split by dashed lines at x 206 and 450. The left part is a stub whose four lines run
// 30 apart from y 30 to 120, with the card number at 160. The middle holds a 240 by 180 board, and
// the right part holds the background picture.
std::unique_ptr<SheetForm> buildForm25Can()
{
    auto f = std::make_unique<SheetForm>(QStringLiteral("TForm25Can"));
    report::Report& r = f->report();
    r.page = report::PageSetup::a4Portrait(10);
    report::Band& d = r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 208);
    d.width = 718;
    f->cardBand = &d;
    // Stub at the left.
    const struct {
        const char* name;
        const char* text;
    } lines[] = {{"LabelNome", "Nome:_______________________"},
                 {"LabelFone", "Fone:_______________________"},
                 {"LabelEnd", "Endereço:___________________"},
                 {"LabelEnd2", "____________________________"}};
    double y = 30;
    for (const auto& l : lines) {
        report::Element& e =
            d.addLabel(QLatin1String(l.name), QRectF(6, y, 196, 20), QString::fromUtf8(l.text));
        e.font = parts::labelFont(12);
        e.color = Qt::black;
        y += 30;
    }
    parts::cardNumber(d, 6, 160, QStringLiteral("LabelCar"), QStringLiteral("NumCar"));
    for (double cx : {206.0, 450.0}) {
        report::Element& cut = d.addShape(QString(), QRectF(cx, 0, 2, 208), report::ShapeKind::VerticalLine);
        cut.pen = QPen(Qt::black, 1, Qt::DashLine);
    }
    report::Element& bottom =
        d.addShape(QString(), QRectF(0, 206, 718, 2), report::ShapeKind::HorizontalLine);
    bottom.pen = QPen(Qt::black, 1, Qt::DashLine);
    BoardNames names = parts::boardNames(QStringLiteral("QRShape1"), QString(), QStringLiteral("Dezena"));
    // For this board the default LB..LO letter names are replaced by these mixed-case names.
    names.letters = QStringList{QStringLiteral("Lb"), QStringLiteral("Li"), QStringLiteral("Ln"),
                                QStringLiteral("Lg"), QStringLiteral("Lo")};
    f->boards.push_back(addBoard(d, QRectF(208 + 1, 2, 240, 180), names, 17));
    parts::cardNumber(d, 270, 184, QStringLiteral("LabelCartela"), QStringLiteral("Numero"));
    bandPicture(*f, d, QRectF(452, 5, 266, 198));
    return f;
}

std::unique_ptr<SheetForm> buildFormRelCartela()
{
    auto f = std::make_unique<SheetForm>(QStringLiteral("TFormRelCartela"));
    report::Report& r = f->report();
    r.page = report::PageSetup::a4Portrait();
    // The layout is drawn at 0.6 scale, so 12 units on the layout become 20 on paper, as the
    // comment below notes.
    r.scale = 0.6;
    report::Band& d = r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 669);
    d.width = 476;
    d.clip = true;
    f->cardBand = &d;
    f->background =
        &d.addPicture(QStringLiteral("Imagem"), QRectF(4, 2, 451, 114), report::PictureFit::Stretch);
    // The board starts 12 units in (20 on paper at this zoom), 5 mm from the paper's left edge.
    const double left = 12, cw = 79, letterH = 22, numH = 16, logoH = 72, top = 120;
    // A row holds a 16-high number and a 72-high picture, so rowH = 88. The frame is 5 * 79 = 395
    // wide and 22 + 5 * 88 = 462 high.
    const double rowH = numH + logoH;
    Board b;
    b.frame = &d.addShape(QStringLiteral("QRShape1"), QRectF(left, top, 5 * cw, letterH + 5 * rowH));
    b.frame->pen = QPen(Qt::black, 1.2);
    b.frame->brush = Qt::white;
    const char* letters[] = {"LB", "LI", "LN", "LG", "LO"};
    int k = 0;
    for (int c = 0; c < 5; ++c) {
        report::Element& l =
            d.addLabel(QLatin1String(letters[c]), QRectF(left + c * cw, top, cw, letterH), QString());
        l.font = cardFont(18);
        l.color = Qt::black;
        l.alignment = Qt::AlignCenter;
        b.letters[c] = &l;
        // Column 0 draws the horizontal line at the top of each row and each later column draws
        // its left divider, so no line is drawn twice.
        if (c > 0)
            d.addLine(QString(), QRectF(left + c * cw, top + letterH, 0, 5 * rowH), QPen(Qt::black, 0.6));
        for (int row = 0; row < 5; ++row) {
            const double y = top + letterH + row * rowH;
            if (c == 0) d.addLine(QString(), QRectF(left, y, 5 * cw, 0), QPen(Qt::black, 0.6));
            // The centre cell (column 2, row 2) gets the built-in centre picture and no number
            // field, so k skips it. Numbering runs down each column: column 0 gives 1 to 5, column
            // 2 gives 11, 12, 13 and 14, and the last cell is 24.
            if (c == 2 && row == 2) {
                report::Element& pic = d.addPicture(QStringLiteral("ImagemCuringa"),
                                                    QRectF(left + c * cw + 4, y + 4, cw - 8, rowH - 8),
                                                    report::PictureFit::KeepAspect);
                pic.image = builtinCuringa();
                b.curinga = &pic;
                continue;
            }
            // Each cell's field Dezena k is bound to column Nk and has a picture Imagem k under
            // it, so both follow the same count.
            ++k;
            report::Element& n = d.addField(QStringLiteral("Dezena%1").arg(k),
                                            QRectF(left + c * cw, y, cw, numH), QStringLiteral("N%1").arg(k));
            n.font = cardFont(14);
            n.alignment = Qt::AlignCenter;
            b.cells.push_back(&n);
            d.addPicture(QStringLiteral("Imagem%1").arg(k), QRectF(left + c * cw, y + numH, cw, logoH),
                         report::PictureFit::KeepAspect);
        }
    }
    f->boards.push_back(b);
    // Card number and bar code, at the top right and at the bottom right.
    const double rx = left + 5 * cw + 4;
    auto block = [&](double y, const QString& label, const QString& number, const QString& bar) {
        report::Element& l = d.addLabel(label, QRectF(rx, y, 66, 14), QStringLiteral("Cartela"));
        l.font = parts::labelFont(11);
        l.color = Qt::black;
        report::Element& n =
            d.addField(number, QRectF(rx, y + 14, 66, 16), QStringLiteral("Numero"), QStringLiteral("00000"));
        n.font = cardFont(13);
        n.color = Qt::black;
        // The box as wide as the card's bar code at this zoom, so the code sits at the block's
        // left and well inside the paper's right edge.
        report::Element& code = parts::barcode(d, bar, rx, y + 32, 0.6);
        // The width shrinks from 76.2 (127 × 0.6) to 40; the height stays 30.
        code.rect.setWidth(40);
        f->barcodes.push_back(&code);
    };
    block(top, QStringLiteral("LabelCartela2"), QStringLiteral("Numero2"), QStringLiteral("ImBarra2"));
    // The second block starts at 120 + 22 + 4 * 88 = 494, level with the top of the last row.
    block(top + letterH + 4 * rowH, QStringLiteral("LabelCartela"), QStringLiteral("Numero"),
          QStringLiteral("ImBarra"));
    const char* lines[] = {
        "Nome: _________________________________________________________________________",
        "Endereço: ______________________________________________________________________",
        "Fone: ______________________________  Vendedor:__________________________________"};
    // The lines start 6 below the board, at 120 + 22 + 440 + 6 = 588, then 603 and 618.
    double y = top + letterH + 5 * rowH + 6;
    int i = 0;
    for (const char* t : lines) {
        report::Element& e = d.addLabel(QStringLiteral("LabelLinha%1").arg(++i), QRectF(left, y, 470, 14),
                                        QString::fromUtf8(t));
        e.font = parts::labelFont(10);
        e.color = Qt::black;
        y += 15;
    }
    // Covers rows 3 to 5 and the lines when two cards share a sheet.
    report::Element& cover =
        d.addShape(QStringLiteral("ShapePrimeiras"), QRectF(0, top + letterH + 2 * rowH + 1, 476, 669));
    cover.pen = Qt::NoPen;
    cover.brush = Qt::white;
    d.sendToBack(QStringLiteral("ShapePrimeiras"));
    return f;
}

// The exact match for TFormCar4a6 must come before the TFormCar4 prefix test, or that form would
// be built by buildMultiCardForm.
std::unique_ptr<SheetForm> buildForm(const QString& name)
{
    if (name == QLatin1String("TFormCar")) return buildFormCar(1);
    if (name == QLatin1String("TFormCar2")) return buildFormCar(2);
    if (name == QLatin1String("TFormCar3")) return buildFormCar(3);
    if (name == QLatin1String("TFormCar4a6")) return buildFormCar4a6();
    if (name == QLatin1String("TFormCar10")) return buildFormCar10();
    if (name == QLatin1String("TForm25Can")) return buildForm25Can();
    if (name == QLatin1String("TFormRelCartela")) return buildFormRelCartela();
    if (name.startsWith(QLatin1String("TFormCar4")) || name == QLatin1String("TFormCar6") ||
        name == QLatin1String("TFormCar12"))
        return buildMultiCardForm(name);
    if (const DesignerParams* params = designerParamsFor(name)) return buildDesignerForm(*params);
    // A name that matches no builder and has no designer parameters gets one 1117-high detail band
    // on a default A4 page. It has no boards, background or bar codes.
    auto f = std::make_unique<SheetForm>(name); // a name of no form: an empty A4 page
    f->report().page = report::PageSetup::a4Portrait();
    f->cardBand = &f->report().addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), 1117);
    return f;
}

} // namespace emission
