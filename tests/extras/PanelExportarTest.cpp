/*
 * Tests the card-export panel that the tile registry builds: each test types a first card, a count
 * and a cards-per-record value into the panel's boxes, starts generation with Return keys or the
 * button, and then checks three things. These are the CSV written into the temporary program
 * folder, the messages the scripted dialog service recorded, and the progress widgets. The fixture
 * fills the card table and installs the tile contents before it asks the registry for the panel.
 * Every widget is looked up by object name.
 */
#include "extras/ui/PanelExportar.h"
#include "app/ProgramFolder.h"
#include "app/ui/TileRegistry.h"
#include "cards/CardTable.h"
#include "extras/CartGraf.h"
#include "session/Session.h"
#include "shell/TileContents.h"
#include "support/FakeTileHost.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using extras::ui::PanelExportar;
using testing_support::TempFolder;

namespace
{

// Looks a child up by object name. A missing widget is a non-fatal failure that carries the name,
// and the pointer is returned as it is, null included.
template <typename T> T* find(QWidget* root, const char* name)
{
    T* w = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

// sendEvent delivers the press and the release at once, so the panel's key handlers have run
// before this returns; no event loop is needed.
void keyClick(QWidget* w, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// A file that cannot be opened reads as an empty array, so a missing export compares equal to
// empty content.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class ExportarWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The card table is filled from the temporary folder before the panel exists, so the panel
        // sees cards to export.
        session.cards().fill(folder.path());
        shell::installTileContents(session);
        // The cast relies on the registry returning a PanelExportar for Tile::Exportar. The
        // unique_ptr owns the panel, which has no parent.
        panel.reset(static_cast<PanelExportar*>(app::createTileContent(app::Tile::Exportar, host, nullptr)));
        ASSERT_TRUE(panel);
        // The panel is shown because QWidget::isVisible on the progress panel is false while any
        // ancestor is hidden; without show() the visibility checks would always fail.
        panel->resize(895, 610);
        panel->show();
        inicial = find<QLineEdit>(panel.get(), "EditCIG");
        quantidade = find<QLineEdit>(panel.get(), "EditQuantG");
        porRegistro = find<QLineEdit>(panel.get(), "EditCRG");
        gera = find<QPushButton>(panel.get(), "ButtonGera");
        gerado = find<QLabel>(panel.get(), "LabelGerado");
        barra = find<QProgressBar>(panel.get(), "PBGera");
    }
    // Sets the three boxes directly; no editing signals stand in for typing.
    void fill(const QString& s, const QString& q, const QString& p)
    {
        inicial->setText(s);
        quantidade->setText(q);
        porRegistro->setText(p);
    }

    // Declared before the session, so the folder exists when the session is built from its path.
    // Members are destroyed in reverse, so the panel goes first and the folder last.
    TempFolder folder;
    session::Session session{folder.path()};
    testing_support::ServiceScope services;
    testing_support::FakeTileHost host;
    std::unique_ptr<PanelExportar> panel;
    QLineEdit* inicial = nullptr;
    QLineEdit* quantidade = nullptr;
    QLineEdit* porRegistro = nullptr;
    QPushButton* gera = nullptr;
    QLabel* gerado = nullptr;
    QProgressBar* barra = nullptr;
};

// Return in each box moves the focus to the next box, and Return in the last box generates. Cards
// 11 to 20 go in the first record and 21 to 30 in the second, as the expected strings show.
TEST_F(ExportarWindow, GeneratesFromTheKeyboard)
{
    EXPECT_EQ(porRegistro->text(), "1");
    EXPECT_FALSE(find<QWidget>(panel.get(), "PanelGerando")->isVisible());
    inicial->setText("11");
    inicial->setFocus();
    keyClick(inicial, Qt::Key_Return);
    EXPECT_EQ(panel->focusWidget(), quantidade);
    quantidade->setText("20");
    keyClick(quantidade, Qt::Key_Return);
    EXPECT_EQ(panel->focusWidget(), porRegistro);
    porRegistro->setText("25"); // above ten: ten cards per record
    keyClick(porRegistro, Qt::Key_Return);

    EXPECT_TRUE(services.dialogs->messages.empty());
    EXPECT_TRUE(find<QWidget>(panel.get(), "PanelGerando")->isVisible());
    EXPECT_EQ(gerado->text(), "Arquivo gerado.");
    EXPECT_EQ(barra->value(), 100);
    QByteArray written = readAll(folder.file(extras::CartGrafCsv));
    EXPECT_TRUE(written.startsWith(extras::cartGrafHeader(10)));
    // Twenty cards at ten per record make two records. With the header that is three CRLF-ended
    // lines.
    EXPECT_EQ(written.count("\r\n"), 3);
    EXPECT_TRUE(written.contains("*0001100020*;\r\n"));
    EXPECT_TRUE(written.endsWith("*0002100030*;\r\n"));

    // A box that is not a number: one card per record.
    porRegistro->setText("abc");
    // The same 20 cards now one per record: 20 records plus the header give 21 lines, and the last
    // line holds card 30.
    keyClick(porRegistro, Qt::Key_Return);
    EXPECT_TRUE(services.dialogs->messages.empty());
    written = readAll(folder.file(extras::CartGrafCsv));
    EXPECT_TRUE(written.startsWith(extras::cartGrafHeader(1)));
    EXPECT_EQ(written.count("\r\n"), 21);
    EXPECT_TRUE(written.endsWith("*00030*;\r\n"));
}

// A good export comes first, so that the refusals after it can be shown to leave that file
// untouched.
TEST_F(ExportarWindow, WritesTheFileAndTellsEveryRefusal)
{
    // From card 1, 20 cards at 10 per record: header plus two records, three lines; the last
    // record ends at card 20.
    fill("1", "20", "10");
    gera->click();
    EXPECT_EQ(gerado->text(), "Arquivo gerado.");
    const QByteArray written = readAll(folder.file(extras::CartGrafCsv));
    EXPECT_EQ(written.count("\r\n"), 3);
    EXPECT_TRUE(written.endsWith("*0001100020*;\r\n"));

    // Each case is refused with exactly one message. Start 3 with 4 per record does not begin a
    // group of four; 6 is not a multiple of 4; "abc" is not an integer; 0 per record is outside 1
    // to 10. A non-numeric per-record box falls back to 1 instead.
    struct Case {
        const char *s, *q, *p, *text, *caption;
    } cases[] = {
        {"3", "8", "4", "A cartela inicial deve ser o inicio de multiplo de 4. Pode ser 1 por exemplo.",
         "Cartela inicial inválida"},
        {"5", "6", "4", "A quantidade deve multiplo de 4. Pode ser 8 por exemplo.", "Quantidade inválida"},
        {"1", "abc", "1", "'abc' não é um valor inteiro válido.", "Erro"},
        {"1", "3", "0", "O número de cartelas por registro deve ser de 1 a 10.",
         "Cartelas por registro inválido"},
    };
    for (const Case& c : cases) {
        services.dialogs->clear();
        fill(c.s, c.q, c.p);
        gera->click();
        // ASSERT stops the test when there is no message or more than one, before messages[0] is
        // read.
        ASSERT_EQ(services.dialogs->messages.size(), 1u) << c.text;
        EXPECT_EQ(services.dialogs->messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(services.dialogs->messages[0].caption, QString::fromUtf8(c.caption));
        // No progress is left standing at 0 % for a file that is not being written.
        EXPECT_FALSE(find<QWidget>(panel.get(), "PanelGerando")->isVisible()) << c.text;
        // The button must be usable again after each refusal.
        EXPECT_TRUE(gera->isEnabled());
    }
    // The refused exports left the earlier file alone.
    EXPECT_EQ(readAll(folder.file(extras::CartGrafCsv)), written);

    // Empty boxes: nothing written, and the operator is told what is missing.
    QFile::remove(folder.file(extras::CartGrafCsv));
    // A box holding only a space counts as empty, and a first card of 0 counts as undefined. Every
    // one of these cases uses the caption "Nada a exportar".
    const struct {
        const char *s, *q, *text;
    } empty[] = {
        {"", "", "Defina a cartela inicial e a quantidade de cartelas a exportar."},
        {"", "10", "Defina a cartela inicial."},
        {"1", " ", "Defina a quantidade de cartelas a exportar."},
        {"0", "10", "Defina a cartela inicial."},
    };
    for (const auto& c : empty) {
        services.dialogs->clear();
        fill(c.s, c.q, "1");
        gera->click();
        ASSERT_EQ(services.dialogs->messages.size(), 1u) << c.text;
        EXPECT_EQ(services.dialogs->messages[0].text, QString::fromUtf8(c.text));
        EXPECT_EQ(services.dialogs->messages[0].caption, QStringLiteral("Nada a exportar"));
        EXPECT_FALSE(find<QWidget>(panel.get(), "PanelGerando")->isVisible()) << c.text;
        // The file was removed before this loop, so any refusal that wrote it would show up here.
        EXPECT_FALSE(folder.exists(extras::CartGrafCsv));
    }
    services.dialogs->clear();

    // A file that cannot be put under its name: told with the name and the reason.
    ASSERT_TRUE(QDir(folder.path()).mkdir(extras::CartGrafCsv));
    fill("1", "3", "1");
    gera->click();
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_TRUE(
        services.dialogs->messages[0].text.startsWith("Não foi possível criar o arquivo CARTGRAF.CSV."));
    // The failure is reported with the error icon, not as a plain notice.
    EXPECT_EQ(services.dialogs->messages[0].icon, app::Icon::Error);
}

// 5000 cards one per record make the write long enough for a zero-delay timer to fire during it,
// which means the panel processes events while writing.
TEST_F(ExportarWindow, AClickWhileWritingIsIgnored)
{
    fill("1", "5000", "1");
    bool nestedRan = false;
    int valueAfterNested = -1;
    QString captionAfterNested;
    bool enabledDuring = true;
    // The timer's context is the panel. It fires inside the outer generation, calls the handler
    // again and records what that second call left behind.
    QTimer::singleShot(0, panel.get(), [&] {
        nestedRan = true;
        enabledDuring = gera->isEnabled();
        panel->ButtonGeraClick();
        valueAfterNested = barra->value();
        captionAfterNested = gerado->text();
    });
    gera->click();
    ASSERT_TRUE(nestedRan);
    EXPECT_FALSE(enabledDuring);
    // The nested call did not run a generation of its own: the progress is still below 100 and the
    // caption still says the file is being written.
    EXPECT_LT(valueAfterNested, 100);
    EXPECT_EQ(captionAfterNested, "Gerando o arquivo...");
    EXPECT_EQ(gerado->text(), "Arquivo gerado.");
    EXPECT_TRUE(gera->isEnabled());
    // Only the outer run wrote the file: one header line plus 5000 records.
    EXPECT_EQ(readAll(folder.file(extras::CartGrafCsv)).count("\r\n"), 5001);
}
