/*
 * Drives the "emite" verb through every printing model and every designer model, and checks the
 * PDFs it makes by page count, extracted text, decoded bar codes and word positions. The "barra"
 * verb is checked too. Each case runs the tool in a TempFolder, so no state passes between cases,
 * and after each run the folder must hold no Cartelas.cds. Refusals must end with status 1 and a
 * message, and leave no PDF. The designer-model tests also read and change the Variantes.cds
 * positions file with the sqlite3 tool. They then rerun the verb to check that the PDF follows the
 * stored layout, or that a write failure leaves the old file as it was.
 */
#include "support/PdfTools.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

using namespace testing_support;

// Every printing model goes to a PDF file with its pages and its texts.
TEST(EmiteVerb, EveryPrintingModelMakesItsPdf)
{
    // One row per run: the model name as given to --modelo, the first card, the quantity, any
    // extra options, the expected page count, and texts that must each appear somewhere in the
    // PDF.
    const struct {
        const char* model;
        const char* start;
        const char* quantity;
        QStringList extra;
        int pages;
        QStringList texts;
    } cases[] = {
        {"1 cartela com 1 a 3 quadros",
         "37",
         "2",
         {"--quadros", "1"},
         2,
         {"00037", "00038", "Cartela:", "Nome:__"}},
        {"1 cartela com 1 a 3 quadros",
         "1",
         "1",
         {"--quadros", "2"},
         1,
         {"1º prêmio", "2º prêmio", "Endereço:__"}},
        {"1 cartela com 1 a 3 quadros", "1", "3", {"--quadros", "9"}, 3, {"3º prêmio", "00003"}},
        {"1 cartela com 4 a 6 quadros em linha",
         "1",
         "2",
         {"--quadros", "5"},
         2,
         {"5º prêmio", "14 05 03 09 15 28 16 25 22 19 43 38", "00002"}},
        {"1 cartela com 10 a 12 quadros", "5", "1", {"--quadros", "12"}, 1, {"12º prêmio", "00005"}},
        {"4 cartelas grandes por folha", "5", "8", {}, 2, {"00005", "00012"}},
        {"4 cartelas pequenas por folha", "1", "4", {"--rodape"}, 1, {"00001-00004", "Fone____"}},
        {"6 cartelas por folha", "7", "12", {}, 2, {"00007", "00018"}},
        {"12 cartelas por folha", "13", "24", {"--rodape"}, 2, {"00013-00024", "00025-00036"}},
        {"Rifa - 5 cartelas por folha", "1", "10", {}, 2, {"00010", "Fone:__"}},
        {"Bingo Empresarial com Logomarca", "1", "2", {}, 2, {"Vendedor:__", "00002"}},
        {"Bingo Empresarial com Logomarca", "1", "2", {"--primeiras"}, 1, {"00001", "00002"}},
    };
    // A fresh folder per case, so one model's files cannot change the next model's output.
    for (const auto& c : cases) {
        TempFolder dir;
        QStringList args{
            QStringLiteral("emite"),     QStringLiteral("--modelo"), QString::fromUtf8(c.model),
            QStringLiteral("--inicial"), QLatin1String(c.start),     QStringLiteral("--quantidade"),
            QLatin1String(c.quantity),   QStringLiteral("--pdf"),    QStringLiteral("saida.pdf")};
        // Extra options such as --quadros, --rodape or --primeiras are added after --pdf. This
        // also checks that the option order does not matter.
        args << c.extra;
        const CliResult r = runCli(dir.path(), args);
        ASSERT_EQ(r.status, 0) << c.model << ": " << r.err.toStdString();
        const QString pdf = dir.file(QStringLiteral("saida.pdf"));
        EXPECT_EQ(pdfPageCount(pdf), c.pages) << c.model;
        // Both the PDF text and each expected text are simplified, so line breaks and repeated
        // spaces in the extraction do not break a match such as the row of numbers.
        const QString text = pdfText(pdf).simplified();
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(t.simplified())) << c.model << ": " << t.toStdString();
        // Printing must not leave a Cartelas.cds file in the program folder.
        EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds"))) << c.model;
    }
}

