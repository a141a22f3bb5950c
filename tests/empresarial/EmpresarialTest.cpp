/*
 * Tests the company bingo: `evento` keeps the event's fields and up to three name lines of a
 * company for each of the 75 balls, `TFormEmpE` lays out cards two to a page, `geraCartGrafBE`
 * writes the print shop's CSV, and `TFormEmp` lists the companies. Most tests build the cards work
 * file with the fixture's `cartelas(first, last)` and pass it, together with `evento`, to
 * `preparaCartelas` or `geraCartGrafBE`. They then check the company cards file, the rendered PDF
 * or pixels, or the CSV bytes read back by sqlite3. Other tests check how `gravaCampo` and
 * `gravaEmpresa` validate, cut and store what is typed.
 */
#include "empresarial/CartEmp.h"
#include "empresarial/CartGrafBE.h"
#include "empresarial/EmpresarialFixture.h"
#include "empresarial/TFormEmp.h"
#include "report/Renderer.h"
#include "support/PdfTools.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <set>

using namespace empresarial;
using testing_support::runTool;

namespace
{

// A file that is missing or cannot be opened reads as an empty array.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The print-shop file read back by an independent CSV reader (the sqlite3 tool's import, which
// follows RFC 4180): one object per card, by the header's names.
QJsonArray readCsvBack(const QString& csv, const QString& columns)
{
    // sqlite3 imports the file into an in-memory table `t`, with ';' as separator, taking column
    // names from the header row; it then prints the chosen columns as JSON. `runTool` needs the
    // sqlite3 tool to be installed.
    const QString out =
        runTool(QStringLiteral("sqlite3"),
                {QStringLiteral(":memory:"), QStringLiteral(".mode csv"), QStringLiteral(".separator ;"),
                 QStringLiteral(".import '%1' t").arg(csv), QStringLiteral(".mode json"),
                 QStringLiteral("select %1 from t").arg(columns)});
    // If the output is not a JSON array, the result is empty and the caller's size check fails.
    return QJsonDocument::fromJson(out.toUtf8()).array();
}

} // namespace

// A card with 07 in position 1 carries the company of ball 7 in the first cell of column B, in
// the company cards file, on the printed card and in the print shop's file.
TEST_F(EmpresarialTest, TheSponsorOfTheBallGoesWithItsNumberEverywhere)
{
    ASSERT_TRUE(
        evento
            .gravaEmpresa(7, {QStringLiteral("PADARIA"), QStringLiteral("SAO JOSE"), QStringLiteral("LTDA")})
            .ok);
    // Searches cards 1..8999 and gets 0 if no card starts with "07".
    const int n = cardStartingWith("07");
    ASSERT_GT(n, 0);
    // Two cards, which fill exactly one page of this form.
    auto cart = cartelas(n, n + 1);
    ASSERT_TRUE(cart);

    TFormEmpE form(session.settings());
    ASSERT_TRUE(form.preparaCartelas(dir.path(), *cart, evento).ok);
    ASSERT_TRUE(form.cartEmp());
    // The first row is card n.
    const std::vector<store::Record> rows = form.cartEmp()->readAll(QStringLiteral("Numero"));
    ASSERT_EQ(rows.size(), 2u);
    const store::WorkFile& f = *form.cartEmp();
    EXPECT_EQ(rows[0].value(f.fieldIndex(QStringLiteral("Numero"))).toInt(), n);
    EXPECT_EQ(rows[0].value(f.fieldIndex(QStringLiteral("N1"))).toString(), QStringLiteral("07"));
    EXPECT_EQ(rows[0].value(f.fieldIndex(QStringLiteral("E011"))).toString(), QStringLiteral("PADARIA"));
    EXPECT_EQ(rows[0].value(f.fieldIndex(QStringLiteral("E012"))).toString(), QStringLiteral("SAO JOSE"));
    EXPECT_EQ(rows[0].value(f.fieldIndex(QStringLiteral("E013"))).toString(), QStringLiteral("LTDA"));
    // The fields in their order: Numero, N1..N24, then the first, second and third name lines.
    EXPECT_EQ(f.schema()[25].name, QStringLiteral("E011"));
    // The fields go line by line: E011..E241 are at 25..48 and E012 starts at 49, so E243 is at 25
    // + 2*24 + 23 = 96.
    EXPECT_EQ(f.schema()[49].name, QStringLiteral("E012"));
    EXPECT_EQ(f.schema()[96].name, QStringLiteral("E243"));

    // The name lines of position 1 print in the first cell of column B, under the number.
    const QRectF cell(TFormEmpE::GridLeft, TFormEmpE::GridTop, TFormEmpE::CellWidth, TFormEmpE::CellHeight);
    // `contains` checks the whole rectangle, so a name line that runs past the cell also fails.
    for (const char* name : {"QRDBN1", "QRDBE011", "QRDBE012", "QRDBE013"})
        EXPECT_TRUE(cell.contains(form.element(QLatin1String(name))->rect)) << name;
    const QString pdf = dir.file(QStringLiteral("cartelas.pdf"));
    ASSERT_TRUE(report::Renderer(form).writePdf(pdf));
    EXPECT_EQ(testing_support::pdfPageCount(pdf), 1); // two cards a page
    const QString text = testing_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("PADARIA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SAO JOSE")));

    // The CSV bytes come back as `before` in later tests, so this also sets the format for them.
    ASSERT_TRUE(geraCartGrafBE(dir.path(), *cart, evento).ok);
    const QByteArray csv = readAll(dir.file(QStringLiteral("CARTGRAFBE.CSV")));
    // Splitting on '\n' leaves each line's '\r' on its end.
    const QList<QByteArray> lines = csv.split('\n');
    ASSERT_EQ(lines.size(), 4); // header, two cards, nothing after the last CR LF
    EXPECT_TRUE(lines[1].startsWith(cards::fiveDigits(n).toLatin1() + ";07;PADARIA;SAO JOSE;LTDA;"));
    // The bar code field is the five-digit number between asterisks.
    EXPECT_TRUE(lines[1].endsWith(";*" + cards::fiveDigits(n).toLatin1() + "*\r"));
}

