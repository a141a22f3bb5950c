/*
 * Exercises each DesignerKind's card designer on the emission fixture. A Designer is built,
 * FormCreate loads its positions file, and the test moves handles or ticks options. place() or
 * ButtonOKClick then lays out the card on its form and prints it, and FormClose writes the
 * positions back. The tests cover the field order of each positions file, older and foreign files,
 * failed writes, and the printed result: ink near the paper's edges, overlaps between card parts,
 * the no-grid option, one barcode per sheet, A5 paper, the free-number font and where the stub
 * lies. The helpers classify elements into card parts and measure where their ink falls.
 */
#include "EmissionFixture.h"

#include "app/Startup.h"
#include "emission/Designer.h"
#include "report/Renderer.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/DiscoCheio.h"
#include "support/PdfTools.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSet>

using emission::Designer;
using emission::DesignerKind;

namespace
{
// Gives the model name that emitir takes for each kind, passed verbatim, including the VarG
// entry's trailing space.
const char* modelOf(DesignerKind k)
{
    switch (k) {
    case DesignerKind::Var:
        return "1 cartela com 1 a 9 quadros";
    case DesignerKind::VarA5:
        return "1 cartela com 1 a 9 quadros em 1/2 folha";
    case DesignerKind::VarG:
        return "1 cartela com 1 a 6 quadros ";
    case DesignerKind::Var23:
        return "1 cartela com 1 a 2 quadros em 1/3 de folha";
    case DesignerKind::DVar:
        return "1 cartela com as 24 dezenas alocáveis";
    }
    return "";
}

// Lists a positions file's field names in schema order. A file that does not open gives an empty
// list, which then fails the comparison with the expected fields.
QStringList fieldNames(const QString& path)
{
    QStringList names;
    auto file = store::WorkFile::open(path);
    if (file)
        for (const store::Field& f : file->schema())
            names << f.name;
    return names;
}

// Where an element's ink lies on its band: a text's own box inside its element, a shape's or a
// picture's rectangle.
QRectF inkOf(const report::Element& e, const report::Band& band)
{
    // Text is measured with the same fitted font the element prints with, aligned inside its rect,
    // so the ink box can be smaller than the rect. Data fields are measured with the text "00". A
    // blank label yields an empty rect, which the callers skip.
    if (e.kind == report::ElementKind::Label || e.kind == report::ElementKind::DataField) {
        const QString t = e.kind == report::ElementKind::Label ? e.text : QStringLiteral("00");
        if (t.trimmed().isEmpty()) return QRectF();
        return QFontMetricsF(e.fittedFont(e.font ? *e.font : band.font, t))
            .boundingRect(e.rect, int(e.alignment), t);
    }
    // A picture element with no image and no background brush prints nothing, so it also yields an
    // empty rect.
    if (e.kind == report::ElementKind::Picture && e.image.isNull() && e.background.style() == Qt::NoBrush)
        return QRectF();
    return e.rect;
}

// The part of the card an element belongs to: board j, a block, a strip, one of the stub's
// lines and labels, one free number, or nothing (the background and the outline, which lie under or around
// everything).
QString groupOf(const QString& name, DesignerKind kind)
{
    // Three alternatives each capture the board number 1 to 9. The first covers prefixed names
    // such as LP3, Quadro3, lb3 or ImageCuringa3. The second covers grid lines h31..h35 and
    // v31..v35. The third covers cells such as C312, which gives board 3.
    static const QRegularExpression board(QStringLiteral(
        "^(?:LP|LabelP|Quadro|ImageCuringa|l[bingo])([1-9])$|^[hv]([1-9])[1-5]$|^C([1-9])\\d{1,2}$"));
    // Strip elements are M or N, optionally after Quadro and followed by digits: M24 and QuadroM
    // both fall in matrizM.
    static const QRegularExpression strip(QStringLiteral("^(?:Quadro)?([MN])\\d*$"));
    if (name == QLatin1String("Imagem") || name == QLatin1String("Contorno")) return QString();
    // DVar has no boards. A free number's border and cell share one group, e.g. Borda7 → dezena7
    // and C17 → dezena7. Everything else is the single bloco.
    if (kind == DesignerKind::DVar) {
        if (name.startsWith(QLatin1String("Borda"))) return QStringLiteral("dezena") + name.mid(5);
        if (name.startsWith(QLatin1String("C1"))) return QStringLiteral("dezena") + name.mid(2);
        return QStringLiteral("bloco");
    }
    // Only the capture of the alternative that matched is non-empty, so the first non-empty one is
    // the board number.
    if (const auto m = board.match(name); m.hasMatch())
        for (int i = 1; i <= 3; ++i)
            if (!m.captured(i).isEmpty()) return QStringLiteral("quadro") + m.captured(i);
    if (const auto m = strip.match(name); m.hasMatch()) return QStringLiteral("matriz") + m.captured(1);
    // Card-number blocks: a name ending in 2 (Cart2) forms bloco2 and the rest form bloco, so the
    // two blocks are checked against each other. NumCar is excluded because the Num prefix would
    // otherwise take it out of the stub.
    for (const char* b : {"Cartela", "Numero", "ImBarra", "Cart", "Num", "ImB"})
        if (name.startsWith(QLatin1String(b)) && name != QLatin1String("NumCar"))
            return QStringLiteral("bloco") +
                   (name.endsWith(QLatin1Char('2')) ? QStringLiteral("2") : QString());
    return name; // the stub's lines and labels, each on its own
}
} // namespace

