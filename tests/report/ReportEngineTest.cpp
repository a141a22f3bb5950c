/*
 * Exercises the report engine through Renderer, drawing pages to images at 96 dpi, where one
 * layout unit is one pixel, and reading single pixels back. A detail band can be painted whole in
 * a colour computed from its record number, so the colour under a sampled point tells which record
 * the layout placed there. Band hooks record the order and count of prints, and afterScroll hooks
 * count record moves. Other tests check page sizes, field formats, walking a work file in index
 * order, scaled forms and a PDF read back through pdftotext.
 */
#include "report/DataSource.h"
#include "report/Renderer.h"
#include "report/Report.h"
#include "report/WorkFileDataSource.h"
#include "store/WorkFile.h"
#include "support/TempFolder.h"

#include <QPainter>
#include <QProcess>
#include <gtest/gtest.h>

using namespace report;

namespace
{

// Each row is a number counting up from 1 and a text T1, T2 and so on, matching the Numero and
// Texto columns the tests declare.
std::vector<QVariantList> numbered(int count)
{
    std::vector<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back({i, QStringLiteral("T%1").arg(i)});
    return rows;
}

// A colour that names a record, so a rendered page shows where each record went.
QColor colourOf(int n)
{
    // Each channel stays within 0 to 255; for record 4 the colour is (36, 235, 52), from 4*9, 255
    // - 20 and 40 + 12.
    return QColor(n * 9 % 256, 255 - n * 5 % 256, 40 + n * 3 % 200);
}

// Detail band painted full with the record's colour.
Band& colouredDetail(Report& r, double w, double h)
{
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("Detalhe"), h);
    Element& box = d.addShape(QStringLiteral("Caixa"), QRectF(0, 0, w, h));
    box.pen = Qt::NoPen;
    // The hook runs before each print of the band, so it recolours the box for the current record.
    // It holds r and box by reference, so both must outlive any rendering. The field is asked for
    // as numero though declared Numero, so these lookups ignore case.
    d.beforePrint = [&r, &box](Band&) {
        box.brush = colourOf(r.dataSource()->value(QStringLiteral("numero")).toInt());
        return true;
    };
    return d;
}

// Coordinates in layout units are truncated to whole pixels, which match them at 96 dpi.
QColor at(const QImage& page, double x, double y)
{
    return QColor(page.pixel(int(x), int(y)));
}

} // namespace

TEST(ReportEngine, PageSizesInLayoutUnits)
{
    // At 96 units per inch, A4's 210 by 297 mm round to 794 by 1123, and Letter's 8.5 by 11 inches
    // are 816 by 1056.
    EXPECT_EQ(PageSetup::a4Portrait().size(), QSizeF(794, 1123));
    EXPECT_EQ(PageSetup::a4Landscape().size(), QSizeF(1123, 794));
    EXPECT_EQ(PageSetup::a5Portrait().size(), QSizeF(559, 794));
    EXPECT_EQ(PageSetup::letterPortrait().size(), QSizeF(816, 1056));
    // A 10 mm margin is 10 / 25.4 * 96, about 37.8 units.
    EXPECT_NEAR(PageSetup::a4Portrait(10).printable().left(), 37.8, 0.01);
}

// Twelve cards a sheet in three columns: down the first column, then the next, then a new page.
TEST(ReportEngine, ColumnsFillDownThenAcrossThenNewPage)
{
    MemoryDataSource data({QStringLiteral("Numero"), QStringLiteral("Texto")}, numbered(24));
    Report r(QStringLiteral("Colunas"));
    // Three columns share the 794-wide page at about 264.67 each. Cards 268 high fit four to a
    // column (1072 of 1123), so a page holds 12 cards and 24 records make 2 pages.
    r.columns = 3;
    r.setDataSource(&data);
    colouredDetail(r, 264, 268);

    EXPECT_EQ(Renderer(r).countPages(), 2);
    const QImage first = Renderer(r).renderPage(0, 96);
    const QImage second = Renderer(r).renderPage(1, 96);
    struct Case {
        const QImage* page;
        int column, row, record;
    };
    // Each case is a page, a column, a row and the record expected there: record 5 heads the
    // second column, and record 13 starts the second page.
    const Case cases[] = {{&first, 0, 0, 1},  {&first, 0, 1, 2},   {&first, 0, 3, 4},  {&first, 1, 0, 5},
                          {&first, 2, 3, 12}, {&second, 0, 0, 13}, {&second, 2, 3, 24}};
    // Sampling 130 units into each cell lands well inside its card.
    for (const Case& c : cases)
        EXPECT_EQ(at(*c.page, c.column * 264.67 + 130, c.row * 268 + 130), colourOf(c.record))
            << "record " << c.record;
    // Below the fourth row nothing is printed.
    EXPECT_EQ(at(first, 130, 4 * 268 + 20), QColor(Qt::white));
}

