/*
 * Drives the main window with clicks and keys: a tile grows into the menu area once and goes back
 * exactly to its place, the window scales and goes full screen, registered contents are opened,
 * closed and reached through hosts of their own, exit asks first, letter and prize edits are
 * written on leaving their boxes, and the presentation picture is loaded or silently cleared. The
 * MainForm fixture builds the window on a fresh temporary folder under scripted services, whose
 * clock and dialog fakes record the waits and messages the tests read back. Tests that register
 * content factories clear them again at the end.
 */
#include "app/ProgramFolder.h"
#include "app/SettingsRecord.h"
#include "app/ui/PictureBox.h"
#include "app/ui/TileContent.h"
#include "app/ui/TileHost.h"
#include "app/ui/TileRegistry.h"
#include "session/Session.h"
#include "shell/TMainForm.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

using app::Tile;
using shell::TMainForm;
using testing_support::ServiceScope;
using testing_support::TempFolder;

namespace
{

// A tile content that counts the main window's calls and keeps the host it was given.
class CountingContent : public QWidget, public app::TileContent
{
public:
    // Keeps the host reference that the window's factory call passes, so a test can compare the
    // hosts of two contents and call them directly, as the content itself would.
    CountingContent(app::TileHost& host, QWidget* parent) : QWidget(parent), host(host) {}
    app::TileHost& host;
    int opened = 0;
    int closed = 0;
    bool showsOnOpen = false;   // as the draw screen, which asks first and then shows itself
    bool visibleAtOpen = false; // whether it was already on screen when it was asked to open
    // Visibility is read before the optional show(), so a test can tell whether the window put the
    // content on screen before or after asking it to open.
    void tileOpened() override
    {
        ++opened;
        visibleAtOpen = isVisible();
        if (showsOnOpen) show();
    }
    void tileClosed() override { ++closed; }
};

class MainForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form = std::make_unique<TMainForm>(session);
        // An ASSERT failing in SetUp skips the test body, so no test runs on a window whose
        // creation failed.
        ASSERT_TRUE(form->FormCreate());
        form->show();
    }

    void click(const char* pictureName)
    {
        // Found by object name. An ASSERT failing here ends only this helper, and the calling test
        // goes on after it.
        QWidget* picture = form->findChild<QWidget*>(QLatin1String(pictureName));
        ASSERT_TRUE(picture) << pictureName;
        QTest::mouseClick(picture, Qt::LeftButton);
    }

    QPushButton* button(const QString& name) { return form->findChild<QPushButton*>(name); }

    // Members are built in this order, so dir exists before session is given its path. They are
    // destroyed in reverse, so form goes before the session it was made with.
    ServiceScope services;
    TempFolder dir;
    session::Session session{dir.path()};
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(MainForm, TileOpensOnceAndSaiPutsItBackExactly)
{
    // Sortear is left out because its picture opens a separate draw screen, which the
    // MainFormTiles test covers.
    struct Case {
        Tile tile;
        const char* picture;
        const char* sai;
    };
    const std::vector<Case> cases{{Tile::Emissao, "ImagemEmissao", "ButtonSaiEmissao"},
                                  {Tile::Valida, "ImagemValida", "ButtonSaiValida"},
                                  {Tile::Girar, "ImagemGirar", "ButtonSaiGirar"},
                                  {Tile::Exportar, "ImagemExportar", "ButtonSaiExportar"},
                                  {Tile::Informar, "ImagemInformar", "ButtonSaiInformar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        shell::TilePanel* tile = form->panel(c.tile);
        const QRect before = tile->geometry();
        // Cleared so that the count below holds only the waits of this tile's opening.
        services.clock->plainWaits.clear();

        click(c.picture);
        // Compared with rect(), which sits at (0, 0), rather than with the menu area's geometry():
        // the open tile takes the menu area's full size at that origin.
        EXPECT_EQ(tile->geometry(), form->menuArea()->rect());
        EXPECT_TRUE(tile->isOpen());
        EXPECT_TRUE(button(c.sai)->isVisible());
        // Ten steps, each held for at least 0.0864 s without processing events.
        EXPECT_EQ(services.clock->plainWaits, std::vector<int>(10, 87));

        // A second click on the open tile's picture changes nothing and waits no new steps, so the
        // count stays at ten.
        click(c.picture);
        EXPECT_EQ(tile->geometry(), form->menuArea()->rect());
        EXPECT_EQ(services.clock->plainWaits.size(), 10u);

        // The geometry saved before opening must come back exactly.
        QTest::mouseClick(button(c.sai), Qt::LeftButton);
        EXPECT_EQ(tile->geometry(), before);
        EXPECT_FALSE(tile->isOpen());
        EXPECT_FALSE(button(c.sai)->isVisible());
    }
    // The information tile has its texts even when no subsystem fills it.
    EXPECT_TRUE(form->findChild<QWidget*>("PainelInformar"));
}

TEST_F(MainForm, TheWindowResizesAndF11PutsItFullScreen)
{
    // Starts from a known size so that the later proportions are measured from it.
    form->resize(1333, 686);
    const QRect tile = form->panel(Tile::Girar)->geometry();
    const QRect menu = form->menuArea()->geometry();
    // Larger: the menu and its tiles grow in proportion.
    form->resize(1920, 1040);
    // 1.4 lies under both ratios, 1920/1333 ≈ 1.44 for the width and 1040/686 ≈ 1.52 for the
    // height, so rounding of the scaled geometry cannot fail the checks.
    EXPECT_GT(form->menuArea()->width(), menu.width() * 1.4);
    EXPECT_GT(form->panel(Tile::Girar)->geometry().width(), tile.width() * 1.4);
    EXPECT_GT(form->panel(Tile::Girar)->geometry().top(), tile.top() * 1.4);
    // An open tile fills the menu area at any size, and goes back to its place in proportion.
    click("ImagemInformar");
    // Resized back while the Informar tile is open, the tile still fills the menu area at the new
    // size.
    form->resize(1333, 686);
    EXPECT_EQ(form->panel(Tile::Informar)->geometry(), form->menuArea()->rect());
    QTest::mouseClick(button("ButtonSaiInformar"), Qt::LeftButton);
    // The closed tiles are put back in proportion: at the first size, Girar's geometry is again
    // the one recorded there.
    EXPECT_EQ(form->panel(Tile::Girar)->geometry(), tile);

    // Key events reach the window only while it is the active one.
    QApplication::setActiveWindow(form.get());
    QTest::keyClick(form.get(), Qt::Key_F11);
    EXPECT_TRUE(form->isFullScreen());
    QTest::keyClick(form.get(), Qt::Key_F11);
    EXPECT_FALSE(form->isFullScreen());
}

TEST_F(MainForm, KeyboardOpensWithEnterAndClosesWithEsc)
{
    QApplication::setActiveWindow(form.get());
    shell::TilePanel* tile = form->panel(Tile::Informar);
    const QRect before = tile->geometry();
    QWidget* picture = form->findChild<QWidget*>("ImagemInformar");
    picture->setFocus();
    QTest::keyClick(picture, Qt::Key_Return);
    EXPECT_TRUE(tile->isOpen());
    // Escape is sent to a widget inside the tile, so the key closes the tile from within its
    // content.
    QTest::keyClick(form->findChild<QWidget*>("MemoInformar"), Qt::Key_Escape);
    EXPECT_FALSE(tile->isOpen());
    EXPECT_EQ(tile->geometry(), before);
}

TEST(MainFormTiles, HostRegisteredContentAndOpenTheDrawScreen)
{
    ServiceScope services;
    TempFolder dir;
    session::Session session(dir.path());

    // Without a draw screen the draw picture does nothing.
    {
        // No factory is registered for Sortear yet, so the window has no draw screen and the click
        // leaves the tile where it was.
        TMainForm form(session);
        ASSERT_TRUE(form.FormCreate());
        form.show();
        const QRect before = form.panel(Tile::Sortear)->geometry();
        QTest::mouseClick(form.findChild<QWidget*>("ImagemSortear"), Qt::LeftButton);
        EXPECT_EQ(form.drawScreen(), nullptr);
        EXPECT_EQ(form.panel(Tile::Sortear)->geometry(), before);
    }

    // A QPointer becomes null if the window deletes the content, so later checks see null rather
    // than a freed object.
    QPointer<CountingContent> girar, sorteio;
    // The factories capture these locals by reference, and both locals outlive the window made
    // below.
    app::registerTileContent(Tile::Girar, [&](app::TileHost& host, QWidget* parent) {
        girar = new CountingContent(host, parent);
        return girar.data();
    });
    app::registerTileContent(Tile::Sortear, [&](app::TileHost& host, QWidget* parent) {
        sorteio = new CountingContent(host, parent);
        sorteio->setObjectName("PanelSorteio");
        sorteio->showsOnOpen = true;
        sorteio->resize(900, 600);
        return sorteio.data();
    });
    TMainForm form(session);
    ASSERT_TRUE(form.FormCreate());
    form.show();
    // The content is made while the window is created and stays hidden until its tile is opened.
    ASSERT_TRUE(girar);
    EXPECT_FALSE(girar->isVisible());
    QTest::mouseClick(form.findChild<QWidget*>("ImagemGirar"), Qt::LeftButton);
    EXPECT_TRUE(girar->isVisible());
    EXPECT_EQ(girar->opened, 1);
    QTest::mouseClick(form.findChild<QPushButton*>("ButtonSaiGirar"), Qt::LeftButton);
    EXPECT_EQ(girar->closed, 1);
    EXPECT_FALSE(girar->isVisible());

    const QRect tileBefore = form.panel(Tile::Sortear)->geometry();
    // Two rounds: the draw screen is made on the first click only and shown again on the second,
    // each time after its tileOpened call.
    for (int i = 1; i <= 2; ++i) {
        QTest::mouseClick(form.findChild<QWidget*>("ImagemSortear"), Qt::LeftButton);
        ASSERT_TRUE(sorteio);
        EXPECT_EQ(form.drawScreen(), sorteio.data()); // made once, shown again
        EXPECT_TRUE(sorteio->isVisible());
        EXPECT_EQ(sorteio->pos(), QPoint(4, 4));
        EXPECT_EQ(sorteio->opened, i);
        EXPECT_FALSE(sorteio->visibleAtOpen); // its question comes before the screen
        // Hidden by hand so that the next click starts from a closed screen.
        sorteio->hide();
    }
    // The Sortear tile itself never moves. Only the draw screen shows.
    EXPECT_EQ(form.panel(Tile::Sortear)->geometry(), tileBefore);
    // Unregistered so that later tests build their windows without these factories.
    app::registerTileContent(Tile::Girar, nullptr);
    app::registerTileContent(Tile::Sortear, nullptr);
}

// Each tile's content has a host of its own: what it asks reaches the main window, and what
// happens on the main window reaches it.
TEST(MainFormTiles, EachContentReachesTheWindowThroughItsHost)
{
    ServiceScope services;
    TempFolder dir;
    session::Session session(dir.path());
    QPointer<CountingContent> valida, girar;
    app::registerTileContent(Tile::Valida, [&](app::TileHost& host, QWidget* parent) {
        valida = new CountingContent(host, parent);
        return valida.data();
    });
    app::registerTileContent(Tile::Girar, [&](app::TileHost& host, QWidget* parent) {
        girar = new CountingContent(host, parent);
        return girar.data();
    });
    // The guard unregisters even when an ASSERT below returns early.
    const auto forget = qScopeGuard([] {
        app::registerTileContent(Tile::Valida, nullptr);
        app::registerTileContent(Tile::Girar, nullptr);
    });
    TMainForm form(session);
    ASSERT_TRUE(form.FormCreate());
    form.show();
    ASSERT_TRUE(valida && girar);
    // A separate host for each content is what lets closeTile below close one tile only.
    ASSERT_NE(&valida->host, &girar->host);
    // Compared with the menu area's geometry(), not with its rect(): tileArea() is given in the
    // parent's coordinates.
    EXPECT_EQ(girar->host.tileArea(), form.menuArea()->geometry());

    // The presentation picture.
    QImage red(8, 6, QImage::Format_RGB32);
    red.fill(Qt::red);
    girar->host.showPresentation(red);
    EXPECT_EQ(form.presentation()->image(), red);
    girar->host.showPresentation(QImage());
    EXPECT_TRUE(form.presentation()->image().isNull());

    // The prize captions beside the emission tile go and come back; the letters stay.
    QTest::mouseClick(form.findChild<QWidget*>("ImagemEmissao"), Qt::LeftButton);
    auto* premios = form.findChild<QWidget*>("PanelPremios");
    auto* letras = form.findChild<QWidget*>("PanelPalavra");
    ASSERT_TRUE(premios && letras);
    EXPECT_TRUE(premios->isVisible());
    girar->host.showPrizeCaptions(false);
    EXPECT_FALSE(premios->isVisible());
    EXPECT_TRUE(letras->isVisible());
    girar->host.showPrizeCaptions(true);
    EXPECT_TRUE(premios->isVisible());
    QTest::mouseClick(form.findChild<QPushButton*>("ButtonSaiEmissao"), Qt::LeftButton);

    // A content closes its own tile only.
    shell::TilePanel* tile = form.panel(Tile::Valida);
    const QRect before = tile->geometry();
    QTest::mouseClick(form.findChild<QWidget*>("ImagemValida"), Qt::LeftButton);
    ASSERT_TRUE(tile->isOpen());
    // Girar's tile is not open, so this call leaves the open Valida tile as it is.
    girar->host.closeTile();
    EXPECT_TRUE(tile->isOpen());
    EXPECT_EQ(valida->closed, 0);
    valida->host.closeTile();
    EXPECT_FALSE(tile->isOpen());
    EXPECT_EQ(tile->geometry(), before);
    EXPECT_EQ(valida->closed, 1);
    valida->host.closeTile(); // already closed: nothing more
    EXPECT_EQ(valida->closed, 1);

    // A click on the presentation picture and the window's activation reach every content.
    int clicks = 0, activations = 0;
    // Only these two hosts are connected, so one click counting 2 shows that it reached both.
    for (CountingContent* c : {valida.data(), girar.data()}) {
        QObject::connect(&c->host, &app::TileHost::presentationClicked, [&] { ++clicks; });
        QObject::connect(&c->host, &app::TileHost::activated, [&] { ++activations; });
    }
    QTest::mouseClick(form.presentation(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    // Earlier steps may already have activated the window, so only the change is checked.
    const int activationsBefore = activations;
    form.FormActivate();
    EXPECT_EQ(activations, activationsBefore + 2);
}

TEST_F(MainForm, ExitAsksAndNoKeepsTheProgramRunning)
{
    // The scripted dialog answers No to the exit question.
    services.dialogs->answers = {false};
    // close() returns false when the close is refused, and the settings record stays open.
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(session.settings().isOpen());
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    const testing_support::Message& m = services.dialogs->messages[0];
    EXPECT_EQ(m.text, "Quer mesmo sair do sistema?");
    EXPECT_EQ(m.caption, "Sair do sistema");
    EXPECT_TRUE(m.question);
    EXPECT_EQ(m.defaultButton, app::Answer::No);

    // Answering Yes lets the same close go through.
    services.dialogs->answers = {true};
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(MainForm, LetterChangeIsPostedOnLeavingTheBoxAndReachesEveryTarget)
{
    QObject owner;
    QStringList seen;
    // A letter target is also called once when it is registered, so from here on seen holds the
    // current letters B, I, N, G, O.
    session.settings().registerLetterTarget(&owner, [&](const QStringList& letters) { seen = letters; });
    click("ImagemEmissao");
    QApplication::setActiveWindow(form.get());

    auto* dbn = form->findChild<QLineEdit*>("DBN");
    auto* prize = form->findChild<QLineEdit*>("DBEdit12");
    ASSERT_TRUE(dbn && prize);
    dbn->setFocus();
    // selectAll makes the typed X replace the letter the box held.
    dbn->selectAll();
    QTest::keyClicks(dbn, "XY"); // a letter box holds one character
    EXPECT_EQ(dbn->text(), "X");
    // Index 2 is the third letter, which still holds the N from the registration call.
    EXPECT_EQ(seen.value(2), "N"); // nothing posted while the box has the focus

    prize->setFocus(); // from the letters to the prizes: the letters box is left
    EXPECT_EQ(seen, QStringList({"B", "I", "X", "G", "O"}));
    QTest::keyClicks(prize, QString(35, 'p')); // a prize box holds thirty
    EXPECT_EQ(prize->text().size(), 30);
    // Moving the focus out of the prize box is what writes it.
    button("ButtonSaiEmissao")->setFocus();

    // The file is read directly, which shows that both edits reached the settings file and not
    // just the window.
    auto file = store::WorkFile::open(dir.file(store::schemas::Premios));
    const store::Record r = file->first();
    EXPECT_EQ(r.value(file->fieldIndex("Ln")).toString(), "X");
    EXPECT_EQ(r.value(file->fieldIndex("premio12")).toString(), QString(30, 'p'));
}

TEST_F(MainForm, ActivationLoadsThePresentationPictureOrClearsItSilently)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Saved as minha.JPG and asked for below as minha.jpg, so the load must find the file whatever
    // its letter case.
    ASSERT_TRUE(picture.save(dir.file("minha.JPG"), "JPG"));
    auto* shown = form->findChild<app::PictureBox*>("ImageApresenta");
    ASSERT_TRUE(shown);

    const std::vector<std::pair<QString, bool>> cases{
        {"minha.jpg", true}, {"faltando.jpg", false}, {"", false}, {"Nenhum", false}};
    for (const auto& [name, loads] : cases) {
        SCOPED_TRACE(name.toStdString());
        // Each case starts with a picture shown, so that clearing it can be seen.
        shown->setImage(picture);
        // A missing file, an empty name and Nenhum each clear the picture.
        session.settings().setValue("CApresenta", name);
        form->FormActivate();
        EXPECT_EQ(!shown->image().isNull(), loads);
    }
    // A file that is not a picture: cleared too.
    QFile junk(dir.file("quebrada.jpg"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    session.settings().setValue("CApresenta", "quebrada.jpg");
    form->FormActivate();
    EXPECT_TRUE(shown->image().isNull());
    // No message was shown for any of the failed loads.
    EXPECT_TRUE(services.dialogs->messages.empty());
}

TEST(Program, SecondStartOnTheSameFolderEndsSilently)
{
    TempFolder dir;
    // This lock on the folder plays the first running copy. tryLock(0) takes it without waiting.
    QLockFile running(dir.file("tombolaria.lock"));
    ASSERT_TRUE(running.tryLock(0));
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the second process start without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(TOMBOLARIA_PROGRAM), {"--pasta", dir.path()});
    // Waits up to 60000 ms for the second start to end on its own.
    ASSERT_TRUE(second.waitForFinished(60000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
    // The second start stopped before preparing any working file.
    EXPECT_FALSE(dir.exists("premios.cds")); // nothing was prepared
}
