/*
 * Tests the card table: lookups in the built-in set, the rules every built-in card obeys, a hash
 * that pins the built-in data, loading of complement files, and building a dataset from a card
 * range. Complement tests first write a work file into a temporary folder with the helper below,
 * then point CardTable::fill at that folder.
 */
#include "cards/CardTable.h"
#include "cards/BuiltinCards.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/TempFolder.h"

#include <bit>
#include <gtest/gtest.h>
#include <set>

using namespace cards;
using testing_support::TempFolder;

namespace
{

// Writes each (card number, record text) pair as one row, with the third field always "x", inside
// one transaction. A failed create only returns from this helper, so the calling test goes on.
void writeComplement(const QString& path, const std::vector<std::pair<QVariant, QVariant>>& rows)
{
    auto f = store::WorkFile::create(
        path, {store::integerField("Cartela"), store::textField("Todas", 0), store::textField("Outro", 10)});
    ASSERT_TRUE(f);
    store::Transaction t(*f);
    for (const auto& [n, todas] : rows)
        f->insert({n, todas, QString("x")});
    t.commit();
}

} // namespace

TEST(BuiltinCards, TellingRows)
{
    CardTable t;
    t.loadBuiltin();
    // A record is 48 characters: 24 two-digit numbers, so position k sits at offset 2(k-1).
    EXPECT_EQ(t.record(1), "140503091528162522194338403746575352487266757467");
    EXPECT_EQ(t.record(2), "030604110720241917293240444247545857487064747267");
    EXPECT_EQ(t.record(8999), "041509121029163025174044393150604656536772647074");
    // Card 1 reads 14,05,03,09,15,28,16,25,22,19,43,38,40,37..., so position 11 is 43, position 14
    // is 37 and position 2 is 05.
    EXPECT_EQ(t.number(1, 11), "43");
    EXPECT_EQ(t.number(1, 14), "37");
    EXPECT_EQ(t.number(1, 2), "05");
    EXPECT_FALSE(t.exists(9000));
    EXPECT_FALSE(t.exists(0));
    EXPECT_FALSE(t.exists(100000));
    EXPECT_EQ(t.existingCount(), 8999);
}