TEST_F(EmpresarialTest, PrintShopFileHasTheExactHeaderAndOneLinePerCard)
{
    // The header, odd names and all, must match byte for byte, and ends with CR LF.
    const QByteArray header =
        "Cartela;D1;NomeD1A;NomeD1B;NomeD1C;D2;NomeD2A;NomeD2B;NomeD2C;D3;NomeD3A;NomeD31B;NomeD3C;D4;"
        "NomeD4A;"
        "NomeD41B;NomeD4C;D5;NomeD5A;NomeD51B;NomeD5C;D6;NomeD6A;NomeD61B;NomeD6C;D7;NomeD7A;NomeD71B;"
        "NomeD7C;D8;"
        "NomeD8A;NomeD81B;NomeD8C;D9;NomeD9A;NomeD91B;NomeD9C;D10;NomeD10A;NomeD10B;NomeD10C;D11;NomeD11A;"
        "NomeD11B;NomeD11C;D12;NomeD12A;NomeD12B;NomeD12C;D13;NomeD13A;NomeD13B;NomeD13C;D14;NomeD14A;"
        "NomeD14B;"
        "NomeD14C;D15;NomeD15A;NomeD15B;NomeD15C;D16;NomeD16A;NomeD16B;NomeD16C;D17;NomeD17A;NomeD17B;"
        "NomeD17C;"
        "D18;NomeD18A;NomeD18B;NomeD18C;D19;NomeD19A;NomeD19B;NomeD19C;D20;NomeD20A;NomeD20B;NomeD20C;D21;"
        "NomeD21A;NomeD21B;NomeD21C;D22;NomeD22A;NomeD22B;NomeD22C;D23;NomeD23A;NomeD23B;NomeD23C;D24;"
        "NomeD24A;"
        "NomeD24B;NomeD24C;CBarra3of9_new\r\n";
    EXPECT_EQ(cartGrafBEHeader(), header);

    auto cart = cartelas(1, 3);
    ASSERT_TRUE(geraCartGrafBE(dir.path(), *cart, evento).ok);
    const QByteArray csv = readAll(dir.file(QStringLiteral("CARTGRAFBE.CSV")));
    ASSERT_TRUE(csv.startsWith(header));
    // Three cards and the empty piece after the last CR LF.
    const QList<QByteArray> lines = csv.mid(header.size()).split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[3].isEmpty());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].endsWith("\r"));
        // 1 + 24 x 4 fields, the code with no ";" after it; empty names give empty fields.
        EXPECT_EQ(lines[i].count(';'), 97);
        EXPECT_TRUE(lines[i].endsWith(";*0000" + QByteArray::number(i + 1) + "*\r"));
    }
    // Card 1 begins 14, 05, 03, and every company is empty here, so each number is followed by
    // three empty fields.
    EXPECT_TRUE(lines[0].startsWith("00001;14;;;;05;;;;03;;;;"));
    // Nothing is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("CARTGRAFBE*")}, QDir::Files).size(), 1);
}

