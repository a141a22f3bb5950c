#include "ValiTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <csignal>

using testing_support::runCli;
using testing_support::TempFolder;

namespace
{

QString fixture(const char* name)
{
    return QStringLiteral(TOMBOLARIA_FIXTURES "/validation/") + name;
}

} // namespace

TEST(ValidationCli, ValidaPrintsTheCountersAndAsksOnlyWithSim)
{
    TempFolder folder;
    auto r = runCli(folder.path(), {"valida", "30-47"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Cartelas validadas: 18\nÚltima validada: 47\n");

    r = runCli(folder.path(), {"valida", "35"});
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.err.contains("Cartela já validada. Exclui da validação?"));
    EXPECT_EQ(r.out, "Cartelas validadas: 18\nÚltima validada: 0\n");
    r = runCli(folder.path(), {"valida", "35", "--sim"});
    EXPECT_EQ(r.out, "Cartelas validadas: 17\nÚltima validada: 0\n");

    r = runCli(folder.path(), {"valida", "0899009010"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Cartela não encontrada"));
    EXPECT_TRUE(r.out.startsWith("Cartelas validadas: 27\n"));

    r = runCli(folder.path(), {"valida", "abc"});
    EXPECT_NE(r.status, 0);

    r = runCli(folder.path(), {"validadas"});
    EXPECT_EQ(r.status, 0);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 27);
    EXPECT_EQ(lines.first(), "30;;");
    EXPECT_EQ(lines.last(), "8999;;");
}

TEST(ValidationCli, LotImportExportAndZero)
{
    TempFolder folder;
    runCli(folder.path(), {"valida", "50"});
    auto r = runCli(folder.path(), {"lote", "7", "120", "121", "50", "9500"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "120;7;1\n121;7;2\nCartelas validadas: 3\n");
    EXPECT_TRUE(r.err.contains("Cartela já validada no lote Indefinido lançamento Indefinido."));
    EXPECT_TRUE(r.err.contains("Cartela não encontrada"));

    r = runCli(folder.path(), {"importa", fixture("vendas.xlsx")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "101\n103\n12345\n104\n105\n5 validações realizadas.\n");

    r = runCli(folder.path(), {"exporta-validadas", "--ordem", "lote"});
    EXPECT_EQ(r.status, 0);
    QFile csv(folder.file("VALIDADAS.CSV"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = csv.readAll().split('\n');
    ASSERT_EQ(rows.size(), 10); // header, 8 cards, nothing after the last CR LF
    EXPECT_TRUE(rows[1].startsWith("50;;;"));
    EXPECT_TRUE(rows[2].startsWith("120;7;1;"));
    EXPECT_TRUE(rows[4].startsWith("101;8888;0;"));

    r = runCli(folder.path(), {"zera"});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, "Cartelas validadas: 8\n");
    r = runCli(folder.path(), {"zera", "--sim"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Cartelas validadas: 0\n");
}

TEST(ValidationCli, ImportaValidationFileLogsEachLine)
{
    TempFolder folder;
    {
        auto f = store::WorkFile::create(
            folder.file("Vali12.cds"),
            {store::integerField("Ctl"), store::integerField("Lote"), store::integerField("Lan")});
        ASSERT_TRUE(f);
        f->insert({40, 1, 1});
        f->insert({41, QVariant(), 2});
    }
    runCli(folder.path(), {"valida", "41"});
    const auto r = runCli(folder.path(), {"importa", folder.file("Vali12.cds")});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "Arquivo: " + folder.file("Vali12.cds") +
                         " Cartelas a importar: 2\n"
                         "Catela 41 já validada. Lote:0 Lan:0\nOPERAÇÃO CONCLUIDA.\nCartalas inseridas "
                         "=1\nCartalas repetidas =1\n");
}

// A range validation that returned is on disk: killing the program afterwards, even in the middle
// of the next entry, loses none of its cards, and the next entry is kept whole or not at all.
TEST(ValidationCli, KilledProgramKeepsEveryFinishedEntry)
{
    TempFolder folder;
    vali_test::writeComplement(folder.path(), 9000, 99999);
    auto r = runCli(folder.path(), {"valida", "1-500"});
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.out, "Cartelas validadas: 500\nÚltima validada: 500\n");

    QProcess p;
    p.setProgram(QStringLiteral(TOMBOLARIA_CLI));
    p.setArguments({"--pasta", folder.path(), "valida", "501-99999"});
    p.start();
    ASSERT_TRUE(p.waitForStarted());
    // Kill it as soon as its transaction has begun writing (or when it ends, whichever first).
    const QString journal = folder.file("Validadas.cds-journal");
    while (!p.waitForFinished(1) && QFileInfo(journal).size() == 0) {
    }
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished();

    auto table = validation::TableVali::open(folder.path());
    ASSERT_TRUE(table);
    const qint64 n = table->count();
    EXPECT_TRUE(n == 500 || n == 99999) << n;
    for (int card : {1, 250, 500})
        EXPECT_TRUE(table->contains(card));
    store::Statement check(table->file(), "PRAGMA integrity_check");
    ASSERT_TRUE(check.step());
    EXPECT_EQ(check.textValue(0), "ok");
}