TEST(ReportEngine, PageFooterSitsAtTheBottomAndTakesItsRoom)
{
    MemoryDataSource data({QStringLiteral("Numero"), QStringLiteral("Texto")}, numbered(12));
    Report r;
    r.columns = 3;
    r.setDataSource(&data);
    // With a 70-high footer the detail area is 1053 high, so four 256-high rows (1024) still fit
    // and all 12 records share one page.
    colouredDetail(r, 264, 256);
    Band& footer = r.addBand(BandKind::PageFooter, QStringLiteral("QRRodape"), 70);
    Element& mark = footer.addShape(QStringLiteral("Marca"), QRectF(0, 0, 794, 70));
    mark.brush = Qt::black;
    QStringList seen;
    footer.beforePrint = [&](Band&) {
        seen << data.value(QStringLiteral("Numero")).toString();
        return true;
    };
    const QImage page = Renderer(r).renderPage(0, 96);
    // The footer fills the page's last 70 units and is sampled at its middle.
    EXPECT_EQ(at(page, 400, 1123 - 35), QColor(Qt::black));
    // Row 3 of the first column holds record 4, the last one down that column.
    EXPECT_EQ(at(page, 130, 3 * 256 + 100), colourOf(4));
    EXPECT_EQ(at(page, 130, 4 * 256 + 20), QColor(Qt::white)); // between the cards and the footer
    // Laid out once: the footer is printed once, standing on the sheet's last record.
    seen.clear();
    // Only a page count is run, so the footer hook's calls show how often a single layout printed
    // it.
    Renderer(r).countPages();
    EXPECT_EQ(seen, QStringList{QStringLiteral("12")});
}

TEST(ReportEngine, PageLimitStopsOnceMoreThanThatManyPagesExist)
{
    MemoryDataSource data({QStringLiteral("Numero"), QStringLiteral("Texto")}, numbered(10));
    Report r;
    r.setDataSource(&data);
    r.addBand(BandKind::PageHeader, QStringLiteral("Cabecalho"), 669);
    // A 669 header plus one 353 record is 1022 of 1123, so each page holds one record and 10
    // records make 10 pages.
    colouredDetail(r, 718, 353);
    int scrolled = 0;
    data.setAfterScroll([&](DataSource&) { ++scrolled; });
    // A limit of 0 sets no limit, and a limit above the total changes nothing. A limit of n stops
    // at n + 1 pages, once more than n exist.
    const struct {
        int limit, pages;
    } cases[] = {{0, 10}, {1, 2}, {3, 4}, {20, 10}};
    for (const auto& c : cases) {
        Renderer renderer(r);
        renderer.setPageLimit(c.limit);
        EXPECT_EQ(renderer.countPages(), c.pages) << "limit " << c.limit;
    }
    scrolled = 0;
    Renderer(r).countPages();
    EXPECT_EQ(scrolled, 10); // the per-record hook ran once per record
}