// Mended: a name holding ";" or quotes stays one field for the print shop's merge.
TEST_F(EmpresarialTest, NamesWithSemicolonsOrQuotesStayOneFieldWhenReadBack)
{
    const int n = cardStartingWith("07");
    ASSERT_TRUE(
        evento.gravaEmpresa(7, {QStringLiteral("A;B LTDA"), QStringLiteral("Bar \"do Zé\""), QString()}).ok);
    // Quotes are added only when the text holds ';' or '"', and inner quotes are doubled.
    EXPECT_EQ(campoCsv(QStringLiteral("A;B")), QStringLiteral("\"A;B\""));
    EXPECT_EQ(campoCsv(QStringLiteral("x\"y")), QStringLiteral("\"x\"\"y\""));
    EXPECT_EQ(campoCsv(QStringLiteral("plain")), QStringLiteral("plain"));
    auto cart = cartelas(n, n);
    ASSERT_TRUE(geraCartGrafBE(dir.path(), *cart, evento).ok);
    const QByteArray csv = readAll(dir.file(QStringLiteral("CARTGRAFBE.CSV")));
    EXPECT_TRUE(csv.contains(
        ";07;\"A;B LTDA\";\"Bar \"\"do Z\xe9\"\"\";;")); // Windows-1252, as Windows tools read it

    // Read back by a separate CSV reader, the quoted name must come back as one whole field.
    const QJsonArray back = readCsvBack(dir.file(QStringLiteral("CARTGRAFBE.CSV")),
                                        QStringLiteral("D1, NomeD1A, NomeD1C, D2, CBarra3of9_new"));
    ASSERT_EQ(back.size(), 1);
    const QJsonObject card = back[0].toObject();
    EXPECT_EQ(card[QStringLiteral("D1")].toString(), QStringLiteral("07"));
    EXPECT_EQ(card[QStringLiteral("NomeD1A")].toString(), QStringLiteral("A;B LTDA"));
    // An empty third line gives an empty field, not a missing one.
    EXPECT_EQ(card[QStringLiteral("NomeD1C")].toString(), QString());
    EXPECT_EQ(card[QStringLiteral("D2")].toString(), QString::fromLatin1(session.cards().number(n, 2)));
    EXPECT_EQ(card[QStringLiteral("CBarra3of9_new")].toString(),
              QLatin1Char('*') + cards::fiveDigits(n) + QLatin1Char('*'));
}