// Each case must end with status 1, print its Portuguese message on standard error and write no
// PDF. One folder serves every case because none of them may write anything.
TEST(EmiteVerb, RefusalsGoToStandardErrorWithStatusOne)
{
    TempFolder dir;
    // The verb's options without "emite" and --pdf, and a text the error output must contain.
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--modelo", "6 cartelas por folha", "--inicial", "8", "--quantidade", "6"},
         "A cartela inicial deve ser o inicio de multiplo de 6. Pode ser 7 por exemplo."},
        // The largest multiple that fits below the highest card.
        {{"--modelo", "6 cartelas por folha", "--inicial", "1", "--quantidade", "2147483647"},
         "A quantidade deve multiplo de 6. Pode ser 99996 por exemplo."},
        // Without the complement file there are no cards above 8999: no blank boards.
        {{"--modelo", "12 cartelas por folha", "--inicial", "9001", "--quantidade", "12"},
         "As cartelas 9001 a 9012 não existem: falta o arquivo de cartelas complementares."},
        {{"--modelo", "1 cartela com 1 a 9 quadros", "--quadros", "4", "--inicial", "8999", "--quantidade",
          "2"},
         "A cartela 9000 não existe: falta o arquivo de cartelas complementares."},
        {{"--modelo", "Bingo Empresarial", "--inicial", "8990", "--quantidade", "20"},
         "As cartelas 9000 a 9009 não existem: falta o arquivo de cartelas complementares."},
        {{"--modelo", "1 cartela com 1 a 3 quadros", "--inicial", "99999", "--quantidade", "2"},
         "As cartelas vão de 1 a 99999. Não é possível emitir da cartela 99999 até a cartela 100000."},
    };
    // Every case gets the same "--pdf x.pdf" tail, so the check after the run looks for one file
    // name.
    for (const auto& c : cases) {
        const CliResult r =
            runCli(dir.path(), QStringList{QStringLiteral("emite")} + c.args +
                                   QStringList{QStringLiteral("--pdf"), QStringLiteral("x.pdf")});
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(dir.exists(QStringLiteral("x.pdf")));
    }
}