// open() builds and loads a designer, runs emitir with the kind's model, quantity and board count,
// and shows that many boards before returning the designer by value.
class DesignerTest : public EmissionTest
{
protected:
    Designer open(DesignerKind k, const QString& boards, const QString& quantity = QStringLiteral("1"))
    {
        Designer d(k, emissao);
        d.FormCreate();
        emitir(QString::fromUtf8(modelOf(k)), QStringLiteral("1"), quantity, boards);
        d.showBoards(boards.toInt());
        return d;
    }
};

// The positions files hold their fields in order, whatever the designer.
TEST_F(DesignerTest, PositionsFilesKeepTheirFieldsInOrder)
{
    // Builds the position fields per handle in the order stem, index, Top, Left, e.g. Q1Top,
    // Q1Left, Q2Top, Q2Left.
    auto positions = [](const QString& stem, int n) {
        QStringList f;
        for (int i = 1; i <= n; ++i)
            f << QStringLiteral("%1%2Top").arg(stem).arg(i) << QStringLiteral("%1%2Left").arg(stem).arg(i);
        return f;
    };
    // Font fields close each board designer's list; DVar has its own order with Fundo among them.
    const QStringList notWritten{"Cor", "Fonte", "Tamanho", "Negrito"};
    const struct {
        DesignerKind kind;
        const char* file;
        QStringList fields;
    } cases[] = {
        {DesignerKind::Var, "Variantes.cds",
         positions("Q", 9) +
             QStringList{"MatrizTop", "MatrizLeft", "CartTop", "CartLeft", "Cart2Top", "Cart2Left", "Cart2",
                         "CSN", "CSC", "CSM"} +
             notWritten},
        {DesignerKind::VarA5, "VariantesA5.cds",
         positions("Q", 9) +
             QStringList{"MatrizTop", "MatrizLeft", "Cart1Top", "Cart1Left", "Cart2Top", "Cart2Left", "CSN",
                         "CCA", "CSB", "CSM", "CSC"} +
             notWritten + QStringList{"Papel"}},
        {DesignerKind::VarG, "VariantesG.cds",
         positions("Q", 6) +
             QStringList{"Cart1Top", "Cart1Left", "Cart2Top", "Cart2Left", "MatrizTop", "MatrizLeft", "CSN",
                         "CSB", "CSC", "CSM"} +
             notWritten + QStringList{"NNCart"}},
        {DesignerKind::Var23, "Variantes23.cds",
         positions("Q", 2) +
             QStringList{"Cart1Top", "Cart1Left", "Cart2Top", "Cart2Left", "MatrizMTop", "MatrizMLeft",
                         "MatrizNTop", "MatrizNLeft", "CSN", "CSB"} +
             notWritten + QStringList{"NNCart", "MC"}},
        {DesignerKind::DVar, "DVariantes.cds",
         positions("QD", 24) + QStringList{"Cart1Top", "Cart1Left", "CSD", "CSB", "Cor", "Fundo", "Fonte",
                                           "Tamanho", "Negrito"}},
    };
    // Closing a freshly loaded designer writes its defaults, so the schema read back is exactly
    // what the close writes.
    for (const auto& c : cases) {
        Designer d(c.kind, emissao);
        d.FormCreate();
        ASSERT_TRUE(d.FormClose()) << c.file;
        EXPECT_EQ(fieldNames(dir.file(QLatin1String(c.file))), c.fields) << c.file;
    }
}