// The print shop's file is in Windows-1252: the euro sign, the dashes and the curly quotes come
// back as typed; a name with a character the code page cannot hold is told when it is typed and
// stops the file (never changed in silence), unless its ball is on none of the cards.
TEST_F(EmpresarialTest, PrintShopFileKeepsEveryNameOrSaysWhichItCannotHold)
{
    const int n = cardStartingWith("07");
    ASSERT_GT(n, 0);
    app::Outcome o =
        evento.gravaEmpresa(7, {QStringLiteral("Café €uro"), QStringLiteral("x–y “z”"), QString()});
    ASSERT_TRUE(o.ok);
    // Every character of these names exists in the code page, so nothing is reported.
    EXPECT_TRUE(o.messages.empty());
    auto cart = cartelas(n, n);
    ASSERT_TRUE(geraCartGrafBE(dir.path(), *cart, evento).ok);
    const QByteArray bytes = readAll(dir.file(QStringLiteral("CARTGRAFBE.CSV")));
    EXPECT_TRUE(bytes.contains(";07;Caf\xe9 \x80uro;x\x96y \x93z\x94;;")) << bytes.left(200).toStdString();
    QStringDecoder cp1252("windows-1252");
    ASSERT_TRUE(cp1252.isValid());
    const QString text = cp1252(bytes);
    // These names hold no ';', so splitting the decoded text on it gives them back whole.
    const QStringList fields = text.split(QLatin1Char(';'));
    EXPECT_TRUE(fields.contains(QStringLiteral("Café €uro")));
    EXPECT_TRUE(fields.contains(QStringLiteral("x–y “z”")));

    // A ball on none of the cards does not hold the file back.
    int absent = 0;
    // Finds the lowest ball that is none of card n's 24 numbers; `toInt` reads "07" as 7.
    for (int b = 1; b <= 75 && !absent; ++b) {
        bool onCard = false;
        for (int k = 1; k <= 24; ++k)
            onCard = onCard || session.cards().number(n, k).toInt() == b;
        if (!onCard) absent = b;
    }
    ASSERT_GT(absent, 0);
    o = evento.gravaEmpresa(absent, {QStringLiteral("Ωmega ☺"), QString(), QString()});
    ASSERT_TRUE(o.ok);
    ASSERT_EQ(o.messages.size(), 1u); // told when typed, and kept as typed for the cards
    // The message names the ball, the name as typed, and in parentheses the characters the code
    // page lacks.
    EXPECT_TRUE(o.messages[0].text.contains(QStringLiteral("Pedra %1: \"Ωmega ☺\" (Ω☺)").arg(absent)))
        << o.messages[0].text.toStdString();
    EXPECT_EQ(evento.empresa(absent)->nome[0], QStringLiteral("Ωmega ☺"));
    // The file is still written, because this ball is on no card in the file; its bytes are kept
    // to compare later.
    EXPECT_TRUE(geraCartGrafBE(dir.path(), *cart, evento).ok);
    const QByteArray before = readAll(dir.file(QStringLiteral("CARTGRAFBE.CSV")));

    // On a card it does: nothing is written and the operator hears which name and characters.
    ASSERT_TRUE(evento.gravaEmpresa(7, {QStringLiteral("Café"), QStringLiteral("Łódź"), QString()}).ok);
    o = geraCartGrafBE(dir.path(), *cart, evento);
    EXPECT_FALSE(o.ok);
    ASSERT_EQ(o.messages.size(), 1u);
    EXPECT_TRUE(o.messages[0].text.startsWith(QStringLiteral("O arquivo CARTGRAFBE.CSV não foi gravado")));
    // "ó" fits the code page, but "Ł" and "ź" do not, so only "Łź" is listed; the three lines are
    // joined with spaces.
    EXPECT_TRUE(o.messages[0].text.contains(QStringLiteral("Pedra 7: \"Café Łódź\" (Łź)")))
        << o.messages[0].text.toStdString();
    EXPECT_FALSE(o.messages[0].text.contains(QStringLiteral("Pedra %1:").arg(absent)));
    // A refused file leaves the earlier one exactly as it was.
    EXPECT_EQ(readAll(dir.file(QStringLiteral("CARTGRAFBE.CSV"))), before);
}

