/*
 * Tests for lot validation through LotValidation. A number left in the lot box opens that lot, and
 * cards typed into the card box are stored with it and with the next launch number. Each result
 * plays a sound and is told through outcome() rather than asked. The hundredth card closes the
 * lot, "INICIA" in the lot box clears every validation after a question, and exclui deletes one
 * lot's cards. The fixture builds a LotValidation over the shared table and scripted dialogs, and
 * activates it before each test.
 */
#include "validation/LotValidation.h"
#include "ValiTestSupport.h"
#include "support/Relay.h"

using namespace validation;
using vali_test::ValiTest;
using R = LotValidation::CardResult;

class LotTest : public ValiTest
{
protected:
    // The base SetUp runs first so that the table, cards and folder exist before LotValidation is
    // built. activate() then puts the boxes in their starting state, with only the lot box
    // enabled.
    void SetUp() override
    {
        ValiTest::SetUp();
        lot = std::make_unique<LotValidation>(*table, cards, folder.path(),
                                              testing_support::askDialogs(&defaultAnswer));
        lot->activate();
    }
    struct Rec {
        int n, lote, lan;
        bool operator==(const Rec&) const = default;
    };
    // A missing lot or launch reads as -1, so a card validated without a lot stands out from lot
    // 0.
    std::vector<Rec> lotRecords(int l)
    {
        std::vector<Rec> out;
        for (const auto& r : table->records(TableVali::Order::LoteLan, l))
            out.push_back({r.numero, r.lote.value_or(-1), r.lan.value_or(-1)});
        return out;
    }
    // Only file names are compared, so the folder the sounds come from does not matter.
    QStringList soundNames() const
    {
        QStringList out;
        for (const QString& f : services.sound->played)
            out << QFileInfo(f).fileName();
        return out;
    }
    std::unique_ptr<LotValidation> lot;
};

TEST_F(LotTest, CardsGetTheLotAndTheNextLaunch)
{
    // Card 1 has no lot, yet it is counted by shownCount below, giving 4.
    ASSERT_TRUE(table->insert(1, std::nullopt, std::nullopt)); // validated directly
    EXPECT_TRUE(lot->lotBoxEnabled());
    EXPECT_FALSE(lot->cardBoxEnabled());
    EXPECT_FALSE(lot->radioEnabled());

    lot->leaveLotBox(" 7 ");
    ASSERT_TRUE(lot->lotOpen());
    EXPECT_FALSE(lot->lotBoxEnabled());
    EXPECT_TRUE(lot->cardBoxEnabled());
    EXPECT_TRUE(lot->radioEnabled());
    EXPECT_EQ(lot->enterCard("120"), R::Accepted);
    EXPECT_EQ(lot->enterCard("121"), R::Accepted);
    EXPECT_EQ(lot->enterCard(" 122 "), R::Accepted);
    EXPECT_EQ(lotRecords(7), (std::vector<Rec>{{120, 7, 1}, {121, 7, 2}, {122, 7, 3}}));
    EXPECT_EQ(lot->shownCount(), 4); // the whole set, not only the lot
    EXPECT_EQ(soundNames(), (QStringList{"beep.wav", "beep.wav", "beep.wav"}));
    EXPECT_EQ(table->find(120)->numbers, cards.record(120));

    // Saved, then reopened: numbering goes on.
    lot->salva();
    EXPECT_FALSE(lot->lotOpen());
    EXPECT_EQ(lot->gridLot(), LotValidation::NoLot);
    lot->leaveLotBox("7");
    EXPECT_EQ(lot->enterCard("123"), R::Accepted);
    EXPECT_EQ(lotRecords(7).back(), (Rec{123, 7, 4}));

    // A card removed from the lot leaves a gap; the counter goes on from the highest launch.
    ASSERT_TRUE(table->remove(123));
    ASSERT_TRUE(table->remove(121));
    lot->activate(); // switching windows closes the lot
    EXPECT_FALSE(lot->lotOpen());
    lot->leaveLotBox("7");
    EXPECT_EQ(lot->counter(), 3);
    EXPECT_EQ(lot->enterCard("124"), R::Accepted);
    EXPECT_EQ(lotRecords(7), (std::vector<Rec>{{120, 7, 1}, {122, 7, 3}, {124, 7, 4}}));
}

