/*
 * Tests for importing another machine's validation file (checkImportFile, then mergeImportFile)
 * and for importing spreadsheets (importSpreadsheet). writeValiFile builds validation files with
 * raw SQL, so fields can hold texts, NULLs or bytes that a well-formed file would not. checkShown,
 * mergeShown and importShown route each outcome's messages into the scripted dialogs, which the
 * tests then read. Each test checks counts, log lines, message texts and captions, and the card
 * numbers left on disk.
 */
#include "ValiTestSupport.h"
#include "ZipMaker.h"
#include "support/Relay.h"
#include "validation/SpreadsheetImport.h"
#include "validation/ValiImport.h"

using namespace validation;
using vali_test::ValiTest;

namespace
{

// A validation file of an auxiliary machine; values are SQL literals so that texts and empty
// values can be stored in any field.
void writeValiFile(const QString& path, const QStringList& rowsSql,
                   const QString& fields = "ctl INTEGER, LOTE INTEGER, lan INTEGER, Obs TEXT(10)")
{
    // Removing the file first lets create() start from an empty file even if an earlier case left
    // one at the same path.
    QFile::remove(path);
    // create() is given a placeholder field only. The registros table is then dropped and
    // recreated with the caller's field list, so a test can choose the field names and types.
    auto f = store::WorkFile::create(path, {store::integerField("tmp")});
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->exec("DROP TABLE registros"));
    ASSERT_TRUE(f->exec("CREATE TABLE registros (" + fields + ")"));
    for (const QString& r : rowsSql)
        ASSERT_TRUE(f->exec("INSERT INTO registros VALUES (" + r + ")"));
}

// The operations as a window runs them: their messages shown in the (scripted) message boxes.
qint64 checkShown(const QString& path)
{
    // checkImportFile reports through told and returns the number of records to import, or -1 when
    // it refuses the file, as RefusedFiles expects.
    app::Outcome told;
    const qint64 n = checkImportFile(path, told);
    testing_support::shown(told);
    return n;
}
// Arguments are forwarded unchanged, so a test may pass or omit the progress and line callbacks.
template <class... A> MergeResult mergeShown(A&&... a)
{
    return testing_support::shown(mergeImportFile(std::forward<A>(a)...));
}
template <class... A> SpreadsheetOutcome importShown(A&&... a)
{
    return testing_support::shown(importSpreadsheet(std::forward<A>(a)...));
}

} // namespace

class ImportTest : public ValiTest
{
};