// A file that cannot be written is told with its name and reason, and the previous one stays.
TEST_F(EmpresarialTest, AFailedPrintShopFileLeavesThePreviousOne)
{
    auto cart = cartelas(1, 2);
    ASSERT_TRUE(geraCartGrafBE(dir.path(), *cart, evento).ok);
    const QByteArray before = readAll(dir.file(QStringLiteral("CARTGRAFBE.CSV")));
    ASSERT_TRUE(evento.gravaEmpresa(14, {QStringLiteral("NOVA"), QString(), QString()}).ok);
    // The folder refuses new files: the temporary file cannot be made.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    // A probe file: if it can be created, the permissions are ignored (running as root).
    const bool rootBypasses = QFile(dir.file(QStringLiteral("probe"))).open(QIODevice::WriteOnly);
    QFile::remove(dir.file(QStringLiteral("probe")));
    if (rootBypasses) {
        // Writing is allowed again here, so the old file can be removed and a folder made in its
        // place, which makes the final rename fail instead.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Running as root: a folder in the file's place makes the rename fail instead.
        QFile::remove(dir.file(QStringLiteral("CARTGRAFBE.CSV")));
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("CARTGRAFBE.CSV")));
    }
    const app::Outcome o = geraCartGrafBE(dir.path(), *cart, evento);
    // Permissions are restored before any assertion, so that an early return cannot stop the
    // temporary folder from being cleaned up.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_FALSE(o.ok);
    ASSERT_EQ(o.messages.size(), 1u);
    EXPECT_TRUE(
        o.messages[0].text.startsWith(QStringLiteral("Não foi possível criar o arquivo CARTGRAFBE.CSV.")));
    // The reason comes after the fixed sentence, so the message is longer than it.
    EXPECT_GT(o.messages[0].text.size(),
              QStringLiteral("Não foi possível criar o arquivo CARTGRAFBE.CSV.").size());
    // As root the old file was removed above, so only the other path can compare it.
    if (!rootBypasses) EXPECT_EQ(readAll(dir.file(QStringLiteral("CARTGRAFBE.CSV"))), before);
    // `QDir::Hidden` also catches temporary files whose names start with a dot.
    EXPECT_EQ(
        QDir(dir.path()).entryList({QStringLiteral("CARTGRAFBE.CSV.*")}, QDir::Files | QDir::Hidden).size(),
        0);
}