TEST(BuiltinCards, EveryCardKeepsTheRulesOfACard)
{
    // A 128-bit set of the card's numbers: v below 64 sets bit v of lo, otherwise bit v%64 of hi,
    // so 70 sets bit 6 of hi.
    struct Mask {
        quint64 lo = 0, hi = 0;
        bool operator<(const Mask& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
    };
    std::vector<Mask> masks;
    std::set<Mask> distinct;
    std::set<QByteArray> texts;
    int sortedColumns = 0;
    for (int n = 1; n <= BuiltinCardCount; ++n) {
        const QByteArray rec = QByteArray(kBuiltinCards + (n - 1) * 48, 48);
        ASSERT_EQ(rec.size(), 48);
        Mask m;
        for (int k = 1; k <= 24; ++k) {
            const int v = numberValue(rec, k);
            const int c = columnOfPosition(k);
            ASSERT_GE(v, columnFirst(c)) << "card " << n << " position " << k;
            ASSERT_LE(v, columnLast(c)) << "card " << n << " position " << k;
            (v < 64 ? m.lo : m.hi) |= quint64(1) << (v % 64);
        }
        // 24 positions giving 24 set bits means no number appears twice on the card.
        ASSERT_EQ(std::popcount(m.lo) + std::popcount(m.hi), 24) << "card " << n << " repeats a number";
        // Columns hold 5, 5, 4, 5 and 5 positions, 24 in all. A column counts as sorted only if
        // its values strictly increase.
        for (int c = 0, k = 1; c < 5; ++c) {
            const int len = c == 2 ? 4 : 5;
            bool sorted = true;
            for (int i = 1; i < len; ++i)
                sorted &= numberValue(rec, k + i - 1) < numberValue(rec, k + i);
            sortedColumns += sorted ? 1 : 0;
            k += len;
        }
        masks.push_back(m);
        distinct.insert(m);
        texts.insert(rec);
    }
    EXPECT_EQ(distinct.size(), size_t(BuiltinCardCount));
    EXPECT_EQ(texts.size(), size_t(BuiltinCardCount));
    // Columns in no particular order: sorted ones only as chance gives (about 1 in 120 or 1 in 24).
    EXPECT_LT(sortedColumns, BuiltinCardCount * 5 / 20);
    int most = 0;
    for (size_t a = 0; a < masks.size(); ++a)
        for (size_t b = a + 1; b < masks.size(); ++b)
            most = std::max(most, std::popcount(masks[a].lo & masks[b].lo) +
                                      std::popcount(masks[a].hi & masks[b].hi));
    // Compares every pair of cards, about 40 million pairs. No two cards share more than 18
    // numbers.
    EXPECT_LE(most, 18);
}

TEST(BuiltinCards, SetNeverChanges)
{
    // FNV-1a over the 8999 records: a card printed today is the same card in every version.
    quint64 h = 1469598103934665603ull;
    for (int i = 0; i < BuiltinCardCount * 48; ++i) {
        // The cast to unsigned char keeps sign extension out of the hash. The loop covers 8999 ×
        // 48 = 431952 bytes.
        h ^= static_cast<unsigned char>(kBuiltinCards[i]);
        h *= 1099511628211ull;
    }
    EXPECT_EQ(h, 0x4d2f72f81b049337ull);
}

TEST(Complement, RecordsAddAndReplaceCardsAndBadOnesAreSkipped)
{
    TempFolder dir;
    const QByteArray c9000 = "010203040516171819203132333446474849506162636465";
    writeComplement(dir.file("compl51nb.cds"),
                    {{9000, QString(c9000)},
                     {5, QString(c9000)},
                     {9001, QString(c9000) + "123456789012"}, // 60 characters: first 48 kept
                     {0, QString(c9000)},
                     {100000, QString(c9000)},
                     {-3, QString(c9000)},
                     {9002, QString()},
                     {9003, QVariant()},
                     {9004, QString("  1234")}, // short record with blank start: missing
                     {9000, QString(c9000).replace(0, 2, "09")}});
    CardTable t;
    const auto r = t.fill(dir.path());
    EXPECT_EQ(r.fileName, "compl51nb.cds");
    EXPECT_TRUE(r.readable);
    // The five skipped rows are numbers 0, 100000 and -3, the empty text and the null value.
    EXPECT_EQ(r.skipped, 5);
    EXPECT_TRUE(t.exists(9000));
    // Both rows for 9000 are read in order, and the second one wins.
    EXPECT_EQ(t.number(9000, 1), "09"); // a later record replaces an earlier one
    EXPECT_EQ(t.record(5), c9000);
    EXPECT_EQ(t.record(9001), c9000);
    EXPECT_FALSE(t.exists(9002));
    EXPECT_FALSE(t.exists(9004));
    // record returns the stored text even though exists reports the card as missing.
    EXPECT_EQ(t.record(9004), "  1234");
}

TEST(Complement, OnlyTheNinetyOneFileIsReadWhenBothExist)
{
    TempFolder dir;
    writeComplement(dir.file("compl91nb.cds"), {{9100, QString(48, '1')}});
    writeComplement(dir.file("compl51nb.cds"), {{9500, QString(48, '1')}});
    CardTable t;
    // When both complement files exist, the 91 file is read and the 51 file is ignored.
    EXPECT_EQ(t.fill(dir.path()).fileName, "compl91nb.cds");
    EXPECT_TRUE(t.exists(9100));
    EXPECT_FALSE(t.exists(9500));
}

TEST(CardsDataset, BuildsOneRecordPerCardInOrder)
{
    TempFolder dir;
    CardTable t;
    t.loadBuiltin();
    // Cards 1 to 3 become rows in Cartelas.cds. Column 0 holds the card number, and N2 holds
    // position 2, matching card 1's "05".
    ASSERT_TRUE(buildCardsDataset(t, dir.path(), 1, 3));
    auto f = store::WorkFile::open(dir.file("Cartelas.cds"));
    ASSERT_TRUE(f);
    const auto rows = f->readAll();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].toInt(), 1);
    EXPECT_EQ(rows[2][0].toInt(), 3);
    EXPECT_EQ(rows[0][f->fieldIndex("N2")].toString(), "05");
    QString err;
    // A range starting at 0 fails, as does one running past 99999.
    EXPECT_FALSE(buildCardsDataset(t, dir.path(), 0, 3, &err));
    EXPECT_FALSE(buildCardsDataset(t, dir.path(), 99990, 100002, &err));
}