TEST_F(ImportTest, MergesAFileAndReportsRepeatsTheSecondTime)
{
    vali_test::writeComplement(folder.path(), 9500, 9500);
    cards.loadComplement(folder.path());
    const QString path = folder.file("Vali07.cds");
    // 123456 is outside 1 to 99999. 'x' is not a number, and 9500 exists only because of the
    // complement loaded above.
    writeValiFile(path, {"500, 3, 1, 'a'", "501, NULL, NULL, 'b'", "123456, 1, 1, 'c'", "502, 'x', 2, 'd'",
                         "9500, 3, 2, 'e'"});
    // Card 9 is validated already but is not in the file. It takes part in neither count, and it
    // is the fifth card on disk at the end.
    ASSERT_TRUE(table->insert(9, 1, 5));
    EXPECT_EQ(checkShown(path), 5);
    EXPECT_TRUE(services.dialogs->messages.empty());

    std::vector<int> progress;
    QStringList streamed;
    const MergeResult first = mergeShown(
        *table, cards, path, [&](int p) { progress.push_back(p); }, [&](const QString& l) { streamed << l; });
    EXPECT_TRUE(first.done);
    // 500, 501, 502 and 9500 are inserted; 123456 is left out.
    EXPECT_EQ(first.inserted, 4);
    EXPECT_EQ(first.repeated, 0);
    EXPECT_EQ(first.log.mid(first.log.size() - 3),
              (QStringList{"OPERAÇÃO CONCLUIDA.", "Cartalas inseridas =4", "Cartalas repetidas =0"}));
    EXPECT_EQ(streamed, first.log);
    EXPECT_EQ(first.log.size(), 4); // one line says card 123456 was left out
    EXPECT_TRUE(first.log[0].contains("123456"));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The four records imported out of five give 4 × 100 / 5 = 80.
    EXPECT_EQ(progress.back(), 80); // 4 of 5 records handled

    // Empty or non-numeric lot and launch are stored as 0; the numbers stay empty.
    struct Want {
        int n, lote, lan;
    };
    for (const Want& w : {Want{500, 3, 1}, Want{501, 0, 0}, Want{502, 0, 2}, Want{9500, 3, 2}}) {
        const auto r = table->find(w.n);
        ASSERT_TRUE(r) << w.n;
        EXPECT_EQ(r->lote, w.lote);
        EXPECT_EQ(r->lan, w.lan);
        EXPECT_TRUE(r->numbers.isEmpty());
    }
    EXPECT_EQ(numbersOnDisk().size(), 5u);

    // The same file again: the four cards imported the first time now count as repeats, and 123456
    // is still left out. Nothing is added, so the table keeps its 5 cards.
    const MergeResult second = mergeShown(*table, cards, path);
    EXPECT_EQ(second.inserted, 0);
    EXPECT_EQ(second.repeated, 4);
    EXPECT_TRUE(second.log.contains("Catela 500 já validada. Lote:3 Lan:1"));
    EXPECT_TRUE(second.log.contains("Catela 501 já validada. Lote:0 Lan:0"));
    EXPECT_EQ(second.log.last(), "Cartalas repetidas =4");
    EXPECT_EQ(table->count(), 5);
}

TEST_F(ImportTest, CardsTheTableDoesNotHoldAreRefusedAndCountedApart)
{
    // Without the complement file only the built-in cards exist: 30000 and 9001 are no cards,
    // as direct validation says of them.
    const QString path = folder.file("Vali09.cds");
    // 500 and 501 are built-in cards. 30000 and 9001 are above 8999, so they are refused and
    // listed before the summary.
    writeValiFile(path, {"500, 1, 1, ''", "30000, 1, 2, ''", "9001, 1, 3, ''", "501, 1, 4, ''"});
    const MergeResult r = mergeShown(*table, cards, path);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.inserted, 2);
    EXPECT_EQ(r.repeated, 0);
    EXPECT_EQ(r.notFound, 2);
    EXPECT_EQ(r.log,
              (QStringList{"Cartela 30000 não encontrada: não foi validada.",
                           "Cartela 9001 não encontrada: não foi validada.", "OPERAÇÃO CONCLUIDA.",
                           "Cartalas inseridas =2", "Cartalas repetidas =0", "Cartelas não encontradas =2",
                           "Cartelas acima de 8999 existem somente com o arquivo de cartelas "
                           "complementares (compl91nb.cds) na pasta do programa."}));
    EXPECT_EQ(numbersOnDisk(), (std::vector<int>{500, 501}));

    // With a complement file that holds 30000 but not 9001.
    vali_test::writeComplement(folder.path(), 30000, 30000);
    cards.loadComplement(folder.path());
    // On the second run 500 and 501 are repeats, 30000 now exists and is inserted, and 9001 is
    // still not found.
    const MergeResult again = mergeShown(*table, cards, path);
    EXPECT_EQ(again.inserted, 1);
    EXPECT_EQ(again.repeated, 2);
    EXPECT_EQ(again.notFound, 1);
    EXPECT_EQ(again.log.last(), "Cartelas não encontradas =1");
    EXPECT_EQ(numbersOnDisk(), (std::vector<int>{500, 501, 30000}));
}

