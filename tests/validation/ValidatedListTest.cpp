/*
 * Checks exportValidadas, which writes VALIDADAS.CSV into a folder from a TableVali set and the
 * card table. It writes in card-number or lot/launch order and can hand back the written records
 * and an app::Outcome. Expected files are built from Header and line(), the second taking each
 * card's 24 two-digit numbers from cards.record. The tests also check that imported cards gain
 * their numbers in the set and that a failed create changes nothing.
 */
#include "validation/ValidatedList.h"
#include "ValiTestSupport.h"
#include "app/Outcome.h"

using namespace validation;
using vali_test::ValiTest;

namespace
{

QByteArray readFile(const QString& path)
{
    QFile f(path);
    // The marker makes a missing file compare unequal to any expected content, even an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every header name, the last included, ends with a semicolon, and lines end with CRLF.
const QByteArray Header =
    "NUMERO;LOTE;LAN;D1;D2;D3;D4;D5;D6;D7;D8;D9;D10;D11;D12;D13;D14;D15;D16;D17;D18;D19;D20;D21;"
    "D22;D23;D24;\r\n";

} // namespace

class ValidatedListTest : public ValiTest
{
protected:
    // Formats one expected line: number, lot and launch as given (so "" writes an empty field),
    // then the 48-character record cut into 24 pairs, each followed by ';'.
    QByteArray line(int n, const char* lote, const char* lan)
    {
        QByteArray out = QByteArray::number(n) + ';' + lote + ';' + lan + ';';
        const QByteArray rec = cards.record(n);
        for (int k = 0; k < 24; ++k)
            out += rec.mid(2 * k, 2) + ';';
        return out + "\r\n";
    }
};

TEST_F(ValidatedListTest, EmptySetGivesTheHeaderOnly)
{
    std::vector<ValiRecord> rows;
    // An empty set still produces a file, holding only the header, and no records are handed back.
    ASSERT_EQ(exportValidadas(*table, cards, folder.path(), ListOrder::Numero, &rows),
              ExportOutcome::Written);
    EXPECT_EQ(readFile(folder.file("VALIDADAS.CSV")), Header);
    EXPECT_TRUE(rows.empty());
}

TEST_F(ValidatedListTest, BothOrdersWithEmptyLotsAndImportedCards)
{
    ASSERT_TRUE(table->insert(30, std::nullopt, std::nullopt, cards.record(30)));
    ASSERT_TRUE(table->insert(7, 2, 1));    // imported: numbers empty in the set
    ASSERT_TRUE(table->insert(5, 8888, 0)); // from a spreadsheet
    ASSERT_TRUE(table->insert(12, 2, 2, cards.record(12)));
    ASSERT_TRUE(table->insert(1, std::nullopt, std::nullopt, cards.record(1)));

    ASSERT_EQ(exportValidadas(*table, cards, folder.path(), ListOrder::Numero), ExportOutcome::Written);
    // Card order; cards without a lot or launch get empty fields, as the next check shows for the
    // last line.
    EXPECT_EQ(readFile(folder.file("VALIDADAS.CSV")), Header + line(1, "", "") + line(5, "8888", "0") +
                                                          line(7, "2", "1") + line(12, "2", "2") +
                                                          line(30, "", ""));
    EXPECT_TRUE(readFile(folder.file("VALIDADAS.CSV")).contains("\r\n30;;;"));

    std::vector<ValiRecord> rows;
    ASSERT_EQ(exportValidadas(*table, cards, folder.path(), ListOrder::LoteLan, &rows),
              ExportOutcome::Written);
    // Lot order puts the no-lot cards 1 and 30 first, then lot 2 by launch, then lot 8888.
    EXPECT_EQ(readFile(folder.file("VALIDADAS.CSV")), Header + line(1, "", "") + line(30, "", "") +
                                                          line(7, "2", "1") + line(12, "2", "2") +
                                                          line(5, "8888", "0"));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2].numero, 7);
    EXPECT_EQ(rows[2].numbers, cards.record(7)); // the printed list shows it with its numbers

    // The imported card got its numbers in the file as well.
    EXPECT_EQ(validation::TableVali::open(folder.path())->find(7)->numbers, cards.record(7));
}

TEST_F(ValidatedListTest, WhenTheFileCannotBeCreatedNothingIsWrittenAndTheReasonIsTold)
{
    ASSERT_TRUE(table->insert(7, 2, 1));
    // A folder already holding the name makes the file impossible to create.
    ASSERT_TRUE(QDir(folder.path()).mkdir("VALIDADAS.CSV")); // taken by a folder
    std::vector<ValiRecord> rows;
    app::Outcome told;
    EXPECT_EQ(exportValidadas(*table, cards, folder.path(), ListOrder::Numero, &rows, &told),
              ExportOutcome::NotCreated);
    EXPECT_TRUE(rows.empty());
    EXPECT_FALSE(told.ok);
    ASSERT_EQ(told.messages.size(), 1u);
    EXPECT_EQ(told.messages[0].text,
              "Não foi possível criar o arquivo VALIDADAS.CSV. Já existe uma pasta com esse nome.");
    EXPECT_TRUE(services.dialogs->messages.empty()); // told by the caller, not from the core
    EXPECT_TRUE(table->find(7)->numbers.isEmpty());  // the set is left as it was
    // No partial or temporary file with that name is left behind either.
    EXPECT_EQ(QDir(folder.path()).entryList({"VALIDADAS.CSV*"}, QDir::Files), QStringList{});
}
