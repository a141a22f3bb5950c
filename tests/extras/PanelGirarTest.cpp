/*
 * Tests the spin panel: validated cards are put into the session's table, and a press on ButtonGS
 * draws one of them. It rolls the five digit labels rightmost first, with waits on the scripted
 * clock and sounds from the scripted sound service, and adds a row to the DBGrid2 table. The
 * fixture installs the tile contents before the scripted previewer scope, creates the panel
 * through the registry, shows it and calls tileOpened. The helpers read the digit labels and the
 * grid as strings, so that tests compare plain text. The scripted random values choose which
 * remaining card is drawn, and the scripted dialog answers drive the clear confirmation.
 */
#include "extras/ui/PanelGirar.h"
#include "app/ProgramFolder.h"
#include "app/ui/TileRegistry.h"
#include "session/Session.h"
#include "shell/TileContents.h"
#include "support/FakeTileHost.h"
#include "support/ScriptedPreviewer.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"
#include "validation/TableVali.h"

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using extras::ui::PanelGirar;
using testing_support::TempFolder;

namespace
{

class GiroWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell::installTileContents(session);
        // The emission tile installs the preview window: the scripted previewer goes in after it.
        previews = std::make_unique<testing_support::PreviewScope>();
        panel.reset(static_cast<PanelGirar*>(app::createTileContent(app::Tile::Girar, host, nullptr)));
        ASSERT_TRUE(panel);
        panel->resize(1200, 560);
        panel->show();
        panel->tileOpened();
    }
    // Destroys the panel before the scripted preview scope ends.
    void TearDown() override
    {
        panel.reset();
        previews.reset();
    }
    // Empty lot and order mean a card validated directly. An ASSERT in a helper only returns from
    // the helper, not from the test.
    void validate(int n, std::optional<int> lote = {}, std::optional<int> lan = {})
    {
        ASSERT_TRUE(session.validated()->insert(n, lote, lan));
    }
    QPushButton* button(const char* name) { return panel->findChild<QPushButton*>(QLatin1String(name)); }
    // One character per label, "_" for an empty one: "_____" means nothing shown and "00042" means
    // the full number.
    QString digits()
    {
        QString s;
        for (int d = 1; d <= 5; ++d) {
            const QString t = panel->findChild<QLabel*>(QStringLiteral("LabelS%1").arg(d))->text();
            s += t.isEmpty() ? QStringLiteral("_") : t;
        }
        return s;
    }
    // Reads the first four columns of each row joined by ';'. "1;00042;;" is draw order 1, card
    // 00042, and an empty lot and order.
    QStringList grid()
    {
        auto* view = panel->findChild<QTableView*>(QStringLiteral("DBGrid2"));
        QStringList rows;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells << view->model()->index(r, c).data().toString();
            rows << cells.join(QLatin1Char(';'));
        }
        return rows;
    }
    // A real mouse click, so a disabled button ignores it; calling ButtonGSClick directly does not
    // go through the button.
    void press() { QTest::mouseClick(button("ButtonGS"), Qt::LeftButton); }

    TempFolder folder;
    session::Session session{folder.path()};
    testing_support::ServiceScope services;
    std::unique_ptr<testing_support::PreviewScope> previews;
    testing_support::FakeTileHost host;
    std::unique_ptr<PanelGirar> panel;
};

TEST_F(GiroWindow, Card42RollsRightToLeftWithTheSoundAndShowsItsPrize)
{
    validate(42);
    QStringList seen;
    // The clock calls this on every wait, so each snapshot shows the digits as they were at that
    // wait.
    services.clock->duranteAguarda = [&](int) { seen << digits(); };
    press();
    // Seven 80 ms waits per digit, the sound started once per digit, rightmost digit first.
    EXPECT_EQ(services.clock->aguardaCalls, std::vector<int>(35, 80));
    ASSERT_EQ(services.sound->played.size(), 5);
    EXPECT_TRUE(services.sound->played.first().endsWith(QStringLiteral("cem.wav")));
    ASSERT_EQ(seen.size(), 35);
    EXPECT_EQ(seen[0], QStringLiteral("_____"));
    // Snapshot 7 is the first wait of the second digit; by then only the rightmost digit, 2, is
    // shown.
    EXPECT_EQ(seen[7].right(1), QStringLiteral("2"));
    EXPECT_EQ(seen[7].left(4), QStringLiteral("____"));
    EXPECT_EQ(seen[14].right(2), QStringLiteral("42"));
    EXPECT_EQ(seen[21].right(3), QStringLiteral("042"));
    EXPECT_EQ(seen[28].right(4), QStringLiteral("0042"));
    // Snapshot 28 is the first wait of the fifth digit: four digits are shown and the leftmost is
    // still blank.
    EXPECT_EQ(seen[28].left(1), QStringLiteral("_"));
    EXPECT_EQ(digits(), QStringLiteral("00042"));
    EXPECT_EQ(button("ButtonNo")->text(), QStringLiteral("1°"));
    // A card validated directly: no lot, no order.
    EXPECT_EQ(grid(), (QStringList{"1;00042;;"}));
    EXPECT_TRUE(button("ButtonGS")->isEnabled());

    // Every validated card drawn: the operator is told and the button comes back.
    press();
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(services.dialogs->messages[0].text,
              QStringLiteral("Todas as cartelas validadas já foram sorteadas."));
    EXPECT_TRUE(button("ButtonGS")->isEnabled());
    EXPECT_EQ(grid().size(), 1);
}