TEST(ReportEngine, BandsComeInTheirOrderWithGroups)
{
    MemoryDataSource data({QStringLiteral("Numero"), QStringLiteral("Grupo")},
                          {{1, QStringLiteral("a")}, {2, QStringLiteral("a")}, {3, QStringLiteral("b")}});
    Report r;
    r.setDataSource(&data);
    QString trail;
    auto note = [&](Band& b, const QString& tag) {
        b.beforePrint = [&trail, tag, &data](Band&) {
            trail += tag;
            if (tag == QLatin1String("d")) trail += data.value(QStringLiteral("numero")).toString();
            return true;
        };
    };
    // The group key reads the Grupo column; a change in its value closes one group and opens the
    // next.
    auto key = [](const DataSource& s) { return s.value(QStringLiteral("grupo")); };
    note(r.addBand(BandKind::PageHeader, QStringLiteral("ph"), 10), QStringLiteral("P"));
    note(r.addBand(BandKind::Title, QStringLiteral("t"), 10), QStringLiteral("T"));
    Band& gh = r.addBand(BandKind::GroupHeader, QStringLiteral("gh"), 10);
    gh.groupKey = key;
    note(gh, QStringLiteral("["));
    note(r.addBand(BandKind::Detail, QStringLiteral("d"), 10), QStringLiteral("d"));
    Band& gf = r.addBand(BandKind::GroupFooter, QStringLiteral("gf"), 10);
    gf.groupKey = key;
    note(gf, QStringLiteral("]"));
    note(r.addBand(BandKind::Summary, QStringLiteral("s"), 10), QStringLiteral("S"));
    note(r.addBand(BandKind::PageFooter, QStringLiteral("pf"), 10), QStringLiteral("F"));
    EXPECT_EQ(Renderer(r).countPages(), 1);
    // The page header comes first, then the title, then each group between its header and footer,
    // then the summary, and the page footer last. Records 1 and 2 share group a, and record 3 is
    // in group b.
    EXPECT_EQ(trail, QStringLiteral("PT[d1d2][d3]SF"));
}

// Elements moved past the band (a top of 1000 on a 353 band, a left of 1800) are not printed;
// a band whose hook says no takes no room.
TEST(ReportEngine, ElementsOutsideTheBandAreNotPrinted)
{
    Report r;
    // The band is 353 high, so Abaixo at top 1000 falls below it, and Fora at left 1800 lies
    // beyond the 794-wide page.
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("d"), 353);
    for (auto [name, rect] : {std::pair{"Dentro", QRectF(10, 10, 50, 50)},
                              {"Abaixo", QRectF(10, 1000, 50, 50)},
                              {"Fora", QRectF(1800, 10, 50, 50)}}) {
        Element& e = d.addShape(QLatin1String(name), rect);
        e.brush = Qt::black;
    }
    Band& hidden = r.addBand(BandKind::Detail, QStringLiteral("h"), 100);
    hidden.addShape(QStringLiteral("X"), QRectF(0, 0, 100, 100)).brush = Qt::red;
    // Returning false from the hook skips the band, which then takes no height.
    hidden.beforePrint = [](Band&) { return false; };
    Band& after = r.addBand(BandKind::Detail, QStringLiteral("a"), 100);
    after.addShape(QStringLiteral("Y"), QRectF(0, 0, 100, 100)).brush = Qt::blue;

    const QImage page = Renderer(r).renderPage(0, 96);
    EXPECT_EQ(at(page, 30, 30), QColor(Qt::black));
    // The blue band starts right at 353, where the hidden one would have stood.
    EXPECT_EQ(at(page, 30, 353 + 50), QColor(Qt::blue)); // the hidden band left no gap
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += at(page, x, y) == QColor(Qt::black) ? 1 : 0;
    // Dentro alone gives 50 by 50, or 2500 black pixels, under the 3600 bound; either outer square
    // would add its own.
    EXPECT_LT(dark, 60 * 60); // only the element inside the band
}

TEST(ReportEngine, DataFieldsShowTheRecordInTheirFormat)
{
    const struct {
        QVariant value;
        const char* format;
        const char* shown;
    } cases[] = {
        {37, "00000", "00037"},         {123456, "00000", "123456"},        {QStringLiteral("07"), "", "07"},
        {5, "Cartela %1", "Cartela 5"}, {QStringLiteral("ab"), "00", "ab"}, {QVariant(), "00000", ""}};
    // Zeros pad a number to the format's width, and a longer number stays whole. %1 takes the
    // value, text ignores a zero format, and a null value shows nothing.
    for (const auto& c : cases)
        EXPECT_EQ(Element::applyFormat(c.value, QLatin1String(c.format)), QLatin1String(c.shown));

    MemoryDataSource data({QStringLiteral("Numero")}, {{42}});
    // Moves to the single record so the field has a current value to read.
    data.first();
    Element e(ElementKind::DataField, QStringLiteral("NumCar"), QRectF());
    // Given in capitals to show that the field lookup ignores case.
    e.field = QStringLiteral("NUMERO");
    e.displayFormat = QStringLiteral("00000");
    EXPECT_EQ(e.displayText(&data), QStringLiteral("00042"));
    // Once set, a formatter takes the place of the display format.
    e.formatter = [](const QVariant& v) { return QStringLiteral("n=%1").arg(v.toInt()); };
    EXPECT_EQ(e.displayText(&data), QStringLiteral("n=42"));
}