TEST_F(ImportTest, CardsThatAreNotIntegersAreLoggedAsSuch)
{
    // "12\0" "34" would read as 12 to a conversion that stops at the NUL.
    const QString path = folder.file("Vali08.cds");
    // The first column holds an integer, a text, a real, a text with a NUL byte inside and an
    // out-of-range number. The last row has a valid card but lot and launch texts that are not
    // numbers. Only cards 5 and 6 are valid.
    writeValiFile(path, {"5, 1, 1, ''", "'abc', 1, 2, ''", "15.5, 1, 3, ''",
                         "CAST(X'3132003334' AS TEXT), 1, 4, ''", "123456, 1, 5, ''",
                         "6, CAST(X'3700' AS TEXT), CAST(X'320033' AS TEXT), ''"});
    // The check counts all six records, because the invalid cards come after a first Ctl that is
    // an integer.
    ASSERT_EQ(checkShown(path), 6);
    const MergeResult r = mergeShown(*table, cards, path);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.inserted, 2);
    // The refusals are logged in file order. The NUL byte is shown as '?'.
    EXPECT_EQ(r.log.mid(0, 4), (QStringList{"Cartela abc ignorada: não é um valor inteiro válido.",
                                            "Cartela 15.5 ignorada: não é um valor inteiro válido.",
                                            "Cartela 12?34 ignorada: não é um valor inteiro válido.",
                                            "Cartela 123456 ignorada: fora da faixa de 1 a 99999."}));
    EXPECT_EQ(numbersOnDisk(), (std::vector<int>{5, 6}));
    EXPECT_EQ(table->find(6)->lote, 0); // a lot or launch that is not a number is stored as 0
    EXPECT_EQ(table->find(6)->lan, 0);
}

TEST_F(ImportTest, RefusedFiles)
{
    // Vali01 has no records and Vali02's first Ctl is a text. Vali03 has no Ctl field, Vali04 is
    // plain text and Vali05 is empty.
    writeValiFile(folder.file("Vali01.cds"), {});
    writeValiFile(folder.file("Vali02.cds"), {"'abc', 1, 1, ''", "5, 1, 1, ''"});
    writeValiFile(folder.file("Vali03.cds"), {"5, 1"}, "Cartela INTEGER, Lote INTEGER");
    vali_test::writeBytes(folder.file("Vali04.cds"), "isto não é um arquivo de validação");
    vali_test::writeBytes(folder.file("Vali05.cds"), QByteArray());
    const std::pair<QString, const char*> cases[] = {
        {folder.file("Vali99.cds"), "Caminho ou nome de arquivo não encontrado"},
        {QString(), "Caminho ou nome de arquivo não encontrado"},
        {folder.file("Vali01.cds"), "Arquivo de validação Inválido"}, // no records
        {folder.file("Vali02.cds"), "Arquivo de validação Inválido"}, // first Ctl not a number
        {folder.file("Vali03.cds"), "Arquivo de validação Inválido"}, // no Ctl
        {folder.file("Vali04.cds"), "Arquivo de validação Inválido"},
        {folder.file("Vali05.cds"), "Arquivo de validação Inválido"},
    };
    for (const auto& [path, text] : cases) {
        SCOPED_TRACE(path.toStdString());
        services.dialogs->clear();
        // Every refused file gives -1 and exactly one message under the same caption.
        EXPECT_EQ(checkShown(path), -1);
        ASSERT_EQ(services.dialogs->messages.size(), 1u);
        EXPECT_EQ(services.dialogs->messages[0].text, QString::fromUtf8(text));
        EXPECT_EQ(services.dialogs->messages[0].caption, "Verificação do arquivo a importar");
    }
    services.dialogs->clear();
    // Merging a missing file is not done. It shows the same not-found text once and validates
    // nothing.
    EXPECT_FALSE(mergeShown(*table, cards, folder.file("Vali99.cds")).done);
    EXPECT_EQ(services.dialogs->texts(), QStringList{"Caminho ou nome de arquivo não encontrado"});
    EXPECT_EQ(table->count(), 0);
}