TEST_F(LotTest, RefusalsAndTheirMessages)
{
    ASSERT_TRUE(table->insert(50, std::nullopt, std::nullopt));
    ASSERT_TRUE(table->insert(60, 3, 12));
    lot->leaveLotBox("9");
    struct Case {
        const char* typed;
        R result;
        const char* text;
        const char* caption;
        const char* sound;
    };
    // 50 has no lot, so its message says "Indefinido". 9500 needs the complement, which is not
    // loaded. 0 and 100000 are outside 1 to 99999 and are ignored without a message.
    const Case cases[] = {
        {"50", R::AlreadyValidated, "Cartela já validada no lote Indefinido lançamento Indefinido.",
         "Validação anterior", "validada.wav"},
        {"60", R::AlreadyValidated, "Cartela já validada no lote 3 lançamento 12.", "Validação anterior",
         "validada.wav"},
        {"9500", R::NotFound, nullptr, "Cartela não encontrada", nullptr},
        {"12a", R::InvalidInteger, "'12a' não é um valor inteiro válido.", "Erro", nullptr},
        {"0", R::Ignored, nullptr, nullptr, nullptr},
        {"100000", R::Ignored, nullptr, nullptr, nullptr},
        {"   ", R::Ignored, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        services.dialogs->clear();
        services.sound->played.clear();
        EXPECT_EQ(lot->enterCard(QString::fromLatin1(c.typed)), c.result);
        const std::vector<app::Message>& told = lot->outcome().messages;
        EXPECT_TRUE(services.dialogs->messages.empty()); // told, not asked
        if (c.caption) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0].caption, QString::fromUtf8(c.caption));
            if (c.text) EXPECT_EQ(told[0].text, QString::fromUtf8(c.text));
        } else {
            EXPECT_TRUE(told.empty());
        }
        EXPECT_EQ(soundNames(), c.sound ? QStringList{c.sound} : QStringList{});
    }
    // No case is accepted, so the launch counter never moves and only the two cards inserted first
    // remain.
    EXPECT_EQ(lot->counter(), 0);
    EXPECT_EQ(table->count(), 2);
}

TEST_F(LotTest, TheHundredthCardClosesTheLot)
{
    lot->leaveLotBox("4");
    // Cards 1 to 99 are accepted, each with a beep. Card 100 is still stored as launch 100, but it
    // returns LotFull, plays its own sound and closes the lot.
    for (int n = 1; n <= 99; ++n)
        ASSERT_EQ(lot->enterCard(QString::number(n)), R::Accepted);
    EXPECT_EQ(lot->enterCard("100"), R::LotFull);
    EXPECT_EQ(soundNames().last(), "cem.wav");
    EXPECT_EQ(soundNames().count("beep.wav"), 99);
    EXPECT_FALSE(lot->lotOpen());
    EXPECT_TRUE(lot->lotBoxEnabled());
    EXPECT_FALSE(lot->cardBoxEnabled());
    EXPECT_EQ(lotRecords(4).back(), (Rec{100, 4, 100}));

    // Reopened, a full lot can only be closed or deleted.
    lot->leaveLotBox("4");
    EXPECT_TRUE(lot->lotOpen());
    EXPECT_TRUE(lot->radioEnabled());
    EXPECT_FALSE(lot->cardBoxEnabled());
    // A full lot opens with the card box disabled, so card 101 is ignored and the table stays at
    // 100.
    EXPECT_EQ(lot->enterCard("101"), R::Ignored);
    EXPECT_EQ(table->count(), 100);
}

TEST_F(LotTest, LotBoxWordsAndNumbers)
{
    ASSERT_TRUE(table->insert(5, 1, 1));
    ASSERT_TRUE(table->insert(6, std::nullopt, std::nullopt));
    // Not a number: nothing happens, the text stays.
    EXPECT_EQ(lot->leaveLotBox("abc"), "abc");
    EXPECT_EQ(lot->leaveLotBox(""), "");
    EXPECT_FALSE(lot->lotOpen());

    // "INICIA" in any case: the question (Yes by default); No keeps everything.
    services.dialogs->answers = {false, true};
    EXPECT_EQ(lot->leaveLotBox("inicia"), "");
    EXPECT_EQ(table->count(), 2);
    EXPECT_EQ(lot->leaveLotBox("Inicia"), "");
    EXPECT_EQ(table->count(), 0);
    EXPECT_EQ(lot->shownCount(), 0);
    EXPECT_FALSE(lot->lotOpen());
    ASSERT_EQ(services.dialogs->messages.size(), 2u);
    EXPECT_EQ(services.dialogs->messages[0].text,
              "Quer mesmo cancelar todas as validacões existentes e reiniciar o processo?");
    EXPECT_EQ(services.dialogs->messages[0].caption, "Inicia validação");
    EXPECT_EQ(services.dialogs->messages[0].defaultButton, app::Answer::Yes);
}

TEST_F(LotTest, DeletingALotRemovesOnlyItsCards)
{
    ASSERT_TRUE(table->insert(5, 1, 1));
    lot->leaveLotBox("2");
    lot->enterCard("10");
    lot->enterCard("11");
    // The first exclui is answered No, which keeps the lot open with its 2 cards. The second
    // removes cards 10 and 11, while card 5 of lot 1 stays.
    services.dialogs->answers = {false, true};
    EXPECT_FALSE(lot->exclui());
    EXPECT_TRUE(lot->lotOpen());
    EXPECT_EQ(lotRecords(2).size(), 2u);
    EXPECT_TRUE(lot->exclui());
    EXPECT_FALSE(lot->lotOpen());
    EXPECT_TRUE(lot->lotBoxEnabled());
    EXPECT_TRUE(lotRecords(2).empty());
    EXPECT_EQ(numbersOnDisk(), (std::vector<int>{5}));
    EXPECT_EQ(services.dialogs->messages[0].text, "Quer mesmo excluir a validação de todo o lote?");
    EXPECT_EQ(services.dialogs->messages[0].caption, "Exclui validação");
    EXPECT_EQ(services.dialogs->messages[0].defaultButton, app::Answer::No);
}
