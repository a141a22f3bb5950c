/*
 * Builds the report form for a board layout designer from its DesignerParams. It creates one
 * detail band the size of the card band, and every element starts parked off the band at (Off,
 * Off) with its final size, so that a later step only has to move it. buildDesignerForm chooses
 * the page and column count for each designer kind and may scale the report to fit a 5.5 mm
 * border. It then builds either 24 bordered number cells and one card-number block (DVar), or a
 * background picture followed by the boards, two blocks, one or two check strips and the stub. The
 * SheetForm keeps pointers to the board elements, the bar code pictures and the background, as the
 * band returned them.
 */
#include "emission/CardLook.h"
#include "emission/DesignerParams.h"
#include "emission/FormLayouts.h"

namespace emission
{

namespace
{

// Elements wait here until the designer places them.
constexpr double Off = 1800;

// The rectangle keeps the element's final size and only its position is parked, so placing an
// element later needs only a move.
QRectF waiting(QSizeF size)
{
    return QRectF(QPointF(Off, Off), size);
}

// Adds a black label in the label font at px size; it is left-aligned and vertically centred
// unless align says otherwise.
report::Element& text(report::Band& d, const QString& name, QSizeF size, const QString& caption, double px,
                      Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    report::Element& e = d.addLabel(name, waiting(size), caption);
    e.font = parts::labelFont(px);
    e.color = Qt::black;
    e.alignment = align;
    return e;
}

// A centred field bound to a data field; a px of 0 or less keeps the font addField gave it, as the
// DVar cells do.
report::Element& numberCell(report::Band& d, const QString& name, QSizeF size, const QString& field,
                            double px)
{
    report::Element& e = d.addField(name, waiting(size), field);
    if (px > 0) e.font = cardFont(px);
    e.alignment = Qt::AlignCenter;
    return e;
}

// Names of each board's elements end in its number j: LPj ("jº prêmio"), LabelPj (the prize),
// Quadroj, hj1..hj5, vj1..vj4, the five letters, cells Cjk and ImageCuringaj. The frame, letters,
// cells and curinga picture are kept in a Board appended to f.boards in board order.
void addBoards(SheetForm& f, report::Band& d, const DesignerParams& s)
{
    const BoardGeometry& g = s.board;
    for (int j = 1; j <= s.boards; ++j) {
        const QString n = QString::number(j);
        text(d, QStringLiteral("LP") + n, g.ordinalSize, QStringLiteral("%1º prêmio").arg(j), g.captionPx,
             Qt::AlignCenter);
        report::Element& caption =
            text(d, QStringLiteral("LabelP") + n, g.captionSize, QString(), g.captionPx, Qt::AlignCenter);
        caption.font = cardFont(g.captionPx);
        caption.shrinkToFit(); // a prize of 30 characters prints whole
        Board b;
        b.frame = &d.addShape(QStringLiteral("Quadro") + n, waiting(g.frameSize));
        b.frame->pen = QPen(Qt::black, 1.5);
        b.frame->brush = Qt::white;
        // The first horizontal line, under the letters, gets the frame's 1.5 pen, and the other
        // four get 0.75.
        for (int i = 1; i <= 5; ++i)
            d.addLine(QStringLiteral("h%1%2").arg(j).arg(i), waiting(QSizeF(g.frameSize.width(), 0)),
                      QPen(Qt::black, i == 1 ? 1.5 : 0.75));
        // The vertical lines run from vTop down to the frame's bottom; for Var the frame starts at
        // 40 and is 229 high with vTop 79, so they are 40 + 229 - 79 = 190 long.
        const double vHeight = g.frame.y() + g.frameSize.height() - g.vTop;
        for (int i = 1; i <= 4; ++i)
            d.addLine(QStringLiteral("v%1%2").arg(j).arg(i), waiting(QSizeF(0, vHeight)),
                      QPen(Qt::black, 0.75));
        // The board number is appended to each name, so board 3's first letter is lb3.
        const char* letters[] = {"lb", "li", "ln", "lg", "lo"};
        for (int c = 0; c < 5; ++c) {
            b.letters[c] =
                &text(d, QLatin1String(letters[c]) + n, g.letterSize, QString(), g.letterPx, Qt::AlignCenter);
            b.letters[c]->font = cardFont(g.letterPx);
        }
        // There are 24 cells bound to N1..N24, and the curinga picture is a separate element; with
        // at most 9 boards the names stay distinct, e.g. C112 is board 1, cell 12.
        for (int k = 1; k <= 24; ++k)
            b.cells.push_back(&numberCell(d, QStringLiteral("C%1%2").arg(j).arg(k), g.cellSize,
                                          QStringLiteral("N%1").arg(k), g.digitPx));
        report::Element& pic = d.addPicture(QStringLiteral("ImageCuringa") + n, waiting(g.curingaSize),
                                            report::PictureFit::KeepAspect);
        pic.image = builtinCuringa();
        b.curinga = &pic;
        f.boards.push_back(b);
    }
}

// count is at most 2, since BlockGeometry names two blocks; the bar code pictures go into
// f.barcodes in block order.
void addBlocks(SheetForm& f, report::Band& d, const DesignerParams& s, int count)
{
    const BlockGeometry& g = s.block;
    for (int i = 0; i < count; ++i) {
        text(d, g.names[i][0], g.labelSize, QStringLiteral("Cartela:"), g.labelPx);
        report::Element& n = d.addField(g.names[i][1], waiting(g.numberSize), QStringLiteral("Numero"),
                                        QStringLiteral("00000"));
        n.font = cardFont(g.numberPx);
        n.color = Qt::black;
        n.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        // Stretched in height only: one picture pixel stays one unit wide, so the code scans.
        report::Element& bar = d.addPicture(g.names[i][2], waiting(g.barSize), report::PictureFit::Stretch);
        bar.sharp = true;
        bar.background = Qt::white;
        f.barcodes.push_back(&bar);
    }
}

// Strip m uses frames[m] and cell prefix cells[m], e.g. M1..M24, and its cells show the same
// N1..N24 as a board's cells.
void addStrips(report::Band& d, const DesignerParams& s, int count)
{
    const StripGeometry& g = s.strip;
    for (int m = 0; m < count; ++m) {
        report::Element& frame = d.addShape(g.frames[m], waiting(g.frameSize));
        frame.pen = QPen(Qt::black, 1);
        for (int i = 1; i <= 24; ++i)
            numberCell(d, g.cells[m] + QString::number(i), g.cellSize, QStringLiteral("N%1").arg(i), g.px);
    }
}

// Builds nothing when the form has no stub. On VarA5 the name, address and phone lines are smaller
// and narrower (11 px, 400 wide) than on the other forms (13 px, 470).
void addStub(report::Band& d, const DesignerParams& s)
{
    const StubGeometry& g = s.stub;
    if (!g.present) return;
    report::Element& cut = d.addShape(QStringLiteral("Shape"), waiting(QSizeF(g.cutWidth, 2)),
                                      report::ShapeKind::HorizontalLine);
    cut.pen = QPen(Qt::black, 1, Qt::DashLine);
    const double px = s.kind == DesignerKind::VarA5 ? 11 : 13;
    const double w = s.kind == DesignerKind::VarA5 ? 400 : 470;
    text(d, QStringLiteral("LabelNome"), QSizeF(w, 18),
         QStringLiteral("Nome:__________________________________________________"), px);
    text(d, QStringLiteral("LabelEnd"), QSizeF(w, 18),
         QStringLiteral("Endereço:_______________________________________________"), px);
    text(d, QStringLiteral("LabelFone"), QSizeF(w, 18),
         QStringLiteral("Telefone:________________________________________________"), px);
    // VarA5 sets cartela to (-1, -1), so its stub has no "Cartela:" label or number.
    if (g.cartela.x() >= 0) {
        // The texts sit at the bottom of their boxes, clear of a board placed just above and of
        // the cut line below.
        const double h =
            g.cartelaHeight > 0 ? g.cartelaHeight : std::min(32.0, g.cut.y() - g.cartela.y() - 4);
        // The label spans from cartela to numero; for Var that is 70 - 10 = 60 units.
        text(d, QStringLiteral("LabelCar"), QSizeF(g.numero.x() - g.cartela.x(), h),
             QStringLiteral("Cartela:"), 13, Qt::AlignLeft | Qt::AlignBottom);
        report::Element& n = d.addField(QStringLiteral("NumCar"), waiting(QSizeF(70, h)),
                                        QStringLiteral("Numero"), QStringLiteral("00000"));
        n.font = cardFont(14);
        n.color = Qt::black;
        n.alignment = Qt::AlignLeft | Qt::AlignBottom;
    }
    if (g.outline) {
        // The outline is placed at the band's origin rather than parked, and covers the whole
        // band.
        report::Element& o =
            d.addShape(QStringLiteral("Contorno"), QRectF(0, 0, s.band.width(), s.band.height()));
        o.pen = QPen(Qt::black, 1);
    }
}

} // namespace

// Only the page's left margin is tested. When it is under 5.5 mm, all four margins become 5.5 mm
// and the scale is the largest of 1 and the width and height ratios, e.g. three 374-wide columns
// against a 1000-wide printable area give 1.122.
void fitInsideBorder(report::Report& r, const report::PageSetup& page, int columns, QSizeF band)
{
    r.page = page;
    r.columns = columns;
    // A little over 5 mm, so that the half of an outline's pen outside the band stays clear too.
    const double border = report::PageSetup::mm(5.5);
    if (page.margins.left() >= border) {
        r.scale = 1.0;
        return;
    }
    r.page.margins = QMarginsF(border, border, border, border);
    const QSizeF room = r.page.printable().size();
    r.scale = std::max({1.0, columns * band.width() / room.width(), band.height() / room.height()});
}

std::unique_ptr<SheetForm> buildDesignerForm(const DesignerParams& s)
{
    auto f = std::make_unique<SheetForm>(s.form);
    report::Report& r = f->report();
    // The band is named Detalhe and takes its height and width from s.band.
    report::Band& d = r.addBand(report::BandKind::Detail, QStringLiteral("Detalhe"), s.band.height());
    d.width = s.band.width();
    f->cardBand = &d;
    switch (s.kind) {
    case DesignerKind::Var:
    case DesignerKind::DVar:
        fitInsideBorder(r, report::PageSetup::a4Portrait(10), 1, s.band);
        break;
    case DesignerKind::VarA5:
        fitInsideBorder(r, report::PageSetup::a4Landscape(), 2, s.band);
        break;
    case DesignerKind::VarG:
        fitInsideBorder(r, report::PageSetup::a4Portrait(), 1, s.band);
        break;
    case DesignerKind::Var23:
        fitInsideBorder(r, report::PageSetup::a4Landscape(), 3, s.band);
        break;
    }
    // DVar forms show no letters and take no colours; each number cell Cjk is preceded by its
    // 30-by-30 white Bordak shape and keeps the font addField gave it.
    if (s.kind == DesignerKind::DVar) {
        f->showsLetters = false;
        f->takesColours = false;
        // The block first: a text opens the page, so the first cell's frame prints as the others.
        addBlocks(*f, d, s, 1);
        for (int k = 1; k <= 24; ++k) {
            report::Element& back = d.addShape(QStringLiteral("Borda%1").arg(k), waiting(QSizeF(30, 30)));
            back.pen = QPen(Qt::black, 1);
            back.brush = Qt::white;
            numberCell(d, QStringLiteral("C1%1").arg(k), QSizeF(30, 30), QStringLiteral("N%1").arg(k), 0);
        }
        return f;
    }
    // The background covers the whole band from its origin, and backgroundFillsBand records that.
    f->background =
        &d.addPicture(QStringLiteral("Imagem"), QRectF(QPointF(0, 0), s.band), report::PictureFit::Stretch);
    f->backgroundFillsBand = true;
    addBoards(*f, d, s);
    addBlocks(*f, d, s, 2);
    // Only Var23 has two strips, M and N, which match its BM and BN handles.
    addStrips(d, s, s.kind == DesignerKind::Var23 ? 2 : 1);
    addStub(d, s);
    return f;
}

} // namespace emission