// A ten-digit code makes a 99 by 50 pixel image. A code with a letter in it is refused with status
// 1, and no image is written.
TEST(BarraVerb, WritesThePictureOrRefusesNonDigits)
{
    TempFolder dir;
    CliResult r = runCli(dir.path(), {QStringLiteral("barra"), QStringLiteral("0001300024"),
                                      QStringLiteral("--png"), QStringLiteral("b.png")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(dir.file(QStringLiteral("b.png"))).size(), QSize(99, 50));
    r = runCli(dir.path(), {QStringLiteral("barra"), QStringLiteral("12x4"), QStringLiteral("--png"),
                            QStringLiteral("c.png")});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(dir.exists(QStringLiteral("c.png")));
}

// Lines past the fourth, fifth or sixth move below the card band and are not printed.
TEST(EmiteVerb, InLineModelPrintsAsManyLinesAsAsked)
{
    // For 4, 5 and 6 lines, the prize captions up to the asked count must be present and the ones
    // above it absent. The row of numbers checked below must appear exactly n times, once per
    // printed line.
    for (int n : {4, 5, 6}) {
        TempFolder dir;
        const CliResult r = runCli(dir.path(), {QStringLiteral("emite"), QStringLiteral("--modelo"),
                                                QStringLiteral("1 cartela com 4 a 6 quadros em linha"),
                                                QStringLiteral("--inicial"), QStringLiteral("1"),
                                                QStringLiteral("--quantidade"), QStringLiteral("1"),
                                                QStringLiteral("--quadros"), QString::number(n),
                                                QStringLiteral("--pdf"), QStringLiteral("l.pdf")});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QString text = pdfText(dir.file(QStringLiteral("l.pdf")));
        for (int j = 1; j <= 6; ++j)
            EXPECT_EQ(text.contains(QStringLiteral("%1º prêmio").arg(j)), j <= n)
                << n << " lines, line " << j;
        EXPECT_EQ(text.simplified().count(QStringLiteral("14 05 03 09 15 28")), n);
    }
}

namespace
{
// Left edges (points) of the words equal to `word` on the top-most line where it occurs on page 1.
QList<double> topLineLefts(const QString& pdf, const QString& word)
{
    // pdftotext with -bbox on page 1 writes an XHTML list of words with their boxes to standard
    // output. The regex captures xMin, yMin and the word text.
    const QString html = runTool(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                  QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    std::map<int, QList<double>> byLine;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // Only words exactly equal to `word` count. They are grouped by their rounded top edge, so
        // each key stands for one line of text.
        if (m.captured(3) == word) byLine[qRound(m.captured(2).toDouble())] << m.captured(1).toDouble();
    }
    // An empty list when the word is not on page 1, so the caller's size assertion fails instead
    // of reading an empty map.
    if (byLine.empty()) return {};
    // std::map keeps its keys in order, so begin() is the smallest top edge, the top-most line.
    // Sorting the edges makes index 0 the left-most occurrence.
    QList<double> lefts = byLine.begin()->second;
    std::sort(lefts.begin(), lefts.end());
    return lefts;
}
} // namespace

// The designer models print with the layout of their positions file, as "Emite" in the designer
// followed by its closing.
TEST(EmiteVerb, NineBoardsPrintWithTheStoredLayout)
{
    // The same arguments run twice, before and after the positions file is changed, and both runs
    // write F.pdf.
    TempFolder dir;
    const QStringList args{QStringLiteral("emite"),
                           QStringLiteral("--modelo"),
                           QStringLiteral("1 cartela com 1 a 9 quadros"),
                           QStringLiteral("--quadros"),
                           QStringLiteral("9"),
                           QStringLiteral("--inicial"),
                           QStringLiteral("1"),
                           QStringLiteral("--quantidade"),
                           QStringLiteral("2"),
                           QStringLiteral("--pdf"),
                           QStringLiteral("F.pdf")};
    CliResult r = runCli(dir.path(), args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QString pdf = dir.file(QStringLiteral("F.pdf"));
    ASSERT_EQ(pdfPageCount(pdf), 2);
    // Page p shows card p as "0000p". Its bar code, decoded from a 300 dpi render, carries the
    // same digits with one more leading zero, for example "000001" for card 1.
    for (int page = 1; page <= 2; ++page) {
        const QString digits = QStringLiteral("0000%1").arg(page);
        EXPECT_TRUE(pdfText(pdf, page, page).contains(digits)) << page;
        EXPECT_EQ(decodeBarcodes(pdfPage(pdf, page, 300, dir.path()), dir.path()),
                  QStringList{QStringLiteral("0") + digits})
            << page;
    }
    // Card 1's first number, in the three boards of the top row.
    EXPECT_TRUE(pdfText(pdf, 1, 1).contains(QStringLiteral("14 28 43 46 72")));
    EXPECT_TRUE(pdfText(pdf, 2, 2).contains(QStringLiteral("03 20 32 47 70")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));
    // The first run writes its layout to Variantes.cds. The edit below depends on this file.
    ASSERT_TRUE(dir.exists(QStringLiteral("Variantes.cds")));
    const QList<double> before = topLineLefts(pdf, QStringLiteral("14"));
    // Three occurrences, one per board of the top row, ordered left to right.
    ASSERT_EQ(before.size(), 3);

    // Board 2 moved 10 designer units to the right in the file prints 20 layout units (15 points)
    // further right; its neighbours stay.
    runTool(QStringLiteral("sqlite3"), {dir.file(QStringLiteral("Variantes.cds")),
                                        QStringLiteral("update registros set Q2Left = Q2Left + 10")});
    r = runCli(dir.path(), args);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QList<double> after = topLineLefts(pdf, QStringLiteral("14"));
    ASSERT_EQ(after.size(), 3);
    EXPECT_NEAR(after[0], before[0], 0.01);
    // Only the middle occurrence moves, by the 15 points the test comment gives, within 0.01
    // points. The first and third must stay put.
    EXPECT_NEAR(after[1] - before[1], 15.0, 0.01);
    EXPECT_NEAR(after[2], before[2], 0.01);
}

// Every designer model makes its PDF at the default layout, with a bar code that scans on every
// card-number block.
TEST(EmiteVerb, EveryDesignerModelMakesItsPdf)
{
    // One row per designer model: its name exactly as written, the --quadros value, the quantity,
    // the expected page count, and the bar codes decoded from page 1.
    const struct {
        const char* model;
        const char* boards;
        const char* quantity;
        int pages;
        QStringList codesOnPage1;
    } cases[] = {
        {"1 cartela com 1 a 9 quadros em 1/2 folha", "9", "3", 2, {"000001", "000002"}},
        {"1 cartela com 1 a 6 quadros ", "4", "2", 2, {"000001"}},
        {"1 cartela com 1 a 2 quadros em 1/3 de folha", "2", "4", 2, {"000001", "000002", "000003"}},
        {"1 cartela com as 24 dezenas alocáveis", "1", "2", 2, {"000001"}},
    };
    for (const auto& c : cases) {
        TempFolder dir;
        const CliResult r = runCli(
            dir.path(), {QStringLiteral("emite"), QStringLiteral("--modelo"), QString::fromUtf8(c.model),
                         QStringLiteral("--quadros"), QLatin1String(c.boards), QStringLiteral("--inicial"),
                         QStringLiteral("1"), QStringLiteral("--quantidade"), QLatin1String(c.quantity),
                         QStringLiteral("--pdf"), QStringLiteral("m.pdf")});
        ASSERT_EQ(r.status, 0) << c.model << r.err.toStdString();
        const QString pdf = dir.file(QStringLiteral("m.pdf"));
        EXPECT_EQ(pdfPageCount(pdf), c.pages) << c.model;
        // The decoded codes are sorted before the comparison, so the order in which they were
        // found on the page does not matter.
        QStringList codes = decodeBarcodes(pdfPage(pdf, 1, 300, dir.path()), dir.path());
        codes.sort();
        EXPECT_EQ(codes, c.codesOnPage1) << c.model;
        EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds"))) << c.model;
    }
}

// A positions file that cannot be written (a full disk) is told, with its name, the tool ends
// with status 1, and the layout written before stays as it was.
TEST(EmiteVerb, UnwritablePositionsFileIsAFailure)
{
    // A first normal run creates Variantes.cds. Its bytes are kept so the failed run can be
    // checked against them.
    TempFolder dir;
    const QStringList args{QStringLiteral("emite"),
                           QStringLiteral("--modelo"),
                           QStringLiteral("1 cartela com 1 a 9 quadros"),
                           QStringLiteral("--inicial"),
                           QStringLiteral("1"),
                           QStringLiteral("--quantidade"),
                           QStringLiteral("1"),
                           QStringLiteral("--pdf"),
                           QStringLiteral("x.pdf")};
    ASSERT_EQ(runCli(dir.path(), args).status, 0);
    QFile positions(dir.file(QStringLiteral("Variantes.cds")));
    ASSERT_TRUE(positions.open(QIODevice::ReadOnly));
    const QByteArray before = positions.readAll();
    // The file is closed before the second run and opened again afterwards, so the comparison
    // reads what is on disk after the failure.
    positions.close();
    // The preloaded library and the variable naming Variantes.cds make writes to that file fail as
    // on a full disk. The message must start with the file name.
    const CliResult r = runCli(
        dir.path(), args, {},
        {{"LD_PRELOAD", TOMBOLARIA_DISCO_CHEIO_SO}, {"TOMBOLARIA_TESTE_DISCO_CHEIO", "Variantes.cds"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Não foi possível criar o arquivo Variantes.cds.")))
        << r.err.toStdString();
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));
    ASSERT_TRUE(positions.open(QIODevice::ReadOnly));
    EXPECT_EQ(positions.readAll(), before);
}