TEST_F(DesignerTest, OlderLayoutsKeepTheirPositions)
{
    // A file without "CSM" is of an older layout: what it holds is taken, the rest keeps its
    // defaults, and the next close writes every field.
    for (const char* name : {"Variantes.cds", "VariantesG.cds"}) {
        SCOPED_TRACE(name);
        // The file holds only Q1Top and Q1Left, so CSM is absent and the file counts as an older
        // layout.
        auto old = store::WorkFile::create(
            dir.file(QLatin1String(name)),
            {store::integerField(QStringLiteral("Q1Top")), store::integerField(QStringLiteral("Q1Left"))});
        old->insert({100, 90});
        old.reset();
        Designer d(QLatin1String(name) == QLatin1String("Variantes.cds") ? DesignerKind::Var
                                                                         : DesignerKind::VarG,
                   emissao);
        d.FormCreate();
        // An older layout is read without any message.
        EXPECT_TRUE(d.outcome().messages.empty());
        // Top is y and Left is x, so Q1Top 100 and Q1Left 90 give the handle (90, 100). BQuadro2
        // is absent from the file and keeps its default from params().
        EXPECT_EQ(d.handle(QStringLiteral("BQuadro1"))->place, QPoint(90, 100));
        EXPECT_EQ(d.handle(QStringLiteral("BQuadro2"))->place, d.params().handles[1].place);
        ASSERT_TRUE(d.FormClose());
        auto file = store::WorkFile::open(dir.file(QLatin1String(name)));
        ASSERT_TRUE(file);
        EXPECT_TRUE(file->hasField(QStringLiteral("CSM")));
        const store::Record r = file->first();
        EXPECT_EQ(r.value(file->fieldIndex(QStringLiteral("Q1Top"))).toInt(), 100);
        EXPECT_EQ(r.value(file->fieldIndex(QStringLiteral("Q1Left"))).toInt(), 90);
    }
    // The half sheet: what its file holds is taken, "Papel" and "CCA" only when present.
    auto a5 = store::WorkFile::create(dir.file(QStringLiteral("VariantesA5.cds")),
                                      {store::integerField(QStringLiteral("Q1Top")),
                                       store::integerField(QStringLiteral("Q1Left")),
                                       store::booleanField(QStringLiteral("CSC"))});
    // Q1Top 40 and Q1Left 30 give (30, 40). With no Papel field, paperA4 is expected true, and CSC
    // true is expected to show BC2, with no message.
    a5->insert({40, 30, true});
    a5.reset();
    Designer d(DesignerKind::VarA5, emissao);
    d.FormCreate();
    EXPECT_EQ(d.handle(QStringLiteral("BQuadro1"))->place, QPoint(30, 40));
    EXPECT_TRUE(d.paperA4);
    EXPECT_TRUE(d.handle(QStringLiteral("BC2"))->visible);
    EXPECT_TRUE(services.dialogs->messages.empty());
}

