/*
 * Tests for direct validation, where text typed or scanned into the entry box is passed to
 * SaiEnter. Each test calls enter() and checks the EntryOutcome: its kind, the last card validated
 * (ultima), the text left in the box and the count. It also checks which cards the table holds
 * afterwards, both in memory and on disk. The cases cover ranges, ten-digit sheet barcodes, single
 * cards, text that names no card, and the question asked before a validated card is removed. They
 * also cover the stop at a missing card or above 99999, and the confirmation zeraValidadas asks
 * for.
 */
#include "validation/DirectValidation.h"
#include "ValiTestSupport.h"
#include "support/Relay.h"

using namespace validation;
using vali_test::ValiTest;
using Kind = EntryOutcome::Kind;

class DirectValidation : public ValiTest
{
protected:
    // As the window does: the questions asked in the (scripted) message boxes, the messages shown.
    EntryOutcome enter(const QString& text)
    {
        // shown() passes the outcome on so that its messages reach services.dialogs, where each
        // test reads the texts, captions and default buttons.
        return testing_support::shown(
            SaiEnter(*table, cards, text, testing_support::askDialogs(&defaultAnswer)));
    }
};

TEST_F(DirectValidation, EntriesAndWhatTheyValidate)
{
    // before lists the cards validated before the entry, and after lists every card held once the
    // entry is done. ultima is 0 when the entry validated no new card.
    struct Case {
        const char* text;
        std::vector<int> before;
        std::vector<int> after;
        int ultima;
    };
    // "30-47" with 35 already validated asks nothing and keeps 35, giving the 18 cards 30 to 47.
    // "47-30" counts down to nothing past its start, so only 47 is validated. In "0001300024" the
    // ten digits split into 00013 and 00024, giving cards 13 to 24.
    const Case cases[] = {
        {"30-47", {35}, range(30, 47), 47},
        {"47-30", {}, {47}, 47},
        {"0001300024", {}, range(13, 24), 24},   // sheet barcode: first and last card
        {"00013-00024", {}, range(13, 24), 24},  // the same typed by hand
        {" 0001300024 ", {}, range(13, 24), 24}, // blanks around a scanned code
        {"000000123", {}, {123}, 123},           // nine digits: one card
        {"00000000123", {}, {123}, 123},         // eleven digits: one card
        {"123", {}, {123}, 123},
        {"5-7", {5, 6, 7}, {5, 6, 7}, 0}, // a range of validated cards asks nothing
        {"8-", {}, {8}, 8},               // no end: a single card
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from its own before set, not from whatever the previous case left.
        ASSERT_TRUE(table->clear());
        for (int n : c.before)
            ASSERT_TRUE(table->insert(n, std::nullopt, std::nullopt, cards.record(n)));
        const EntryOutcome r = enter(QString::fromLatin1(c.text));
        EXPECT_EQ(r.kind, Kind::Completed);
        EXPECT_EQ(r.ultima, c.ultima);
        EXPECT_EQ(r.boxText, "");
        EXPECT_EQ(r.count, qint64(c.after.size()));
        EXPECT_EQ(numbers(), c.after);
        EXPECT_TRUE(services.dialogs->messages.empty());
    }
    // A validated card keeps its numbers from the card table.
    EXPECT_EQ(table->find(8)->numbers, cards.record(8));
}

TEST_F(DirectValidation, TextThatNamesNoCardIsLeftForCorrection)
{
    // "0" and "0-10" start at card 0, which does not exist. "-5" has no start and "12x" has
    // trailing text. In each case the box keeps the text, so the operator can correct it.
    for (const char* text : {"abc", "-5", "", "0", "0-10", " ", "12x"}) {
        SCOPED_TRACE(text);
        const EntryOutcome r = enter(QString::fromLatin1(text));
        EXPECT_EQ(r.kind, Kind::Ignored);
        EXPECT_EQ(r.boxText, QString::fromLatin1(text));
    }
    EXPECT_EQ(table->count(), 0);
    EXPECT_TRUE(services.dialogs->messages.empty());
}

