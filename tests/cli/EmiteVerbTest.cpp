#include "support/PdfTools.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace testing_support;

// Every printing model goes to a PDF file with its pages and its texts.
TEST(EmiteVerb, EveryPrintingModelMakesItsPdf)
{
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
    for (const auto& c : cases) {
        TempFolder dir;
        QStringList args{
            QStringLiteral("emite"),     QStringLiteral("--modelo"), QString::fromUtf8(c.model),
            QStringLiteral("--inicial"), QLatin1String(c.start),     QStringLiteral("--quantidade"),
            QLatin1String(c.quantity),   QStringLiteral("--pdf"),    QStringLiteral("saida.pdf")};
        args << c.extra;
        const CliResult r = runCli(dir.path(), args);
        ASSERT_EQ(r.status, 0) << c.model << ": " << r.err.toStdString();
        const QString pdf = dir.file(QStringLiteral("saida.pdf"));
        EXPECT_EQ(pdfPageCount(pdf), c.pages) << c.model;
        const QString text = pdfText(pdf).simplified();
        for (const QString& t : c.texts)
            EXPECT_TRUE(text.contains(t.simplified())) << c.model << ": " << t.toStdString();
        EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds"))) << c.model;
    }
}

TEST(EmiteVerb, RefusalsGoToStandardErrorWithStatusOne)
{
    TempFolder dir;
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--modelo", "6 cartelas por folha", "--inicial", "8", "--quantidade", "6"},
         "A cartela inicial deve ser o inicio de multiplo de 6. Pode ser 7 por exemplo."},
        {{"--modelo", "6 cartelas por folha", "--inicial", "1", "--quantidade", "2147483647"},
         "A quantidade deve multiplo de 6. Pode ser 2147483646 por exemplo."},
        {{"--modelo", "1 cartela com 1 a 3 quadros", "--inicial", "99999", "--quantidade", "2"},
         "As cartelas vão de 1 a 99999. Não é possível emitir da cartela 99999 até a cartela 100000."},
        {{"--modelo", "1 cartela com 1 a 9 quadros", "--inicial", "1", "--quantidade", "2"},
         "O modelo \"1 cartela com 1 a 9 quadros\" é emitido pela sua janela no programa."},
    };
    for (const auto& c : cases) {
        const CliResult r =
            runCli(dir.path(), QStringList{QStringLiteral("emite")} + c.args +
                                   QStringList{QStringLiteral("--pdf"), QStringLiteral("x.pdf")});
        EXPECT_EQ(r.status, 1) << c.message;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_FALSE(dir.exists(QStringLiteral("x.pdf")));
    }
}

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