TEST_F(DesignerTest, PositionsFileThatIsNotTheDesignersIsKeptAsideByteForByte)
{
    // What the close would otherwise write over: bytes of no database, a positions file with a
    // page that does not read, a sound database of another file, one without the table.
    enum class Spoil { Junk, DamagedPage, OtherShape, NoTable };
    // Writes one of four spoiled files at the kind's positions path, which the designer must set
    // aside instead of overwriting.
    auto write = [&](DesignerKind k, Spoil spoil) {
        const emission::DesignerParams& p = emission::designerParams(k);
        const QString path = dir.file(p.positionsFile);
        if (spoil == Spoil::Junk) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("isto nao e um arquivo de posicoes");
            return;
        }
        if (spoil == Spoil::NoTable) {
            auto f = store::WorkFile::create(path, p.schema());
            // Renaming the table leaves a readable database in which the designer's table, taken
            // here to be registros, is absent.
            ASSERT_TRUE(f->exec(QStringLiteral("ALTER TABLE registros RENAME TO outra")));
            return;
        }
        auto f = store::WorkFile::create(path,
                                         spoil == Spoil::OtherShape ? store::schemas::premios() : p.schema());
        ASSERT_TRUE(f);
        QVariantMap values;
        for (const store::Field& field : f->schema())
            values[field.name] =
                field.type == store::FieldType::Text ? QVariant(QStringLiteral("1")) : QVariant(7);
        ASSERT_TRUE(f->insertNamed(values));
        f.reset();
        if (spoil == Spoil::DamagedPage) {
            QFile raw(path);
            ASSERT_TRUE(raw.open(QIODevice::ReadWrite));
            // Requires at least two 4096-byte pages and overwrites the second one whole.
            ASSERT_GE(raw.size(), 2 * 4096);
            raw.seek(4096); // the page of the record
            raw.write(QByteArray(4096, '\xA5'));
        }
    };
    for (DesignerKind k : {DesignerKind::Var, DesignerKind::VarA5, DesignerKind::VarG, DesignerKind::Var23,
                           DesignerKind::DVar})
        for (Spoil spoil : {Spoil::Junk, Spoil::DamagedPage, Spoil::OtherShape, Spoil::NoTable}) {
            const QString name = emission::designerParams(k).positionsFile;
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(name).arg(int(spoil)).toStdString());
            write(k, spoil);
            QFile original(dir.file(name));
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            // The spoiled bytes are kept to compare with the file set aside.
            const QByteArray before = original.readAll();
            original.close();

            Designer d(k, emissao);
            d.FormCreate();
            // The aside name comes from the file name and the fixture clock's time, so the test
            // derives the same name the designer reports. Exactly one message must name it, and
            // the first handle keeps its default place.
            const QString aside = app::Startup::asideName(name, services.clock->now());
            ASSERT_EQ(d.outcome().messages.size(), 1u);
            EXPECT_TRUE(d.outcome().messages[0].text.contains(aside));
            EXPECT_EQ(d.handle(d.params().handles[0].name)->place, d.params().handles[0].place);
            // The close writes the defaults; the organiser's file stays aside as it was.
            d.handle(d.params().handles[0].name)->place = QPoint(3, 4);
            ASSERT_TRUE(d.FormClose());
            QFile kept(dir.file(aside));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), before);
            kept.close();
            Designer again(k, emissao);
            again.FormCreate();
            EXPECT_TRUE(again.outcome().messages.empty()); // told once
            EXPECT_EQ(again.handle(d.params().handles[0].name)->place, QPoint(3, 4));
            // Both files are removed so the next spoil starts with no file under either name.
            QDir(dir.path()).remove(aside);
            QDir(dir.path()).remove(name);
        }
}

