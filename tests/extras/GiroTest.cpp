/*
 * Tests the prize draw among validated cards. Giro::sorteia picks one card in the TableVali that
 * has not been drawn yet, adds a numbered prize row to the Giro's file and returns a GiroOutcome
 * whose kind tells what happened: no card validated, all drawn, or a failed write. limpa empties
 * the rows so that prize numbering and the pool start over. Random picks come from the scripted
 * services, so each test fixes the draw order.
 */
#include "extras/Giro.h"
#include "support/DiscoCheio.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"
#include "validation/TableVali.h"

#include <gtest/gtest.h>

using extras::Giro;
using extras::GiroOutcome;
using testing_support::ServiceScope;
using testing_support::TempFolder;

namespace
{

struct GiroFixture : ::testing::Test {
    TempFolder folder;
    ServiceScope services;
    // Members are built in the order they are declared, so folder exists before both tables open
    // on it.
    std::unique_ptr<validation::TableVali> vali = validation::TableVali::open(folder.path());
    std::unique_ptr<Giro> giro = Giro::open(folder.path());

    QStringList numeros()
    {
        QStringList n;
        for (const auto& p : giro->premios())
            n << QStringLiteral("%1:%2").arg(p.premio).arg(p.numero);
        return n;
    }
};

TEST_F(GiroFixture, NoValidatedCardIsToldAndNothingIsWritten)
{
    const GiroOutcome out = giro->sorteia(*vali);
    EXPECT_EQ(out.kind, GiroOutcome::Kind::NoValidated);
    EXPECT_EQ(out.messages.at(0).text, QStringLiteral("Não há cartelas validadas para sortear."));
    EXPECT_EQ(out.messages.at(0).caption, QStringLiteral("Valide cartelas"));
    EXPECT_EQ(giro->file().count(), 0);
}

TEST_F(GiroFixture, ThreeCardsGiveThreePrizesThenTheOperatorIsTold)
{
    ASSERT_TRUE(vali->insert(7, 3, 1));
    ASSERT_TRUE(vali->insert(42, std::nullopt, std::nullopt));
    ASSERT_TRUE(vali->insert(99999, 12, 140));
    // The pick is an index among the cards not drawn yet, in card order.
    services.random->values = {1, 1, 0};
    // With picks 1, 1, 0: index 1 of [7, 42, 99999] is 42, index 1 of [7, 99999] is 99999, and
    // index 0 of [7] is 7. Prizes are numbered 1, 2, 3 in draw order.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(giro->sorteia(*vali).ok);
    EXPECT_EQ(numeros(), (QStringList{"1:00042", "2:99999", "3:00007"}));

    const GiroOutcome fourth = giro->sorteia(*vali);
    EXPECT_EQ(fourth.kind, GiroOutcome::Kind::AllDrawn);
    EXPECT_EQ(fourth.messages.at(0).text, QStringLiteral("Todas as cartelas validadas já foram sorteadas."));
    // The fourth draw, refused, adds no row.
    EXPECT_EQ(giro->file().count(), 3);

    // The digits and the copied lot and launch, as stored.
    auto all = giro->file().readAll(QStringLiteral("PremioRod"));
    ASSERT_EQ(all.size(), 3u);
    // A record holds the prize, the five-digit number and its five digits one by one, then lot and
    // launch. A card inserted with nullopt stores null for both.
    EXPECT_EQ(all[0], (store::Record{1, "00042", "0", "0", "0", "4", "2", QVariant(), QVariant()}));
    EXPECT_EQ(all[1], (store::Record{2, "99999", "9", "9", "9", "9", "9", "12", "140"}));

    // After clearing, the count starts again at 1 and any card may come again.
    ASSERT_TRUE(giro->limpa());
    // Index 2 among all three cards is again 99999, so limpa also forgets which cards were drawn.
    services.random->values = {2};
    const GiroOutcome again = giro->sorteia(*vali);
    ASSERT_TRUE(again.ok);
    EXPECT_EQ(again.premio.premio, 1);
    EXPECT_EQ(again.premio.numero, QStringLiteral("99999"));
}

TEST_F(GiroFixture, ACardRemovedAfterItsDrawDoesNotBlockTheOthers)
{
    for (int n : {10, 20, 30})
        ASSERT_TRUE(vali->insert(n, std::nullopt, std::nullopt));
    services.random->values = {0, 0};
    ASSERT_TRUE(giro->sorteia(*vali).ok); // 10
    ASSERT_TRUE(giro->sorteia(*vali).ok); // 20
    ASSERT_TRUE(vali->remove(10));
    ASSERT_TRUE(vali->remove(20));
    ASSERT_TRUE(vali->insert(40, std::nullopt, std::nullopt));
    // Two validated cards, two drawn rows: 30 and 40 are still due.
    services.random->values = {1, 0};
    // The cards still due are 30 and 40, in card order, so pick 1 gives 40 and pick 0 then gives
    // 30. Prize numbers go on from 3.
    EXPECT_EQ(giro->sorteia(*vali).premio.numero, QStringLiteral("00040"));
    EXPECT_EQ(giro->sorteia(*vali).premio.numero, QStringLiteral("00030"));
    EXPECT_EQ(giro->sorteia(*vali).kind, GiroOutcome::Kind::AllDrawn);
    EXPECT_EQ(numeros(), (QStringList{"1:00010", "2:00020", "3:00040", "4:00030"}));
}

TEST_F(GiroFixture, AFailedWriteIsToldWithTheFileAndChangesNothing)
{
    ASSERT_TRUE(vali->insert(5, std::nullopt, std::nullopt));
    {
        testing_support::DiscoCheio cheio("RodaSorte");
        const GiroOutcome out = giro->sorteia(*vali);
        EXPECT_EQ(out.kind, GiroOutcome::Kind::WriteFailed);
        EXPECT_TRUE(out.messages.at(0).text.startsWith(
            QStringLiteral("Não foi possível gravar o arquivo RodaSorte.cds. ")))
            << out.messages.at(0).text.toStdString();
        EXPECT_EQ(out.messages.at(0).icon, app::Icon::Error);
    }
    // The failed draw left no row, and once cheio is gone the next draw succeeds.
    EXPECT_EQ(giro->file().count(), 0);
    ASSERT_TRUE(giro->sorteia(*vali).ok);
    {
        testing_support::DiscoCheio cheio("RodaSorte");
        QString message;
        // limpa reports its failure through the optional message, and the one row stays.
        EXPECT_FALSE(giro->limpa(&message));
        EXPECT_TRUE(message.startsWith(QStringLiteral("Não foi possível gravar o arquivo RodaSorte.cds.")));
    }
    EXPECT_EQ(giro->file().count(), 1);
    EXPECT_TRUE(giro->limpa());
}

TEST(GiroNumero, FiveDigitsWithLeadingZeros)
{
    EXPECT_EQ(extras::numeroGiro(42), QStringLiteral("00042"));
    EXPECT_EQ(extras::numeroGiro(1), QStringLiteral("00001"));
    EXPECT_EQ(extras::numeroGiro(99999), QStringLiteral("99999"));
}

} // namespace
