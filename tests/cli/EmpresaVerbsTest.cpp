/*
 * Exercises the verbs for the 75 sponsor lines ("empresa" and "empresas"), the event fields
 * ("dados"), and printing the company models with "emite". Each test shares one TempFolder between
 * its runs, so values set by one run are read by the later ones. Output rows are
 * semicolon-separated, and a field that holds a semicolon is quoted. The PDFs are checked by page
 * count, extracted text, and pixel colours of a page rendered at 96 dpi.
 */
#include "support/PdfTools.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace testing_support;

// Sponsor 7 gets three lines, and the tool echoes the stored row. "LTDA;ME" holds a semicolon, so
// it is quoted in the output.
TEST(EmpresaVerbs, SponsorLinesAndTheirList)
{
    TempFolder dir;
    CliResult r =
        runCli(dir.path(), {QStringLiteral("empresa"), QStringLiteral("7"), QStringLiteral("PADARIA"),
                            QStringLiteral("DO ZÉ"), QStringLiteral("LTDA;ME")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("7;PADARIA;DO ZÉ;\"LTDA;ME\"\n"));
    // Lines not given are emptied.
    r = runCli(dir.path(), {QStringLiteral("empresa"), QStringLiteral("8"), QStringLiteral("BAR")});
    EXPECT_EQ(r.out, QStringLiteral("8;BAR;;\n"));
    // Zero, 76 and a value with a letter are each refused with status 1 and the 1 to 75 message.
    for (const char* bad : {"0", "76", "x7"}) {
        r = runCli(dir.path(), {QStringLiteral("empresa"), QLatin1String(bad), QStringLiteral("X")});
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("A pedra deve ser de 1 a 75"))) << r.err.toStdString();
    }
    // "empresa" with no arguments is a wrong command line and ends with status 2.
    EXPECT_EQ(runCli(dir.path(), {QStringLiteral("empresa")}).status, 2);

    // The list has one row per stone from 1 to 75, and stones without lines keep three empty
    // fields. Sponsor 7, set above, is the seventh row, index 6.
    r = runCli(dir.path(),
               {QStringLiteral("empresas"), QStringLiteral("--pdf"), QStringLiteral("lista.pdf")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList rows = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 75);
    EXPECT_EQ(rows[0], QStringLiteral("1;;;"));
    EXPECT_EQ(rows[6], QStringLiteral("7;PADARIA;DO ZÉ;\"LTDA;ME\""));
    EXPECT_EQ(rows[74], QStringLiteral("75;;;"));
    const QString pdf = dir.file(QStringLiteral("lista.pdf"));
    EXPECT_EQ(pdfPageCount(pdf), 2);
    // In the PDF the line prints without the CSV quotes, and the two-page count comes from the 75
    // rows.
    EXPECT_TRUE(pdfText(pdf).simplified().contains(QStringLiteral("7 PADARIA DO ZÉ LTDA;ME")));
}