TEST_F(DesignerTest, PositionsThatCannotBeWrittenLeaveTheLastLayoutInPlace)
{
    // A first close writes a known layout, and its bytes are the reference for the failed write.
    Designer first(DesignerKind::Var, emissao);
    first.FormCreate();
    first.handle(QStringLiteral("BQuadro1"))->place = QPoint(11, 22);
    ASSERT_TRUE(first.FormClose());
    QFile file(dir.file(QStringLiteral("Variantes.cds")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    Designer d(DesignerKind::Var, emissao);
    d.FormCreate();
    d.handle(QStringLiteral("BQuadro1"))->place = QPoint(33, 44);
    {
        // While full is in scope, writes to Variantes.cds fail. The close must return false,
        // report one message naming the file, leave the earlier bytes and leave no file whose name
        // extends Variantes.cds.
        testing_support::DiscoCheio full("Variantes.cds");
        EXPECT_FALSE(d.FormClose());
    }
    ASSERT_EQ(d.outcome().messages.size(), 1u);
    EXPECT_TRUE(d.outcome().messages[0].text.contains(QStringLiteral("Variantes.cds")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("Variantes.cds?*")}), QStringList());
}

// At the default layout nothing of a card is printed within 5 mm of the paper's edges and no
// two parts of it (boards, blocks, strips, stub) overlap.
TEST_F(DesignerTest, DefaultLayoutsKeepClearOfTheEdgesAndOfEachOther)
{
    // Long prize captions exercise the font fitting checked further down.
    session.settings().setValues(
        {{QStringLiteral("Premio1"), QStringLiteral("Conjunto de panelas de inox 10")},
         {QStringLiteral("Premio2"), QStringLiteral("Bicicleta")}});
    const struct {
        DesignerKind kind;
        const char* boards;
        const char* quantity;
        const char* option; // ticked, when the case needs it
    } cases[] = {{DesignerKind::Var, "9", "1", nullptr},   {DesignerKind::Var, "9", "1", "CheckBarra"},
                 {DesignerKind::VarA5, "9", "2", nullptr}, {DesignerKind::VarA5, "9", "2", "CheckSC"},
                 {DesignerKind::VarG, "4", "1", nullptr},  {DesignerKind::VarG, "6", "1", "CheckSC"},
                 {DesignerKind::Var23, "2", "3", nullptr}, {DesignerKind::DVar, "1", "1", nullptr}};
    preview.previewer->imageDpi = 100;
    // 5 / 25.4 * 100 = 19.68, truncated to a 19-pixel border.
    const int border = int(5.0 / 25.4 * 100); // 5 mm at 100 dots per inch
    for (const auto& c : cases) {
        preview.previewer->printedPages.clear();
        Designer d = open(c.kind, QLatin1String(c.boards), QLatin1String(c.quantity));
        if (c.option) d.setOption(QLatin1String(c.option), true);
        ASSERT_TRUE(
            d.ButtonOKClick(Designer::Sender::Emite, testing_support::askDialogs(&emission::defaultAnswer)))
            << modelOf(c.kind);
        ASSERT_EQ(preview.previewer->printedPages.size(), 1u) << modelOf(c.kind);
        const QImage page = preview.previewer->printedPages[0];
        int inked = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const bool nearEdge =
                    x < border || y < border || x >= page.width() - border || y >= page.height() - border;
                // Pixels with gray below 250 count as ink; lighter ones pass.
                if (nearEdge && qGray(page.pixel(x, y)) < 250) ++inked;
            }
        EXPECT_EQ(inked, 0) << modelOf(c.kind);

        const report::Band& band = *emissao.existingForm(d.params().form)->cardBand;
        std::vector<std::pair<QString, QRectF>> inks; // element name, ink
        for (const auto& e : band.elements()) {
            // Skipped: hidden elements, elements at x 1800 or beyond (treated as not printed, as
            // the no-grid test does), and Imagem and Contorno, whose group is empty.
            if (!e->visible || e->rect.left() >= 1800 || groupOf(e->name, c.kind).isEmpty()) continue;
            const QRectF ink = inkOf(*e, band);
            if (ink.width() == 0 && ink.height() == 0) continue;
            // Each ink grows by half a pixel per side, so boxes that only touch also count as
            // overlapping.
            inks.emplace_back(e->name, ink.adjusted(-0.5, -0.5, 0.5, 0.5));
            // Inside its band, so that cards side by side on a sheet stay apart.
            EXPECT_TRUE(ink.left() >= -1 && ink.top() >= -1 && ink.right() <= band.width + 1 &&
                        ink.bottom() <= band.height + 1)
                << modelOf(c.kind) << ": " << e->name.toStdString();
        }
        // Prize captions print whole: the font shrinks to the label's width, never below 7 pixels.
        for (int j = 1; j <= 2 && c.kind != DesignerKind::DVar; ++j) {
            // Each prize label's fitted font must keep its caption within the label's width and
            // stay at pixelSize 7 or more.
            const report::Element* p = band.element(QStringLiteral("LabelP%1").arg(j));
            const QFont printed = p->fittedFont(*p->font, p->text);
            EXPECT_LE(QFontMetricsF(printed).horizontalAdvance(p->text), p->rect.width()) << modelOf(c.kind);
            EXPECT_GE(printed.pixelSize(), 7) << modelOf(c.kind);
        }
        // Only pairs from different groups count. The first four overlaps are reported by name,
        // and the total is checked after the loop.
        int overlaps = 0;
        for (std::size_t a = 0; a < inks.size(); ++a)
            for (std::size_t b = a + 1; b < inks.size(); ++b)
                if (groupOf(inks[a].first, c.kind) != groupOf(inks[b].first, c.kind) &&
                    inks[a].second.intersects(inks[b].second) && ++overlaps < 5)
                    ADD_FAILURE() << modelOf(c.kind) << ": " << inks[a].first.toStdString() << " over "
                                  << inks[b].first.toStdString();
        EXPECT_EQ(overlaps, 0) << modelOf(c.kind);
        // The close result is not checked here, since this test is about printing.
        d.FormClose();
    }
}