TEST_F(DirectValidation, SingleValidatedCardAsksBeforeRemoving)
{
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        services.dialogs->clear();
        // One scripted answer per pass: No on the first pass, Yes on the second.
        services.dialogs->answers = {yes};
        // On the second pass the first pass's No has left 35 in the table, so the insert fails and
        // contains() keeps the assertion true.
        ASSERT_TRUE(table->insert(35, std::nullopt, std::nullopt) || table->contains(35));
        const EntryOutcome r = enter("35");
        ASSERT_EQ(services.dialogs->messages.size(), 1u);
        const auto& m = services.dialogs->messages[0];
        EXPECT_EQ(m.text, "Cartela já validada. Exclui da validação?");
        EXPECT_EQ(m.caption, "Exclusão de cartela");
        EXPECT_TRUE(m.question);
        EXPECT_EQ(m.defaultButton, app::Answer::No);
        EXPECT_EQ(r.kind, Kind::Completed);
        // Removing a card validates nothing new, so ultima stays 0 whichever answer was given.
        EXPECT_EQ(r.ultima, 0);
        EXPECT_EQ(r.boxText, "");
        EXPECT_EQ(table->contains(35), !yes);
        EXPECT_EQ(numbersOnDisk().size(), yes ? 0u : 1u);
    }
}

TEST_F(DirectValidation, MissingCardStopsTheRunAndKeepsWhatCameBefore)
{
    // The code splits into 08990 and 09010. Cards 8990 to 8999 exist without a complement file,
    // and 9000 is the first missing card, so the run stops there.
    const EntryOutcome r = enter("0899009010"); // a scanned sheet past the built-in set
    EXPECT_EQ(r.kind, Kind::Stopped);
    EXPECT_TRUE(r.notFound);
    EXPECT_EQ(r.boxText, "08990-09010"); // the box shows the split form, for correction
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    const auto& m = services.dialogs->messages[0];
    EXPECT_EQ(m.caption, "Cartela não encontrada");
    EXPECT_EQ(m.icon, app::Icon::Information);
    EXPECT_TRUE(m.text.startsWith(
        "Para validar cartelas acima de 8.690 instale o arquivo de complemento de cartelas de "));
    EXPECT_TRUE(m.text.endsWith('.'));
    EXPECT_FALSE(m.text.contains("http")) << m.text.toStdString();
    EXPECT_EQ(numbers(), range(8990, 8999));
    EXPECT_EQ(numbersOnDisk(), range(8990, 8999)); // committed before the message
}

TEST_F(DirectValidation, ComplementCardsAndTheStopAbove99999)
{
    vali_test::writeComplement(folder.path(), 99990, 99999);
    cards.fill(folder.path());
    // 99998 and 99999 come from the complement. At 100000 the run stops without a message, and
    // notFound stays false because the stop comes from the range limit, not a missing card.
    const EntryOutcome r = enter("99998-100002");
    EXPECT_EQ(r.kind, Kind::Stopped);
    EXPECT_FALSE(r.notFound);
    EXPECT_TRUE(services.dialogs->messages.empty()); // silently
    EXPECT_EQ(r.boxText, "99998-100002");
    EXPECT_EQ(numbersOnDisk(), (std::vector<int>{99998, 99999}));
    EXPECT_EQ(table->find(99999)->numbers, vali_test::madeUpRecord(99999));

    // A huge end: the run stops at 100000 instead of counting to it.
    EXPECT_EQ(enter("99990-2147483647").kind, Kind::Stopped);
    // 99990 to 99999 make 10 cards, two of which were already validated, so the table holds
    // exactly 10.
    EXPECT_EQ(table->count(), 10);
    EXPECT_EQ(enter("100000").kind, Kind::Stopped);
}

TEST_F(DirectValidation, ZeroingAsksAndEmptiesTheSet)
{
    enter("1-20");
    // The first zeraValidadas is answered No and must leave all 20 cards in place. The second is
    // answered Yes and empties the set.
    services.dialogs->answers = {false, true};
    EXPECT_FALSE(zeraValidadas(*table, testing_support::askDialogs(&defaultAnswer)).ok);
    EXPECT_EQ(table->count(), 20);
    EXPECT_TRUE(zeraValidadas(*table, testing_support::askDialogs(&defaultAnswer)).ok);
    EXPECT_EQ(table->count(), 0);
    EXPECT_TRUE(numbersOnDisk().empty());
    ASSERT_EQ(services.dialogs->messages.size(), 2u);
    EXPECT_EQ(services.dialogs->messages[0].text,
              "Quer mesmo cancelar todas as validacões existentes e iniciar o processo?");
    EXPECT_EQ(services.dialogs->messages[0].caption, "Inicia validação");
    EXPECT_EQ(services.dialogs->messages[0].defaultButton, app::Answer::No);
}