TEST(ReportEngine, WorkFileSourceWalksTheFileInOrder)
{
    testing_support::TempFolder dir;
    auto file = store::WorkFile::create(
        dir.file(QStringLiteral("t.cds")),
        {store::integerField(QStringLiteral("Numero")), store::textField(QStringLiteral("Nome"), 10)});
    ASSERT_TRUE(file);
    // Inserted out of order, so the walk below shows the index at work.
    for (int n : {3, 1, 2})
        file->insert({n, QStringLiteral("c%1").arg(n)});
    // The source walks the file in order of Numero, and its afterScroll hook runs on each move to
    // a record.
    WorkFileDataSource source(*file, QStringLiteral("Numero"));
    QStringList walk;
    source.setAfterScroll([&](DataSource& s) { walk << s.value(QStringLiteral("NOME")).toString(); });
    for (bool ok = source.first(); ok; ok = source.next()) {
    }
    EXPECT_EQ(walk, (QStringList{QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3")}));
    EXPECT_TRUE(source.eof());
    // After next fails at the end, eof is set and the values stay those of the last record, c3.
    EXPECT_EQ(source.value(QStringLiteral("Nome")).toString(), QStringLiteral("c3")); // stays on the last
}

// A form laid out at 60 %: a band of 669 units fills a page, two bands of 334 share one.
TEST(ReportEngine, ScaledFormsFillThePage)
{
    MemoryDataSource data({QStringLiteral("Numero"), QStringLiteral("Texto")}, numbered(4));
    Report r;
    // At a scale of 0.6, form units are divided by 0.6 on the page. So 669 becomes 1115 of 1123,
    // one band per page, and 334 becomes about 557, two per page.
    r.scale = 0.6;
    r.setDataSource(&data);
    Band& d = colouredDetail(r, 476, 669);
    EXPECT_EQ(Renderer(r).countPages(), 4);
    d.height = 334;
    // The box is cut to the new band height as well.
    d.elements().front()->rect.setHeight(334);
    EXPECT_EQ(Renderer(r).countPages(), 2);
    const QImage page = Renderer(r).renderPage(0, 96);
    // 476 / 0.6 is about 793 wide, so x 700 still hits record 2's box in the lower half of the
    // first page.
    EXPECT_EQ(at(page, 700, 1000), colourOf(2)); // 476 units at 60 % reach across the page
}

TEST(ReportEngine, PdfHoldsEveryPage)
{
    testing_support::TempFolder dir;
    MemoryDataSource data({QStringLiteral("Numero"), QStringLiteral("Texto")}, numbered(7));
    Report r;
    // 10 mm margins leave 1123 - 2 * 37.8, about 1047 units, for the bands.
    r.page = PageSetup::a4Portrait(10);
    r.setDataSource(&data);
    // Five 208-high bands (1040) fit in those 1047 units and six do not, so seven records make two
    // pages.
    Band& d = r.addBand(BandKind::Detail, QStringLiteral("d"), 208);
    d.addField(QStringLiteral("Num"), QRectF(10, 10, 200, 30), QStringLiteral("Numero"),
               QStringLiteral("00000"));
    const QString pdf = dir.file(QStringLiteral("r.pdf"));
    ASSERT_TRUE(Renderer(r).writePdf(pdf));
    QProcess p;
    // pdftotext must be installed. It writes the text to standard output with a form feed after
    // each page.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished());
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(text.count(QLatin1Char('\f')), 2); // five records of 208 fit a page with margins
    // Through the 00000 format, each record shows as 00001 up to 00007.
    for (int n = 1; n <= 7; ++n)
        EXPECT_TRUE(text.contains(QStringLiteral("0000%1").arg(n))) << n;
}