// "Suprime a grade dos quadros": of the card only the numbers, the strip's numbers and the
// card-number blocks print; the stub and the outline go too.
TEST_F(DesignerTest, WithoutTheGridOnlyTheNumbersPrint)
{
    session.settings().setValue(QStringLiteral("Premio1"), QStringLiteral("Moto"));
    Designer d = open(DesignerKind::Var, QStringLiteral("2"));
    d.setOption(QStringLiteral("CheckSN"), true);
    // place() applies the option to TFormCar9 without printing anything.
    d.place();
    report::Report& r = emissao.existingForm(QStringLiteral("TFormCar9"))->report();
    // An element is printed when its rect starts left of x 1800; those the option removes are
    // moved at or beyond it.
    auto printed = [&](const char* name) { return r.element(QLatin1String(name))->rect.left() < 1800; };
    for (const char* gone : {"LP1", "LabelP1", "Quadro1", "lb1", "h11", "v14", "ImageCuringa1", "QuadroM",
                             "LabelNome", "Shape", "LabelCar", "NumCar"})
        EXPECT_FALSE(printed(gone)) << gone;
    for (const char* kept : {"C11", "C124", "C21", "M1", "M24", "Cartela", "Numero", "ImBarra"})
        EXPECT_TRUE(printed(kept)) << kept;
    // The outline is hidden rather than moved.
    EXPECT_FALSE(r.element(QStringLiteral("Contorno"))->visible);
    // A blank caption hides its ordinal even with the grid.
    d.setOption(QStringLiteral("CheckSN"), false);
    d.place();
    EXPECT_TRUE(printed("LP1"));
    EXPECT_FALSE(printed("LP2"));
    EXPECT_TRUE(printed("LabelNome"));
}