// Each "dados" run prints every field as "name;value", one per line, after any change.
TEST(EmpresaVerbs, EventFields)
{
    TempFolder dir;
    CliResult r = runCli(
        dir.path(), {QStringLiteral("dados"), QStringLiteral("Titulo"), QStringLiteral("Bingo da Festa")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Titulo;Bingo da Festa\nPromotor;\n")));
    // The field name matches without regard to case, and 1500 is shown as "1.500,00", with a dot
    // for thousands and a comma before the cents.
    r = runCli(dir.path(), {QStringLiteral("dados"), QStringLiteral("valor"), QStringLiteral("1500")});
    EXPECT_TRUE(r.out.contains(QStringLiteral("\nValor;1.500,00\n")));
    r = runCli(dir.path(), {QStringLiteral("dados"), QStringLiteral("Data"), QStringLiteral("amanhã")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, QStringLiteral("'amanhã' não é uma data válida.\n"));
    // A field name the tool does not know is refused with status 1.
    r = runCli(dir.path(), {QStringLiteral("dados"), QStringLiteral("Curinga"), QStringLiteral("x")});
    EXPECT_EQ(r.status, 1);
    r = runCli(dir.path(), {QStringLiteral("dados")});
    // With no arguments only the list prints: eight fields, each ending with a newline. The title
    // set in the first run is still there.
    EXPECT_EQ(r.out.count(QLatin1Char('\n')), 8);
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("Titulo;Bingo da Festa\n")));
}

// The company cards into a PDF, two a page, and with --csv the print shop's file of the range.
TEST(EmpresaVerbs, EmiteWritesTheCompanyCardsAndTheFile)
{
    TempFolder dir;
    // Stone 14 gets a sponsor, so it shows on card 1 (whose first number is 14, per the comment
    // below). Valor is set to 0 to check the empty caption.
    ASSERT_EQ(runCli(dir.path(), {QStringLiteral("empresa"), QStringLiteral("14"), QStringLiteral("MERCADO"),
                                  QStringLiteral("BOM PRECO")})
                  .status,
              0);
    ASSERT_EQ(
        runCli(dir.path(), {QStringLiteral("dados"), QStringLiteral("Valor"), QStringLiteral("0")}).status,
        0);
    const CliResult r =
        runCli(dir.path(), {QStringLiteral("emite"), QStringLiteral("--modelo"),
                            QStringLiteral("Bingo Empresarial"), QStringLiteral("--inicial"),
                            QStringLiteral("1"), QStringLiteral("--quantidade"), QStringLiteral("3"),
                            QStringLiteral("--pdf"), QStringLiteral("be.pdf"), QStringLiteral("--csv")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString pdf = dir.file(QStringLiteral("be.pdf"));
    // Three cards at two a page make two pages.
    EXPECT_EQ(pdfPageCount(pdf), 2);
    const QString text = pdfText(pdf, 1, 1);
    EXPECT_TRUE(text.contains(QStringLiteral("BINGO EMPRESARIAL")));
    EXPECT_TRUE(text.contains(QStringLiteral("MERCADO"))); // card 1 starts with 14
    EXPECT_TRUE(text.contains(QStringLiteral("Cartela:")));
    EXPECT_TRUE(text.contains(QStringLiteral("00002")));
    // "Valor" 0 prints the caption with nothing after it, at the end of its line.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("Valor:\\n"))), 2) << text.toStdString();
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));
    QFile csv(dir.file(QStringLiteral("CARTGRAFBE.CSV")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file splits into five parts: a first line, one record per card for cards 1 to 3, and the
    // empty part after the last newline.
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].startsWith("00001;14;MERCADO;BOM PRECO;;05;"));
    // Records end in CRLF, so after the split each record keeps its trailing \r, and the card
    // number between asterisks comes just before it.
    EXPECT_EQ(lines[3].right(8), QByteArray("*00003*\r"));

    // Without --csv no file is written; a refused range says why.
    QFile::remove(dir.file(QStringLiteral("CARTGRAFBE.CSV")));
    CliResult again = runCli(
        dir.path(), {QStringLiteral("emite"), QStringLiteral("--modelo"), QStringLiteral("Bingo Empresarial"),
                     QStringLiteral("--inicial"), QStringLiteral("4"), QStringLiteral("--quantidade"),
                     QStringLiteral("1"), QStringLiteral("--pdf"), QStringLiteral("um.pdf")});
    ASSERT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_EQ(pdfPageCount(dir.file(QStringLiteral("um.pdf"))), 1);
    EXPECT_FALSE(dir.exists(QStringLiteral("CARTGRAFBE.CSV")));
    // Starting at 99999 with two cards passes the last card, so the run is refused and no PDF is
    // written.
    again = runCli(dir.path(),
                   {QStringLiteral("emite"), QStringLiteral("--modelo"), QStringLiteral("Bingo Empresarial"),
                    QStringLiteral("--inicial"), QStringLiteral("99999"), QStringLiteral("--quantidade"),
                    QStringLiteral("2"), QStringLiteral("--pdf"), QStringLiteral("x.pdf")});
    EXPECT_EQ(again.status, 1);
    EXPECT_FALSE(dir.exists(QStringLiteral("x.pdf")));
}

// "2 primeiras linhas": two cards a page, each with the sponsors' logos in its first two rows
// only; the full card shows them in all five.
TEST(EmpresaVerbs, TwoRowLogoCardsShowLogosInTheirFirstTwoRowsOnly)
{
    // The logos test renders page 1 and reads single pixels. It needs a solid colour that no other
    // print on the page uses.
    TempFolder dir;
    // A solid blue 50 by 45 image is saved in PNG format under each logo name from logo1.jpg to
    // logo75.jpg, one per stone.
    QImage logo(50, 45, QImage::Format_RGB32);
    logo.fill(QColor(0, 0, 160));
    for (int b = 1; b <= 75; ++b)
        ASSERT_TRUE(logo.save(dir.file(QStringLiteral("logo%1.jpg").arg(b)), "PNG"));
    // The centre of the logo box of a cell (column 0..4, row 0..4) on the page at 96 dpi: the
    // form is laid out at 60 %, the board 12 units in, cells 79 wide, rows of 88 under 22.
    const auto inked = [](const QImage& page, int column, int row, double cardTop) {
        const int x = int((12 + column * 79 + 39.5) / 0.6),
                  y = int(cardTop + (120 + 22 + row * 88 + 16 + 36) / 0.6);
        return QColor(page.pixel(x, y)).blue() > 120 && QColor(page.pixel(x, y)).red() < 60;
    };
    for (bool primeiras : {true, false}) {
        QStringList args{QStringLiteral("emite"),
                         QStringLiteral("--modelo"),
                         QStringLiteral("Bingo Empresarial com Logomarca"),
                         QStringLiteral("--inicial"),
                         QStringLiteral("1"),
                         QStringLiteral("--quantidade"),
                         QStringLiteral("2"),
                         QStringLiteral("--pdf"),
                         QStringLiteral("logos.pdf")};
        // --primeiras picks the two-row form, and without it the full card is printed.
        if (primeiras) args << QStringLiteral("--primeiras");
        const CliResult r = runCli(dir.path(), args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString pdf = dir.file(QStringLiteral("logos.pdf"));
        // Two-row cards fit two on one page, while full cards take a page each.
        ASSERT_EQ(pdfPageCount(pdf), primeiras ? 1 : 2);
        const QImage page = pdfPage(pdf, 1, 96, dir.path());
        ASSERT_FALSE(page.isNull());
        // Half a sheet holds the letters and two rows: the rows below are not printed at all
        // (the next card begins where the third row would).
        const int rows = primeiras ? 2 : 5;
        // With two-row cards the second card starts 334 layout units down, which is about 556.7
        // pixels. The full card is checked only from the top of page 1.
        for (double cardTop : primeiras ? QList<double>{0, 334 / 0.6} : QList<double>{0})
            for (int column = 0; column < 5; ++column)
                for (int row = 0; row < rows; ++row)
                    EXPECT_EQ(inked(page, column, row, cardTop), !(column == 2 && row == 2))
                        << (primeiras ? "two rows" : "full card") << " top " << cardTop << " column "
                        << column << " row " << row;
        // For two-row cards the third-row positions of the first card must show no logo, proving
        // that the rows past the second are not printed.
        if (primeiras) {
            // Where the first card's third row would print, the second card's blank top shows.
            for (int column = 0; column < 5; ++column)
                EXPECT_FALSE(inked(page, column, 2, 0)) << column;
        }
    }
}