TEST_F(EmpresarialTest, EventBoxShowsTheDataAndValorZeroShowsTheCaptionAlone)
{
    const struct {
        QVariant valor;
        const char* shown;
    } cases[] = {{0.0, "Valor:"}, {QVariant(), "Valor:"}, {1234.5, "Valor: 1.234,50"}, {7.0, "Valor: 7,00"}};
    auto cart = cartelas(1, 2);
    ASSERT_TRUE(evento.gravaCampo(QStringLiteral("Promotor"), QStringLiteral("Paróquia")).ok);
    ASSERT_TRUE(evento.gravaCampo(QStringLiteral("Data"), QStringLiteral("24/12/2026")).ok);
    ASSERT_TRUE(evento.gravaCampo(QStringLiteral("Hora"), QStringLiteral("20h")).ok);
    TFormEmpE form(session.settings());
    for (const auto& c : cases) {
        // The same form is prepared again for each case, so `preparaCartelas` must overwrite
        // LabelValor every time.
        ASSERT_TRUE(evento.gravaDados({{QStringLiteral("Valor"), c.valor}}).ok);
        ASSERT_TRUE(form.preparaCartelas(dir.path(), *cart, evento).ok);
        EXPECT_EQ(form.element(QStringLiteral("LabelValor"))->text, QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(form.element(QStringLiteral("LabelTitulo"))->text, QStringLiteral("BINGO EMPRESARIAL"));
    EXPECT_EQ(form.element(QStringLiteral("LabelPromotor"))->text, QStringLiteral("Promovido por: Paróquia"));
    EXPECT_EQ(form.element(QStringLiteral("LabelData"))->text, QStringLiteral("Data: 24/12/2026"));
    EXPECT_EQ(form.element(QStringLiteral("LabelHora"))->text, QStringLiteral("Hora: 20h"));
}

// The footer picture is drawn over the event box, 712 x 98; without it the box shows its data.
TEST_F(EmpresarialTest, FooterPictureCoversTheEventBox)
{
    auto cart = cartelas(1, 2);
    ASSERT_TRUE(evento.gravaCampo(QStringLiteral("Promotor"), QStringLiteral("CLUBE XYZ")).ok);
    TFormEmpE form(session.settings());
    // Renders at 96 dpi, so form units are used directly as pixel coordinates; the nine points sit
    // at 10%, 50% and 90% across and at 20%, 50% and 80% down the box.
    const auto boxPixels = [&](const QImage& page) {
        // Points well inside the box of the first card, at 96 dpi.
        QList<QColor> c;
        for (double fx : {0.1, 0.5, 0.9})
            for (double fy : {0.2, 0.5, 0.8})
                c << QColor(page.pixel(int(TFormEmpE::GridLeft + 2 + fx * TFormEmpE::BoxWidth),
                                       int(TFormEmpE::BoxTop + fy * TFormEmpE::BoxHeight)));
        return c;
    };
    ASSERT_TRUE(form.preparaCartelas(dir.path(), *cart, evento).ok);
    report::Element* rodape = form.element(QStringLiteral("ImagemRodape"));
    // With no footer picture in the folder, the element is hidden and the box keeps its texts.
    EXPECT_FALSE(rodape->visible);
    const QImage without = report::Renderer(form).renderPage(0, 96);
    for (const QColor& c : boxPixels(without))
        EXPECT_NE(c, QColor(0, 128, 0));
    const QString pdf = dir.file(QStringLiteral("sem.pdf"));
    ASSERT_TRUE(report::Renderer(form).writePdf(pdf));
    EXPECT_TRUE(testing_support::pdfText(pdf).contains(QStringLiteral("Promovido por: CLUBE XYZ")));

    QImage green(300, 40, QImage::Format_RGB32);
    green.fill(QColor(0, 128, 0));
    // The 300x40 picture is stretched to 712x98, so every sample point falls on green.
    ASSERT_TRUE(green.save(dir.file(QStringLiteral("ImagemRodape.jpg")), "PNG"));
    // The same element object is updated, so the pointer taken earlier sees it turn visible.
    ASSERT_TRUE(form.preparaCartelas(dir.path(), *cart, evento).ok);
    EXPECT_TRUE(rodape->visible);
    EXPECT_EQ(rodape->rect, QRectF(TFormEmpE::GridLeft + 2, TFormEmpE::BoxTop, 712, 98));
    const QImage with = report::Renderer(form).renderPage(0, 96);
    for (const QColor& c : boxPixels(with))
        EXPECT_EQ(c, QColor(0, 128, 0));
}

// Both cards of a page, with every text filled, keep 5 mm from each edge of the paper, pens
// included.
TEST_F(EmpresarialTest, CompanyCardsKeepFiveMillimetresFromThePaperEdges)
{
    // Fifteen W's are about the widest name a line can take; 60 W's fill the event's text fields.
    const QString wide(15, QLatin1Char('W'));
    for (int b = 1; b <= 75; ++b)
        ASSERT_TRUE(evento.gravaEmpresa(b, {wide, wide, wide}).ok);
    for (const char* field : {"Titulo", "Promotor", "Local", "Obs1", "Obs2"})
        ASSERT_TRUE(evento.gravaCampo(QLatin1String(field), QString(60, QLatin1Char('W'))).ok);
    ASSERT_TRUE(evento.gravaCampo(QStringLiteral("Valor"), QStringLiteral("1.234,50")).ok);
    auto cart = cartelas(1, 2);
    TFormEmpE form(session.settings());
    ASSERT_TRUE(form.preparaCartelas(dir.path(), *cart, evento).ok);
    report::Renderer renderer(form);
    const double edge = report::PageSetup::unprintableEdge();
    // The paper as it is: A4 is 1122.5 units high, laid out as 1123.
    const QSizeF paper(report::PageSetup::mm(210), report::PageSetup::mm(297));
    int placed = 0;
    std::set<int> pages;
    // The renderer calls this for each element it places, with the page number and the rectangle
    // on the paper.
    renderer.setPlaced([&](const report::Element& e, int page, const QRectF& r) {
        ++placed;
        pages.insert(page);
        EXPECT_GE(r.left(), edge) << e.name.toStdString();
        EXPECT_GE(r.top(), edge) << e.name.toStdString();
        EXPECT_LE(r.right(), paper.width() - edge) << e.name.toStdString();
        EXPECT_LE(r.bottom(), paper.height() - edge) << e.name.toStdString();
    });
    ASSERT_FALSE(renderer.renderPage(0, 96).isNull());
    // More than 48 placements means both cards' 24 numbers were placed, and the set of pages holds
    // only page 0.
    EXPECT_GT(placed, 2 * 24);
    EXPECT_EQ(pages, std::set<int>{0});
}

// Fifteen wide letters print smaller inside their cell; nothing on the card crosses into the
// next cell or past the paper's safe edge.
TEST_F(EmpresarialTest, LongNamesShrinkInsideTheirCell)
{
    const QString wide(15, QLatin1Char('W'));
    for (int b = 1; b <= 75; ++b)
        ASSERT_TRUE(evento.gravaEmpresa(b, {wide, wide, wide}).ok);
    auto cart = cartelas(1, 1);
    TFormEmpE form(session.settings());
    ASSERT_TRUE(form.preparaCartelas(dir.path(), *cart, evento).ok);
    const report::Band& band = *form.band(QStringLiteral("DetailBand1"));
    // 556 units, so two cards fit on a 1123-unit page.
    EXPECT_EQ(band.height, 556);
    for (const auto& e : band.elements()) {
        if (!e->name.startsWith(QLatin1String("QRDBE"))) continue;
        const int k = e->name.mid(5, 2).toInt();
        // Columns hold 5, 5, 4, 5 and 5 positions; the centre column has only four. For example
        // E123 has k = 12, which falls in column 2.
        const int column = k <= 5 ? 0 : k <= 10 ? 1 : k <= 14 ? 2 : k <= 19 ? 3 : 4;
        const double cellLeft = TFormEmpE::GridLeft + column * TFormEmpE::CellWidth;
        EXPECT_GE(e->rect.left(), cellLeft) << e->name.toStdString();
        EXPECT_LE(e->rect.right(), cellLeft + TFormEmpE::CellWidth) << e->name.toStdString();
        const QFont font = e->fittedFont(*e->font, wide);
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(wide), e->rect.width()) << e->name.toStdString();
        // `fittedFont` must pick a smaller pixel size than the element's font for the text to fit.
        EXPECT_LT(font.pixelSize(), e->font->pixelSize());
    }
    for (const auto& e : band.elements())
        if (e->visible && e->rect.width() > 0) {
            EXPECT_GE(e->rect.left(), report::PageSetup::safeEdge()) << e->name.toStdString();
            // 794 x 1123 is the A4 page in units; adding the band height checks the second card's
            // copy, which lies below the first.
            EXPECT_LE(e->rect.right(), 794 - report::PageSetup::safeEdge()) << e->name.toStdString();
            EXPECT_LE(e->rect.bottom() + band.height, 1123 - report::PageSetup::safeEdge())
                << e->name.toStdString();
        }
}

TEST_F(EmpresarialTest, TypedFieldsAreCheckedAndCut)
{
    // One character more than Titulo's limit of 50.
    const QString titulo51 = QStringLiteral("QUERMESSE DA PARÓQUIA SÃO JOSÉ - BINGO BENEFICENTE2");
    ASSERT_EQ(titulo51.size(), 51);
    const QByteArray titulo = titulo51.toUtf8();
    // A refused case keeps the value of the last accepted one, which is why its `shown` repeats an
    // earlier value; told "" means no message, and nullptr leaves the messages unchecked.
    const struct {
        const char* field;
        const char* typed;
        bool ok;
        const char* shown; // as the box shows it afterwards
        const char* told;  // the message, if any
    } cases[] = {
        {"Data", "5/3/2027", true, "05/03/2027", ""},
        {"Data", "31/02/2027", false, "05/03/2027", "'31/02/2027' não é uma data válida."},
        {"Valor", "1.234,5", true, "1.234,50", ""},
        {"Valor", "abc", false, "1.234,50", "'abc' não é um valor em reais, como 10,00."},
        {"Valor", "-5", false, "1.234,50", "'-5' não é um valor em reais, como 10,00."},
        {"Valor", "-0,01", false, "1.234,50", "'-0,01' não é um valor em reais, como 10,00."},
        {"Valor", "12.5", true, "12,50", ""},
        {"Valor", "0", true, "", ""},
        {"Valor", "", true, "", ""},
        {"hora", "20:00 em ponto", true, "20:00 em p",
         "O texto \"20:00 em ponto\" foi gravado como \"20:00 em p\": o campo Hora tem até 10 caracteres."},
        {"Titulo", titulo.constData(), true, "QUERMESSE DA PARÓQUIA SÃO JOSÉ - BINGO BENEFICENTE",
         "O texto \"QUERMESSE DA PARÓQUIA SÃO JOSÉ - BINGO BENEFICENTE2\" foi gravado como \"QUERMESSE "
         "DA PARÓQUIA SÃO JOSÉ - BINGO BENEFICENTE\": o campo Titulo tem até 50 caracteres."},
        {"Titulo", "QUERMESSE", true, "QUERMESSE", ""},
        {"Curinga", "x", false, "", nullptr},
    };
    for (const auto& c : cases) {
        // The field name is given as "hora" in one case and still reaches Hora, so names are
        // matched without regard to case.
        const app::Outcome o = evento.gravaCampo(QLatin1String(c.field), QString::fromUtf8(c.typed));
        EXPECT_EQ(o.ok, c.ok) << c.field << " " << c.typed;
        if (c.told && *c.told) {
            ASSERT_EQ(o.messages.size(), 1u) << c.typed;
            EXPECT_EQ(o.messages[0].text, QString::fromUtf8(c.told));
            EXPECT_EQ(o.messages[0].caption, c.ok ? QStringLiteral("Texto cortado") : QStringLiteral("Erro"));
        } else if (c.told) {
            EXPECT_TRUE(o.messages.empty()) << c.typed;
        }
        // For refused input the stored value is the earlier one, so the display check is skipped.
        if (!c.ok) continue;
        EXPECT_EQ(textoCampo(QLatin1String(c.field), evento.dado(QLatin1String(c.field))),
                  QString::fromUtf8(c.shown));
    }
    // Reads `messages[0]` with no size check; it relies on a refused date always giving a message.
    EXPECT_TRUE(evento.gravaCampo(QStringLiteral("Data"), QStringLiteral("x")).messages[0].text ==
                QStringLiteral("'x' não é uma data válida."));
    // Every change is in the file at once.
    empresarial::EventoEmpresarial again;
    ASSERT_TRUE(again.open(dir.path()).ok);
    EXPECT_EQ(formataData(again.dado(QStringLiteral("Data"))), QStringLiteral("05/03/2027"));
    EXPECT_EQ(again.dado(QStringLiteral("Hora")).toString(), QStringLiteral("20:00 em p"));

    // Only balls 1..75 exist; 76 is refused.
    const app::Outcome bad = evento.gravaEmpresa(76, {QStringLiteral("X"), QString(), QString()});
    EXPECT_FALSE(bad.ok);
    const app::Outcome cut =
        evento.gravaEmpresa(75, {QStringLiteral("0123456789ABCDEFG"), QString(), QString()});
    ASSERT_TRUE(cut.ok);
    // Seventeen characters are cut to the first 15.
    EXPECT_EQ(evento.empresa(75)->nome[0], QStringLiteral("0123456789ABCDE"));
    ASSERT_EQ(cut.messages.size(), 1u); // the cut is told
    EXPECT_TRUE(cut.messages[0].text.contains(QStringLiteral("\"0123456789ABCDE\"")));
}

TEST_F(EmpresarialTest, CompanyListPrintsEveryCompanyInFramedLines)
{
    ASSERT_TRUE(evento.gravaEmpresa(3, {QStringLiteral("MERCADO"), QStringLiteral("CENTRAL"), QString()}).ok);
    TFormEmp form;
    form.setEmpresas(evento.empresas());
    const QString pdf = dir.file(QStringLiteral("lista.pdf"));
    ASSERT_TRUE(report::Renderer(form).writePdf(pdf));
    // 75 companies take two pages.
    EXPECT_EQ(testing_support::pdfPageCount(pdf), 2);
    const QString text = testing_support::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Bingo Empresarial - Listagem das 75 empresas")));
    EXPECT_TRUE(text.contains(QStringLiteral("Pedra Nome - linha1 Nome - Linha 2 Nome - Linha 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("3 MERCADO CENTRAL")));
    // Companies 74 and 75 have no names, so their numbers stand side by side in the text.
    EXPECT_TRUE(text.contains(QStringLiteral("74 75")));
}