// The cards a designer prints fill its form record by record: each sheet scans as its own card.
TEST_F(DesignerTest, EachSheetADesignerPrintsScansAsItsCard)
{
    preview.previewer->imageDpi = 96;
    // Two cards of one board each: the sheets must scan as 000001 and 000002, one code per page.
    Designer d = open(DesignerKind::Var, QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_TRUE(
        d.ButtonOKClick(Designer::Sender::Emite, testing_support::askDialogs(&emission::defaultAnswer)));
    ASSERT_EQ(preview.previewer->printedPages.size(), 2u);
    for (int page = 0; page < 2; ++page)
        EXPECT_EQ(
            testing_support::decodeBarcodes(preview.previewer->printedPages[std::size_t(page)], dir.path()),
            QStringList{QStringLiteral("00000%1").arg(page + 1)})
            << page;
}

TEST_F(DesignerTest, HalfSheetPrintsOnA5WhenChosen)
{
    // Three cards on A5 print one per page, in one column, three pages in all.
    Designer d = open(DesignerKind::VarA5, QStringLiteral("9"), QStringLiteral("3"));
    d.paperA4 = false;
    ASSERT_TRUE(
        d.ButtonOKClick(Designer::Sender::Emite, testing_support::askDialogs(&emission::defaultAnswer)));
    report::Report& r = emissao.existingForm(QStringLiteral("TFormCarA5"))->report();
    EXPECT_EQ(r.page.paper, QPageSize::A5);
    EXPECT_EQ(r.columns, 1);
    EXPECT_EQ(preview.previewer->prints.back().pages, 3);
    // paperA4 false is saved and read back. Setting it true again and placing gives landscape with
    // two columns.
    ASSERT_TRUE(d.FormClose());
    Designer again(DesignerKind::VarA5, emissao);
    again.FormCreate();
    EXPECT_FALSE(again.paperA4);
    again.paperA4 = true;
    again.place();
    EXPECT_EQ(r.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(r.columns, 2);
}

// TFormDVar: the font panel sets the numbers' font and colours on the form and in its file.
TEST_F(DesignerTest, FontChoiceOfTheFreeNumbersIsKept)
{
    Designer d = open(DesignerKind::DVar, QStringLiteral("1"));
    QFont chosen(QStringLiteral("DejaVu Serif"));
    chosen.setPointSize(24);
    chosen.setBold(false);
    // As TFormDVar's "Seleciona fonte" does after its font and colour dialogs.
    EXPECT_EQ(d.fontShown().family(), d.fonte);
    // takeFont stores family, size and bold. cor is set before applyFont so the band gets the
    // colour. fundo is set afterwards and is checked only after the next layout below.
    d.takeFont(chosen);
    d.cor = QColor(0, 0, 255);
    d.applyFont();
    d.fundo = QColor(255, 255, 0);
    EXPECT_EQ(d.fonte, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(d.tamanho, 24);
    EXPECT_FALSE(d.negrito);
    report::Band& band = *emissao.existingForm(QStringLiteral("TFormCar24"))->cardBand;
    EXPECT_EQ(band.font.family(), QStringLiteral("DejaVu Serif"));
    // The chosen 24 points are expected as 32 pixels on the band.
    EXPECT_EQ(band.font.pixelSize(), 32);
    EXPECT_EQ(band.fontColor, QColor(0, 0, 255));
    const QRectF cell = band.element(QStringLiteral("C11"))->rect;
    // Cells must be at least one line of the chosen font tall.
    EXPECT_GE(cell.height(), QFontMetricsF(band.font).height());
    d.setOption(QStringLiteral("CheckSBorda"), true);
    d.handle(QStringLiteral("QD7"))->place = QPoint(300, 20);
    // ProcedeEmissao returns false and leaves a preview with pageLimit 0. The handle QD7 at (300,
    // 20) puts C17 at (600, 40), twice the handle's coordinates.
    ASSERT_TRUE(d.ButtonOKClick(Designer::Sender::ProcedeEmissao,
                                testing_support::askDialogs(&emission::defaultAnswer)) == false);
    EXPECT_EQ(preview.previewer->previews.back().pageLimit, 0);
    EXPECT_EQ(band.element(QStringLiteral("C17"))->rect.topLeft(), QPointF(600, 40));
    // With CheckSBorda ticked, the borders are filled with fundo and drawn without a pen.
    EXPECT_EQ(band.element(QStringLiteral("Borda7"))->brush.color(), QColor(255, 255, 0));
    EXPECT_EQ(band.element(QStringLiteral("Borda7"))->pen.style(), Qt::NoPen);
    ASSERT_TRUE(d.FormClose());
    auto file = store::WorkFile::open(dir.file(QStringLiteral("DVariantes.cds")));
    const store::Record rec = file->first();
    // Colours are stored as the decimal text of the red-low value: blue (0, 0, 255) is 0xFF0000,
    // yellow (255, 255, 0) is 0x00FFFF. Bold false is stored as Nao.
    EXPECT_EQ(rec[file->fieldIndex(QStringLiteral("Cor"))].toString(), QString::number(0xFF0000));
    EXPECT_EQ(rec[file->fieldIndex(QStringLiteral("Fundo"))].toString(), QString::number(0x00FFFF));
    EXPECT_EQ(rec[file->fieldIndex(QStringLiteral("Negrito"))].toString(), QStringLiteral("Nao"));
    EXPECT_EQ(rec[file->fieldIndex(QStringLiteral("QD7Left"))].toInt(), 300);
    // A new designer reads back the font, the colour and the ticked option.
    Designer again(DesignerKind::DVar, emissao);
    again.FormCreate();
    EXPECT_EQ(again.fonte, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(again.cor, QColor(0, 0, 255));
    EXPECT_TRUE(again.option(QStringLiteral("CheckSBorda")));
}

// At every board count, with the stub and without it, the default layout puts no part of the
// stub (cut line, "Cartela:", the buyer's lines) on a board: the boxes of the form's elements,
// where the designer places them, stay apart.
TEST_F(DesignerTest, TheStubNeverLiesOnABoard)
{
    const struct {
        DesignerKind kind;
        // The stub's tick box differs by kind: CheckCanhoto on the half sheet, CheckSC on the
        // others.
        const char* stubOption; // the tick box that suppresses the stub
    } cases[] = {{DesignerKind::Var, "CheckSC"},
                 {DesignerKind::VarA5, "CheckCanhoto"},
                 {DesignerKind::VarG, "CheckSC"}};
    const QSet<QString> stubParts{"Shape", "LabelNome", "LabelEnd", "LabelFone", "LabelCar", "NumCar"};
    for (const auto& c : cases) {
        Designer d(c.kind, emissao);
        d.FormCreate();
        const report::Band& band = *emissao.useForm(d.params().form).cardBand;
        // Every board count from 1 to the kind's maximum is tried, each with and without the stub.
        for (int n = 1; n <= d.params().boards; ++n)
            for (bool stub : {true, false}) {
                const std::string where = std::string(modelOf(c.kind)) + ", " + std::to_string(n) +
                                          (stub ? " quadros, com canhoto" : " quadros, sem canhoto");
                d.showBoards(n);
                // The option suppresses the stub, so it is ticked when stub is false.
                d.setOption(QLatin1String(c.stubOption), !stub);
                EXPECT_EQ(d.stubShown(), stub) << where;
                d.place();
                std::vector<std::pair<QString, QRectF>> boards, stubs;
                for (const auto& e : band.elements()) {
                    // Only visible elements whose rect starts inside the band are counted.
                    if (!e->visible || e->rect.left() >= band.width || e->rect.top() >= band.height) continue;
                    const QString group = groupOf(e->name, c.kind);
                    QRectF box = e->rect;
                    if (e->kind == report::ElementKind::Shape || e->kind == report::ElementKind::Line)
                        box.adjust(-0.5, -0.5, 0.5, 0.5); // the pen's half on each side
                    if (group.startsWith(QLatin1String("quadro")))
                        boards.emplace_back(e->name, box);
                    else if (stubParts.contains(e->name))
                        stubs.emplace_back(e->name, box);
                }
                // Stub parts appear exactly when the stub is shown, and at least one board is
                // always there.
                EXPECT_EQ(!stubs.empty(), stub) << where;
                EXPECT_FALSE(boards.empty()) << where;
                // The stub's area the miniature shows holds every part of the stub.
                for (const auto& [name, box] : stubs)
                    EXPECT_TRUE(d.stubArea().adjusted(-1, -1, 1, 1).contains(box))
                        << where << ": " << name.toStdString();
                for (const auto& [name, box] : stubs)
                    for (const auto& [boardName, boardBox] : boards)
                        EXPECT_FALSE(box.intersects(boardBox))
                            << where << ": " << name.toStdString() << " over " << boardName.toStdString();
            }
    }
}
