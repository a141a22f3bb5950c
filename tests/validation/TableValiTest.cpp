/*
 * Checks TableVali over the Validadas.cds work file that the ValiTest fixture opens in its
 * temporary folder. It covers the field layout, a unique card-number key enforced by the file
 * itself, adopting a file made elsewhere, both record orders with lot filtering, and how card
 * numbers are stored. Several checks reopen the file through store::WorkFile to see what is really
 * on disk.
 */
#include "ValiTestSupport.h"

#include <sqlite3.h>

using namespace validation;
using vali_test::ValiTest;

TEST_F(ValiTest, CreatesTheFileWithItsFieldsAndAUniqueKey)
{
    auto file = store::WorkFile::open(folder.file("Validadas.cds"));
    ASSERT_TRUE(file);
    // Three leading fields, then 24 number fields, the last named N24 with width 2.
    ASSERT_EQ(file->schema().size(), 27u);
    EXPECT_EQ(file->schema()[0].name, "Numero");
    EXPECT_EQ(file->schema()[1].name, "Lote");
    EXPECT_EQ(file->schema()[2].name, "Lan");
    EXPECT_EQ(file->schema()[26].name, "N24");
    EXPECT_EQ(file->schema()[26].size, 2);

    // insert takes the card number, its lot and launch (either may be empty), and optionally its
    // 48-character numbers.
    EXPECT_TRUE(table->insert(5, std::nullopt, std::nullopt, cards.record(5)));
    EXPECT_FALSE(table->insert(5, 1, 1)); // refused by the file itself
    // The key lives in the file: a plain SQL insert of a duplicate is refused too.
    EXPECT_FALSE(file->exec("INSERT INTO registros (Numero) VALUES (5)"));
    EXPECT_EQ(table->count(), 1);
}

TEST_F(ValiTest, OpensAFileMadeElsewhereAndGivesItTheKey)
{
    // The open table must be released before its file can be removed and recreated.
    table.reset();
    QFile::remove(folder.file("Validadas.cds"));
    {
        // Fields in another letter case, no index, and a card twice.
        store::Schema s = store::schemas::validadas();
        s[0].name = "NUMERO";
        s[1].name = "lote";
        // Created directly from the changed schema, so this file has no key yet and accepts the
        // second 7.
        auto f = store::WorkFile::create(folder.file("Validadas.cds"), s);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->insertNamed({{"Numero", 7}, {"Lote", 2}, {"Lan", 1}}));
        ASSERT_TRUE(f->insertNamed({{"Numero", 7}, {"Lote", 3}, {"Lan", 9}}));
        ASSERT_TRUE(f->insertNamed({{"Numero", 5}}));
    }
    // Opening must match field names whatever their letter case, drop the later duplicate 7 and
    // add the key.
    openTable();
    ASSERT_EQ(numbers(), (std::vector<int>{5, 7}));
    EXPECT_EQ(table->find(7)->lote, 2); // the first record of the card is kept
    EXPECT_FALSE(table->insert(7, std::nullopt, std::nullopt));
    // Card 5 was stored without a lot, which comes back as an empty optional rather than zero.
    EXPECT_FALSE(table->find(5)->lote.has_value());
}

TEST_F(ValiTest, OrdersAndLotFilter)
{
    struct Row {
        int n;
        std::optional<int> lote, lan;
    };
    // Lots include none at all and 8888, with launches out of order, to exercise every sort key.
    const Row rows[] = {{40, 2, 2}, {10, 8888, 0},
                        {30, 2, 1}, {20, std::nullopt, std::nullopt},
                        {50, 1, 1}, {60, std::nullopt, std::nullopt},
                        {25, 2, 1}};
    for (const Row& r : rows)
        ASSERT_TRUE(table->insert(r.n, r.lote, r.lan));

    EXPECT_EQ(numbers(), (std::vector<int>{10, 20, 25, 30, 40, 50, 60}));
    // Lot order: lots ascending (the empty lot as one group, first), launch, then card.
    EXPECT_EQ(numbers(TableVali::Order::LoteLan), (std::vector<int>{20, 60, 50, 25, 30, 40, 10}));
    std::vector<int> lot2;
    for (const auto& r : table->records(TableVali::Order::LoteLan, 2))
        lot2.push_back(r.numero);
    EXPECT_EQ(lot2, (std::vector<int>{25, 30, 40}));
    // maxLan is the highest launch in the lot, and 0 for a lot with no cards.
    EXPECT_EQ(table->maxLan(2), 2);
    EXPECT_EQ(table->maxLan(77), 0);
    // 60 although 25 was inserted last, so this follows card order rather than insertion order.
    EXPECT_EQ(table->lastNumero(), 60);

    // Deletes 25, 30 and 40 together; the other lots and the empty lot stay.
    EXPECT_TRUE(table->removeLot(2));
    EXPECT_EQ(numbers(), (std::vector<int>{10, 20, 50, 60}));
    EXPECT_TRUE(table->remove(20));
    EXPECT_EQ(table->count(), 3);
}

TEST_F(ValiTest, KeepsTheCardNumbersAsTwoCharacterTexts)
{
    ASSERT_TRUE(table->insert(1, std::nullopt, std::nullopt, cards.record(1)));
    ASSERT_TRUE(table->insert(9500, 4, 1)); // imported: no numbers
    auto f = store::WorkFile::open(folder.file("Validadas.cds"));
    const auto recs = f->readAll("Numero");
    ASSERT_EQ(recs.size(), 2u);
    // Field 3 holds the first two characters of the record and field 26 the last two. "05" keeps
    // its leading zero because the values are texts.
    EXPECT_EQ(recs[0][3].toString(), "14");
    EXPECT_EQ(recs[0][4].toString(), "05");
    EXPECT_EQ(recs[0][26].toString(), "67");
    // A card stored without numbers leaves its number fields null, and find then gives an empty
    // record.
    EXPECT_TRUE(recs[1][3].isNull());
    EXPECT_EQ(table->find(1)->numbers, cards.record(1));
    EXPECT_TRUE(table->find(9500)->numbers.isEmpty());
}
