#include "ValiTestSupport.h"
#include "ZipMaker.h"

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

    vali_test::writeComplement(folder.path(), 12345, 12345); // card 12345 of the spreadsheet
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

// Hostile spreadsheets: a 46-byte zip whose end record points far outside it, a workbook whose
// cell nests elements deeper than any spreadsheet, a CSV with a NUL byte inside a card number.
// Each is refused with the reader's reason in Portuguese, and no card is validated.
TEST(ValidationCli, ImportaRefusesHostileSpreadsheets)
{
    TempFolder folder;
    // Element names in no order, so that the archive does not look like a compression bomb.
    QByteArray opening, closing;
    std::vector<QByteArray> names;
    quint32 seed = 7;
    for (int i = 0; i < 100000; ++i) {
        seed = seed * 1103515245u + 12345u;
        names.push_back("e" + QByteArray::number(seed >> 12, 36));
        opening += "<" + names.back() + ">";
    }
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        closing += "</" + *it + ">";
    const QByteArray deepSheet =
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>12</t>)" + opening + closing +
        R"(</is></c><c r="B1" t="inlineStr"><is><t>S</t></is></c></row></sheetData></worksheet>)";
    vali_test::makeZip(folder.file("funda.xlsx"), vali_test::workbookParts(deepSheet));
    vali_test::writeBytes(folder.file("nul.csv"), QByteArray("12\0"
                                                             "34;S\r\n",
                                                             9));
    const std::pair<QString, QString> cases[] = {
        {fixture("zip46.xlsx"), "Registro por planilha: Não foi possível ler a planilha zip46.xlsx: arquivo "
                                "compactado danificado.\n"},
        {folder.file("funda.xlsx"),
         "Registro por planilha: Não foi possível ler a planilha funda.xlsx: a planilha "
         "tem elementos aninhados demais.\n"},
        {folder.file("nul.csv"), "Erro: '12?34' não é um valor inteiro válido.\n"},
    };
    for (const auto& [path, message] : cases) {
        SCOPED_TRACE(path.toStdString());
        const auto r = runCli(folder.path(), {"importa", path});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, message);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(runCli(folder.path(), {"validadas"}).out, "");
    }
}

// Storing the cards' numbers in the set after writing VALIDADAS.CSV fails: the operator is told
// and the tool ends with status 1.
TEST(ValidationCli, ExportaValidadasSaysWhenTheNumbersCouldNotBeStored)
{
    TempFolder folder;
    vali_test::writeComplement(folder.path(), 12345, 12345);
    ASSERT_EQ(runCli(folder.path(), {"importa", fixture("vendas.xlsx")}).status, 0);
    {
        // Every change of a record fails, as on a full disk.
        auto f = store::WorkFile::open(folder.file("Validadas.cds"));
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->exec("CREATE TRIGGER cheio BEFORE UPDATE ON registros BEGIN SELECT RAISE(ABORT, "
                            "'database or disk is full'); END"));
    }
    const auto r = runCli(folder.path(), {"exporta-validadas"});
    EXPECT_EQ(r.status, 1);
    // The trigger's refusal has no reason of its own: the engine's text follows in parentheses.
    EXPECT_EQ(r.err,
              "Erro: Não foi possível gravar o arquivo Validadas.cds. Falha ao gravar ou ler o arquivo "
              "(database or disk is full).\n");
    EXPECT_EQ(r.out, "VALIDADAS.CSV: 5 cartelas\n"); // the file itself was written
    EXPECT_TRUE(folder.exists("VALIDADAS.CSV"));
}