class SpreadsheetTest : public ValiTest
{
};

TEST_F(SpreadsheetTest, MarkedRowsOfRealSpreadsheetsAreValidated)
{
    vali_test::writeComplement(folder.path(), 12345, 12345);
    cards.loadComplement(folder.path());
    // The xlsx and ods fixtures hold the same marks, so both must give the same result.
    for (const char* name : {"vendas.xlsx", "vendas.ods"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(table->clear());
        // Card 105 is marked in the sheet but already validated, so it is neither in validated nor
        // in the count of the message.
        ASSERT_TRUE(table->insert(105, 2, 3)); // validated already: skipped without a word
        services.dialogs->clear();
        std::vector<int> shown;
        const auto r = importShown(*table, cards, QStringLiteral(TOMBOLARIA_FIXTURES "/validation/") + name,
                                   [&](int n) { shown.push_back(n); });
        EXPECT_EQ(r.kind, SpreadsheetOutcome::Kind::Done);
        // The order follows the sheet rows, not the card numbers: 12345 comes before 104.
        const std::vector<int> expected{101, 103, 12345, 104};
        EXPECT_EQ(r.validated, expected);
        EXPECT_EQ(shown, expected);
        ASSERT_EQ(services.dialogs->messages.size(), 1u);
        EXPECT_EQ(services.dialogs->messages[0].text, "4 validações realizadas.");
        EXPECT_EQ(services.dialogs->messages[0].caption, "Validação concluída");
        EXPECT_FALSE(services.dialogs->messages[0].question);
        const auto rec = table->find(12345);
        ASSERT_TRUE(rec);
        // Cards from the sheet are stored with lot 8888 and launch 0. Card 105 keeps its earlier
        // lot 2.
        EXPECT_EQ(rec->lote, 8888);
        EXPECT_EQ(rec->lan, 0);
        EXPECT_EQ(table->find(105)->lote, 2);
        EXPECT_EQ(numbersOnDisk(), (std::vector<int>{101, 103, 104, 105, 12345}));
    }
}

TEST_F(SpreadsheetTest, CardsTheTableDoesNotHoldAreNotValidatedAndAreNamed)
{
    // The lowercase "s" still marks 9001 as sold, so it is counted as not found, while "N" leaves
    // 11 out. notFound lists the cards in file order.
    vali_test::writeBytes(folder.file("vendas.csv"), "30000;S\r\n10;S\r\n9001;s\r\n11;N\r\n");
    const auto r = importShown(*table, cards, folder.file("vendas.csv"));
    EXPECT_EQ(r.kind, SpreadsheetOutcome::Kind::Done);
    EXPECT_EQ(r.validated, std::vector<int>{10});
    EXPECT_EQ(r.notFound, (std::vector<int>{30000, 9001}));
    EXPECT_EQ(numbersOnDisk(), std::vector<int>{10});
    EXPECT_EQ(services.dialogs->texts(),
              QStringList{"1 validações realizadas.\n2 cartelas da planilha não existem e não foram "
                          "validadas: 30000, 9001. Cartelas acima de 8999 existem somente com o arquivo "
                          "de cartelas complementares (compl91nb.cds) na pasta do programa."});
}

TEST_F(SpreadsheetTest, ANonNumericCardEndsTheRunAndKeepsEarlierRows)
{
    const std::pair<QByteArray, std::pair<std::vector<int>, const char*>> cases[] = {
        {"10;S\r\nabc;s\r\n11;S\r\n", {{10}, "'abc' não é um valor inteiro válido."}},
        {"Cartela;Situação\r\n10;S\r\n", {{}, "'Carte' não é um valor inteiro válido."}},
        {"10;S\r\n;S\r\n", {{10}, "'' não é um valor inteiro válido."}},
        // A NUL byte inside the number: not card 12.
        {QByteArray("12\0"
                    "34;S\r\n",
                    9),
         {{}, "'12?34' não é um valor inteiro válido."}},
    };
    for (const auto& [csv, want] : cases) {
        SCOPED_TRACE(csv.toStdString());
        ASSERT_TRUE(table->clear());
        services.dialogs->clear();
        vali_test::writeBytes(folder.file("p.csv"), csv);
        const auto r = importShown(*table, cards, folder.file("p.csv"));
        EXPECT_EQ(r.kind, SpreadsheetOutcome::Kind::InvalidInteger);
        // Rows before the bad one stay validated, and no summary message follows the error.
        EXPECT_EQ(numbersOnDisk(), want.first);
        ASSERT_EQ(services.dialogs->messages.size(), 1u); // no summary
        EXPECT_EQ(services.dialogs->messages[0].text, QString::fromUtf8(want.second));
        EXPECT_EQ(services.dialogs->messages[0].caption, "Erro");
    }
}

TEST_F(SpreadsheetTest, CsvFilesAsSpreadsheetProgramsSaveThemAreRead)
{
    // Marks in UTF-16 (with and without the byte order mark), separated by tabs, or after a
    // first line naming the separator: cards 10 and 12 are sold, 11 is not.
    auto utf16le = [](const QString& text, bool mark) {
        QByteArray out = mark ? QByteArray("\xFF\xFE") : QByteArray();
        for (QChar c : text)
            out.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
        return out;
    };
    const std::pair<const char*, QByteArray> cases[] = {
        {"UTF-16 with its mark", utf16le("10;S\r\n11;N\r\n12;Sim\r\n", true)},
        {"UTF-16 without a mark, tabs", utf16le("10\tS\r\n11\tN\r\n12\tSim\r\n", false)},
        {"tabs", "10\tS\n11\tN\n12\tSim\n"},
        {"sep=;", "sep=;\r\n10;S\r\n11;N\r\n12;Sim\r\n"},
    };
    for (const auto& [name, csv] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(table->clear());
        services.dialogs->clear();
        vali_test::writeBytes(folder.file("vendas.csv"), csv);
        const auto r = importShown(*table, cards, folder.file("vendas.csv"));
        EXPECT_EQ(r.kind, SpreadsheetOutcome::Kind::Done);
        EXPECT_EQ(numbersOnDisk(), (std::vector<int>{10, 12}));
        EXPECT_EQ(services.dialogs->texts(), QStringList{"2 validações realizadas."});
    }
}

TEST_F(SpreadsheetTest, AnUnreadableFileIsToldNotCrashed)
{
    // lixo.xlsx has a zip local-header signature followed by filler. muitas.csv repeats card 7 on
    // 1,100,000 rows, and nada.ods does not exist.
    vali_test::writeBytes(folder.file("lixo.xlsx"), QByteArray("PK\x03\x04", 4) + QByteArray(100, 'x'));
    vali_test::writeBytes(folder.file("muitas.csv"), QByteArray("7;S\n").repeated(1100000));
    const std::pair<const char*, int> cases[] = {{"lixo.xlsx", 0}, {"muitas.csv", 1}, {"nada.ods", 0}};
    for (const auto& [name, kept] : cases) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(table->clear());
        services.dialogs->clear();
        const auto r = importShown(*table, cards, folder.file(name));
        EXPECT_EQ(r.kind, SpreadsheetOutcome::Kind::Unreadable);
        ASSERT_EQ(services.dialogs->messages.size(), 1u);
        EXPECT_EQ(services.dialogs->messages[0].caption, "Registro por planilha");
        EXPECT_TRUE(services.dialogs->messages[0].text.startsWith("Não foi possível ler a planilha " +
                                                                  QString(name)));
        // Every row of muitas.csv names card 7, so whatever was validated before the run stopped
        // is that one card.
        EXPECT_EQ(table->count(), kept); // a bounded run keeps what it had validated
    }
}