TEST_F(GiroWindow, NoValidatedCardIsTold)
{
    // With nothing validated, the message comes before any roll, so no wait is ever made.
    press();
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(services.dialogs->messages[0].text, QStringLiteral("Não há cartelas validadas para sortear."));
    EXPECT_EQ(services.dialogs->messages[0].caption, QStringLiteral("Valide cartelas"));
    EXPECT_TRUE(button("ButtonGS")->isEnabled());
    EXPECT_TRUE(services.clock->aguardaCalls.empty());
}

TEST_F(GiroWindow, PressesDuringTheRollAreIgnored)
{
    // Three cards of lot 3, with orders 1 to 3.
    validate(7, 3, 1);
    validate(8, 3, 2);
    validate(9, 3, 3);
    int clicks = 0;
    services.clock->duranteAguarda = [&](int) {
        // Acts only during the first three waits (clicks 0, 1 and 2), so that the nested presses
        // run a few times and not 35.
        if (clicks++ > 2) return;
        EXPECT_FALSE(button("ButtonGS")->isEnabled());
        press();                // the mouse on the disabled button
        panel->ButtonGSClick(); // and the handler reached another way
        // Clearing, printing or showing an old row wait for the prize: nothing is asked or previewed.
        QTest::mouseClick(button("ButtonLimpaGS"), Qt::LeftButton);
        QTest::mouseClick(button("ButtonImpGS"), Qt::LeftButton);
    };
    // Value 1 picks the second of the three cards, card 8 of lot 3, order 2, as the grid check
    // shows.
    services.random->values = {1};
    press();
    services.clock->duranteAguarda = nullptr;
    EXPECT_EQ(grid(), (QStringList{"1;00008;3;2"}));
    // The nested presses started no roll of their own: still one row and 35 waits.
    EXPECT_EQ(services.clock->aguardaCalls.size(), 35u);
    EXPECT_TRUE(services.dialogs->messages.empty());
    EXPECT_TRUE(previews->previewer->previews.empty());
    // The two presses left draw cards 7 and 9, and the order label reaches "3°".
    press();
    press();
    EXPECT_EQ(grid().size(), 3);
    EXPECT_EQ(button("ButtonNo")->text(), QStringLiteral("3°"));
}

TEST_F(GiroWindow, LimpaAsksWithNoByDefaultAndStartsAgainAtOne)
{
    validate(120, 7, 1);
    validate(121, 7, 2);
    // Value 0 picks the first card still undrawn, so 120 and then 121 are drawn.
    services.random->values = {0};
    press();
    services.random->values = {0};
    press();
    EXPECT_EQ(grid(), (QStringList{"1;00120;7;1", "2;00121;7;2"}));

    // Showing a row again: its prize and digits, without rolling or sound.
    const auto waits = services.clock->aguardaCalls.size();
    auto* view = panel->findChild<QTableView*>(QStringLiteral("DBGrid2"));
    // The handler is called directly with row 0, column 1 of the grid.
    panel->DBGrid2DblClick(view->model()->index(0, 1));
    EXPECT_EQ(digits(), QStringLiteral("00120"));
    EXPECT_EQ(button("ButtonNo")->text(), QStringLiteral("1°"));
    EXPECT_EQ(services.clock->aguardaCalls.size(), waits);
    // Two rolls of five digits played 10 sounds; showing a row again added none.
    EXPECT_EQ(services.sound->played.size(), 10);

    // "Imprime" previews the list's report.
    QTest::mouseClick(button("ButtonImpGS"), Qt::LeftButton);
    ASSERT_EQ(previews->previewer->previews.size(), 1u);
    EXPECT_EQ(previews->previewer->previews[0].report, QStringLiteral("TFormRelGiro"));

    // The first clear is answered No and the second Yes.
    services.dialogs->answers = {false, true};
    QTest::mouseClick(button("ButtonLimpaGS"), Qt::LeftButton);
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    const auto& q = services.dialogs->messages[0];
    EXPECT_EQ(q.text, QStringLiteral("Limpa mesmo o arquivo de cartelas sorteadas no giro da sorte?"));
    EXPECT_EQ(q.caption, QStringLiteral("Giro da sorte"));
    EXPECT_TRUE(q.question);
    EXPECT_EQ(q.defaultButton, app::Answer::No);
    EXPECT_EQ(grid().size(), 2);

    QTest::mouseClick(button("ButtonLimpaGS"), Qt::LeftButton);
    EXPECT_EQ(grid(), QStringList());
    EXPECT_EQ(digits(), QStringLiteral("_____"));
    EXPECT_EQ(button("ButtonNo")->text(), QString());
    // After clearing, both cards can be drawn again and the order restarts: value 1 picks 121 as
    // order 1.
    services.random->values = {1};
    press();
    EXPECT_EQ(grid(), (QStringList{"1;00121;7;2"}));
}

} // namespace
