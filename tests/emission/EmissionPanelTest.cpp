#include "EmissionFixture.h"

#include "app/ui/TileRegistry.h"
#include "emission/CardLook.h"
#include "emission/SheetModel.h"
#include "emission/ui/EmissionPanel.h"
#include "report/ui/PreviewWindow.h"
#include "shell/TMainForm.h"
#include "support/FakeTileHost.h"
#include "support/PdfTools.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using emission::ui::EmissionPanel;

namespace
{
template <class T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}
bool selected(QWidget& w, const QString& frame)
{
    return w.findChild<QFrame*>(frame)->property("selecionado").toBool();
}
} // namespace

TEST_F(EmissionTest, PanelRestoresTheStoredModelWithItsTrailingBlank)
{
    session.settings().setValues({{QStringLiteral("NomeMod"), QStringLiteral("1 cartela com 1 a 6 quadros ")},
                                  {QStringLiteral("NP"), 5}});
    EmissionPanel panel(session);
    EXPECT_EQ(child<QLabel>(panel, "LabelNomemod")->text(), QStringLiteral("1 cartela com 1 a 6 quadros "));
    EXPECT_EQ(child<QLineEdit>(panel, "EditNP")->text(), QStringLiteral("5"));
    EXPECT_EQ(child<QLabel>(panel, "LabelQuadros")->text(), QStringLiteral("De 1 a 6"));
    EXPECT_EQ(child<QTabWidget>(panel, "PageControl1")->currentIndex(), 0);
    EXPECT_TRUE(selected(panel, QStringLiteral("Shape1a6")));
    EXPECT_FALSE(child<QCheckBox>(panel, "CBRodape")->isChecked());
    EXPECT_TRUE(services.dialogs->messages.empty());
}

TEST_F(EmissionTest, ClickingAPictureSelectsItsModel)
{
    QWidget window;
    auto* panel = new EmissionPanel(session, &window);
    window.show();
    QTest::mouseClick(child<QLabel>(*panel, "Imagemc12"), Qt::LeftButton);
    EXPECT_EQ(child<QLabel>(*panel, "LabelNomemod")->text(), QStringLiteral("12 cartelas por folha"));
    EXPECT_EQ(child<QTabWidget>(*panel, "PageControl1")->currentIndex(), 2);
    int frames = 0;
    for (const auto& m : emission::sheetModels())
        frames += selected(*panel, m.frame) ? 1 : 0;
    EXPECT_EQ(frames, 1);
    EXPECT_TRUE(selected(*panel, QStringLiteral("Shapec12")));

    QTest::mouseClick(child<QLabel>(*panel, "ImagemBELogo"), Qt::LeftButton);
    EXPECT_TRUE(child<QWidget>(*panel, "PanelFormaBE")->isVisible());
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(services.dialogs->messages[0].caption, QStringLiteral("Imagens da cartela"));
    EXPECT_TRUE(services.dialogs->messages[0].text.startsWith(
        QStringLiteral("Antes de emitir, carregue a imagem de fundo")));
    QTest::mouseClick(child<QLabel>(*panel, "Imagemrifa"), Qt::LeftButton);
    EXPECT_FALSE(child<QWidget>(*panel, "PanelFormaBE")->isVisible());
    // Changing the tab by hand runs the change event: the boards box only on tabs A and F.
    child<QTabWidget>(*panel, "PageControl1")->setCurrentIndex(1);
    EXPECT_TRUE(child<QWidget>(*panel, "PanelQuadros")->isVisible());
    child<QTabWidget>(*panel, "PageControl1")->setCurrentIndex(2);
    EXPECT_FALSE(child<QWidget>(*panel, "PanelQuadros")->isVisible());
}

TEST_F(EmissionTest, QuantityBoxWarnsAboveAHundredSheetsAndEmptiesOnEntry)
{
    QWidget window;
    auto* panel = new EmissionPanel(session, &window);
    auto* other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(child<QLabel>(*panel, "Imagemc6"), Qt::LeftButton);
    auto* qt = child<QLineEdit>(*panel, "EditQT");
    for (const char* typed : {"600", "700"}) {
        services.dialogs->clear();
        qt->setFocus();
        QTest::keyClicks(qt, QLatin1String(typed));
        other->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(services.dialogs->messages.size(), typed[0] == '7' ? 1u : 0u) << typed;
    }
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(services.dialogs->messages[0].caption, QStringLiteral("Atenção"));
    qt->setFocus();
    EXPECT_TRUE(qt->text().isEmpty());
}

TEST_F(EmissionTest, EmiteButtonRunsTheRequestAndRewritesTheBoards)
{
    QWidget window;
    auto* panel = new EmissionPanel(session, &window);
    window.show();
    QTest::mouseClick(child<QLabel>(*panel, "Imagem1a3"), Qt::LeftButton);
    child<QLineEdit>(*panel, "EditNP")->setText(QStringLiteral("7"));
    child<QLineEdit>(*panel, "EditCI")->setText(QStringLiteral("37"));
    child<QLineEdit>(*panel, "EditQT")->setText(QStringLiteral("2"));
    QTest::mouseClick(child<QPushButton>(*panel, "ButtonOK"), Qt::LeftButton);
    EXPECT_EQ(child<QLineEdit>(*panel, "EditNP")->text(), QStringLiteral("3"));
    ASSERT_EQ(preview.previewer->prints.size(), 1u);
    EXPECT_EQ(preview.previewer->prints[0].report, QStringLiteral("TFormCar3"));
    EXPECT_EQ(preview.previewer->prints[0].pages, 2);
    EXPECT_EQ(session.settings().text(QStringLiteral("NomeMod")),
              QStringLiteral("1 cartela com 1 a 3 quadros"));
}

// The program's own preview and printer dialog, answered as the operator would: the preview
// closed, the printer dialog given to `printer` (OK or Cancel).
TEST_F(EmissionTest, CancelInThePrinterDialogEndsTheEmissionWithNothingPrinted)
{
    report::ui::installPreviewWindow(dir.path());
    QWidget window;
    auto* panel = new EmissionPanel(session, &window);
    window.show();
    QTest::mouseClick(child<QLabel>(*panel, "Imagem1a3"), Qt::LeftButton);
    child<QLineEdit>(*panel, "EditNP")->setText(QStringLiteral("1"));
    child<QLineEdit>(*panel, "EditCI")->setText(QStringLiteral("1"));
    child<QLineEdit>(*panel, "EditQT")->setText(QStringLiteral("1"));

    std::function<void(QDialog&, QLineEdit&)> printer;
    QStringList proposed; // the file the printer dialog proposed, each time
    QTimer operador;
    QObject::connect(&operador, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        if (d->objectName() == QLatin1String("PreviewWindow")) {
            d->accept();
        } else if (d->objectName() == QLatin1String("DialogoImpressora")) {
            auto* file = d->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_TRUE(file);
            proposed << file->text();
            printer(*d, *file);
        }
    });
    operador.start(5);

    // A first emission printed to a file of the operator's choosing.
    const QString anterior = dir.file(QStringLiteral("anterior.pdf"));
    printer = [&](QDialog& d, QLineEdit& file) {
        file.setText(anterior);
        d.accept();
    };
    QTest::mouseClick(child<QPushButton>(*panel, "ButtonOK"), Qt::LeftButton);
    ASSERT_EQ(testing_support::pdfPageCount(anterior), 1);
    ASSERT_EQ(services.dialogs->messages.size(), 1u) // "Confirma a emissão das cartelas?"
        << services.dialogs->messages.back().text.toStdString();
    QFile f(anterior);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    // The next one is cancelled in the printer dialog, which proposed a new file in the program
    // folder rather than the one just printed.
    services.dialogs->clear();
    printer = [](QDialog& d, QLineEdit&) { d.reject(); };
    QTest::mouseClick(child<QPushButton>(*panel, "ButtonOK"), Qt::LeftButton);
    operador.stop();
    ASSERT_EQ(proposed.size(), 2);
    EXPECT_EQ(QFileInfo(proposed[0]).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(proposed[1]).absolutePath(), QFileInfo(dir.path()).absoluteFilePath());
    EXPECT_TRUE(proposed[1].endsWith(QLatin1String(".pdf")));
    EXPECT_NE(QFileInfo(proposed[1]).fileName(), QStringLiteral("anterior.pdf"));
    EXPECT_TRUE(services.dialogs->messages.empty()); // no question, nothing printed
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("anterior.pdf")});
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));
}

TEST_F(EmissionTest, FillColourChoices)
{
    EmissionPanel panel(session);
    auto& s = session.settings();
    child<QPushButton>(panel, "ButtonCorFundo")->click();
    child<QRadioButton>(panel, "RBTrans")->click();
    EXPECT_EQ(s.integer(QStringLiteral("CorFundo")), emission::NoColour);
    // "Definir cor" cancelled after "Transparente": the preset stays stored.
    child<QPushButton>(panel, "ButtonCorFundo")->click();
    services.dialogs->colors.push_back(std::nullopt);
    child<QRadioButton>(panel, "RBDefCor")->click();
    EXPECT_EQ(s.integer(QStringLiteral("CorFundo")), emission::NoColour);
    child<QPushButton>(panel, "ButtonCorFundo")->click();
    services.dialogs->colors.push_back(QColor(Qt::yellow));
    child<QRadioButton>(panel, "RBDefCor")->click();
    EXPECT_EQ(s.integer(QStringLiteral("CorFundo")), 0x00FFFF);
    services.dialogs->colors.push_back(QColor(Qt::blue));
    child<QPushButton>(panel, "ButtonCorDezena")->click();
    EXPECT_EQ(s.integer(QStringLiteral("CorDezena")), 0xFF0000);
    child<QPushButton>(panel, "ButtonLimpaFundo")->click();
    EXPECT_EQ(s.text(QStringLiteral("CFundo")), QStringLiteral("Nenhum"));
    EXPECT_EQ(child<QLineEdit>(panel, "EditImagemFundo")->text(), QStringLiteral("Nenhum"));
}

TEST_F(EmissionTest, StartScreenPictureAndFocusRefresh)
{
    QWidget window;
    testing_support::FakeTileHost host;
    auto* panel = new EmissionPanel(session, &window, &host);
    window.resize(800, 600);
    window.show();
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    ASSERT_TRUE(img.save(dir.file(QStringLiteral("tela.jpg")), "PNG"));

    // A click on the main window's picture, with the tile closed: the panel comes over the window.
    panel->hide();
    emit host.presentationClicked();
    auto* painel = window.findChild<QWidget*>(QStringLiteral("PanelApresenta"));
    ASSERT_TRUE(painel);
    EXPECT_TRUE(painel->isVisible());
    EXPECT_EQ(painel->parentWidget(), &window);
    services.dialogs->files.push_back(dir.file(QStringLiteral("tela.jpg")));
    window.findChild<QPushButton*>(QStringLiteral("ButtonFilesApresenta"))->click();
    EXPECT_EQ(session.settings().text(QStringLiteral("CApresenta")), dir.file(QStringLiteral("tela.jpg")));
    EXPECT_EQ(QColor(host.presentation.pixel(0, 0)), QColor(Qt::magenta));
    window.findChild<QPushButton*>(QStringLiteral("ButtonLimpaApresenta"))->click();
    EXPECT_TRUE(host.presentation.isNull());
    EXPECT_EQ(session.settings().text(QStringLiteral("CApresenta")), QStringLiteral("Nenhum"));

    // The focus refresh loads the stored centre picture into the forms that exist, and the
    // stored presentation picture into the main window's.
    emission::SheetForm& form = panel->emissao().useForm(QStringLiteral("TFormCar"));
    ASSERT_TRUE(img.save(dir.file(QStringLiteral("Curinga5.jpg")), "PNG"));
    session.settings().setValue(QStringLiteral("CApresenta"), QStringLiteral("tela.jpg"));
    const int shown = host.presentations;
    emit host.activated();
    EXPECT_EQ(QColor(form.boards[0].curinga->image.pixel(0, 0)), QColor(Qt::magenta));
    EXPECT_EQ(child<QLineEdit>(*panel, "EditImagemFundo")->text(), QStringLiteral("Nenhum"));
    EXPECT_EQ(child<QLineEdit>(window, "EditImagemApresenta")->text(), QStringLiteral("tela.jpg"));
    EXPECT_EQ(host.presentations, shown + 1);
    EXPECT_EQ(QColor(host.presentation.pixel(0, 0)), QColor(Qt::magenta));
}

// The prize captions beside the panel go away for the models of the "Outros" page only.
TEST_F(EmissionTest, PrizeCaptionsFollowTheModelsPage)
{
    testing_support::FakeTileHost host;
    EmissionPanel panel(session, nullptr, &host);
    auto* tabs = child<QTabWidget>(panel, "PageControl1");
    const int start = tabs->currentIndex();
    for (int i = 1; i <= tabs->count(); ++i) {
        const int page = (start + i) % tabs->count(); // every page once, each a change
        SCOPED_TRACE(page);
        host.prizeCaptions.reset();
        tabs->setCurrentIndex(page);
        ASSERT_TRUE(host.prizeCaptions.has_value());
        EXPECT_EQ(*host.prizeCaptions, page != 3);
    }
}

// On the main window: its presentation picture opens the start-screen panel even before the
// emission tile was ever opened, the panel's buttons change that picture, and the "Outros" page
// hides the prize captions beside the tile.
TEST_F(EmissionTest, OnTheMainWindowThePanelReachesThePictureAndThePrizeCaptions)
{
    session.settings().close();
    emission::ui::installEmissionTile(session);
    shell::TMainForm form(session);
    ASSERT_TRUE(form.FormCreate());
    form.show();
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    ASSERT_TRUE(img.save(dir.file(QStringLiteral("tela.jpg")), "PNG"));

    QTest::mouseClick(form.presentation(), Qt::LeftButton);
    auto* painel = form.findChild<QWidget*>(QStringLiteral("PanelApresenta"));
    ASSERT_TRUE(painel);
    EXPECT_TRUE(painel->isVisible());
    EXPECT_EQ(painel->parentWidget(), &form);
    services.dialogs->files.push_back(dir.file(QStringLiteral("tela.jpg")));
    child<QPushButton>(form, "ButtonFilesApresenta")->click();
    EXPECT_EQ(QColor(form.presentation()->image().pixel(0, 0)), QColor(Qt::magenta));
    child<QPushButton>(form, "ButtonLimpaApresenta")->click();
    EXPECT_TRUE(form.presentation()->image().isNull());

    form.ImagemEmissaoClick(QStringLiteral("ImagemEmissao"));
    auto* tabs = child<QTabWidget>(form, "PageControl1");
    auto* premios = child<QWidget>(form, "PanelPremios");
    tabs->setCurrentIndex(3);
    EXPECT_FALSE(premios->isVisible());
    EXPECT_TRUE(child<QWidget>(form, "PanelPalavra")->isVisible());
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(premios->isVisible());
}

// A stored model of the "Outros modelos" page hides the prize captions from the start, although
// the emission content is made before the captions panel.
TEST_F(EmissionTest, AStoredModelOfTheOtherPageStartsWithThePrizeCaptionsHidden)
{
    session.settings().close();
    emission::ui::installEmissionTile(session);
    {
        shell::TMainForm first(session); // its start-up makes the folder's files
        ASSERT_TRUE(first.FormCreate());
    }
    ASSERT_TRUE(session.settings().setNomeMod(QLatin1String(emission::names::Rifa)));
    shell::TMainForm form(session);
    ASSERT_TRUE(form.FormCreate());
    form.show();
    form.ImagemEmissaoClick(QStringLiteral("ImagemEmissao"));
    EXPECT_EQ(child<QTabWidget>(form, "PageControl1")->currentIndex(), 3);
    EXPECT_FALSE(child<QWidget>(form, "PanelPremios")->isVisible());
    EXPECT_TRUE(child<QWidget>(form, "PanelPalavra")->isVisible());
}

TEST_F(EmissionTest, FirstCardBoxEmptiesOnEntryEvenAfterTheSheetWarning)
{
    QWidget window;
    auto* panel = new EmissionPanel(session, &window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(child<QLabel>(*panel, "Imagemc6"), Qt::LeftButton);
    // The warning is a real modal box here: it takes the focus while it is open.
    services.dialogs->onMessage = [&window](const testing_support::Message&) {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Atenção"), QStringLiteral("x"),
                        QMessageBox::Ok, &window);
        QTimer::singleShot(0, &box, &QMessageBox::accept);
        box.exec();
    };
    auto* ci = child<QLineEdit>(*panel, "EditCI");
    auto* qt = child<QLineEdit>(*panel, "EditQT");
    ci->setFocus();
    QTest::keyClicks(ci, QStringLiteral("1"));
    qt->setFocus();
    QTest::keyClicks(qt, QStringLiteral("700"));
    QTest::mouseClick(ci, Qt::LeftButton);
    QCoreApplication::processEvents(); // the box opens and closes; the window is active again
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), ci);
    QTest::keyClicks(ci, QStringLiteral("1"));
    EXPECT_EQ(ci->text(), QStringLiteral("1"));
    EXPECT_EQ(qt->text(), QStringLiteral("700")); // the quantity typed stays
    // Coming back from another window is no entry: the typed card stays.
    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), ci);
    EXPECT_EQ(ci->text(), QStringLiteral("1"));
}

TEST_F(EmissionTest, AClickOnEmiteDuringAnEmissionDoesNothing)
{
    QWidget window;
    auto* panel = new EmissionPanel(session, &window);
    window.show();
    QTest::mouseClick(child<QLabel>(*panel, "Imagemc6"), Qt::LeftButton);
    child<QLineEdit>(*panel, "EditCI")->setText(QStringLiteral("1"));
    child<QLineEdit>(*panel, "EditQT")->setText(QStringLiteral("60"));
    auto* ok = child<QPushButton>(*panel, "ButtonOK");
    // While the sheets print, the operator clicks "Emite" again and presses ENTER on it: the
    // events wait in the queue as they would behind a busy window.
    int clicks = 0;
    services.dialogs->onProgress = [&](int done, int) {
        if (done != 1 || clicks++) return;
        const QPoint c = ok->rect().center();
        QCoreApplication::postEvent(ok, new QMouseEvent(QEvent::MouseButtonPress, c, ok->mapToGlobal(c),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(ok, new QMouseEvent(QEvent::MouseButtonRelease, c, ok->mapToGlobal(c),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(ok, new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
        QCoreApplication::postEvent(ok,
                                    new QKeyEvent(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " "));
    };
    QTest::mouseClick(ok, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(preview.previewer->previews.size(), 1u);
    ASSERT_EQ(preview.previewer->prints.size(), 1u);
    EXPECT_EQ(preview.previewer->prints[0].pages, 10);
    EXPECT_EQ(services.dialogs->progresses.size(), 1u);
    EXPECT_TRUE(ok->isEnabled());
}

// The tile at the window's starting size on a small screen (the test screen, 800 x 600, starts
// the window scaled down, the tile's font with it) and at the full starting size.
TEST_F(EmissionTest, EveryCaptionOfTheTileShowsWholeAtTheSmallScreensStartingSize)
{
    session.settings().close();
    emission::ui::installEmissionTile(session);
    shell::TMainForm form(session);
    ASSERT_TRUE(form.FormCreate());
    const QSize inicial = form.size();
    ASSERT_LT(inicial.width(), 1333); // started scaled down to the screen
    form.show();
    form.ImagemEmissaoClick(QStringLiteral("ImagemEmissao"));
    auto* panel = form.findChild<EmissionPanel*>();
    ASSERT_TRUE(panel);
    QWidget* area = form.openTile()->contentArea();
    auto* tabs = child<QTabWidget>(*panel, "PageControl1");
    for (const QSize size : {inicial, QSize(1333, 686)}) {
        form.resize(size);
        const QRect windowRect = form.rect();
        for (int page = 0; page < tabs->count(); ++page) {
            SCOPED_TRACE(std::to_string(size.width()) + " page " + std::to_string(page));
            tabs->setCurrentIndex(page);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            // The panel has the room its columns need (else they would lie over one another).
            EXPECT_LE(panel->minimumSizeHint().width(), panel->width());
            // The four tabs side by side, each caption whole, without scroll arrows.
            QTabBar* bar = tabs->tabBar();
            EXPECT_LE(bar->sizeHint().width(), tabs->width());
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect r = bar->tabRect(i);
                const QSize text = bar->fontMetrics().size(0, bar->tabText(i));
                EXPECT_TRUE(bar->rect().contains(r)) << " tab " << i;
                EXPECT_GE(r.width(), text.width()) << " tab " << i;
                EXPECT_GE(r.height(), text.height()) << " tab " << i;
            }
            // Every caption on the tile (the settings boxes beside the panel too) fits its
            // control, and every control lies in the window.
            for (QWidget* w : area->findChildren<QWidget*>()) {
                if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                                         qobject_cast<QLineEdit*>(w)))
                    continue;
                auto* label = qobject_cast<QLabel*>(w);
                auto* button = qobject_cast<QAbstractButton*>(w);
                const std::string name = (w->objectName() + QLatin1Char(' ') +
                                          (label    ? label->text()
                                           : button ? button->text()
                                                    : QString()))
                                             .toStdString();
                const QRect inWindow(w->mapTo(&form, QPoint(0, 0)), w->size());
                EXPECT_TRUE(windowRect.contains(inWindow)) << name;
                if (qobject_cast<QLineEdit*>(w)) continue;
                // Nor does it lie over a neighbour (a picture over its caption).
                for (QWidget* other : w->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (other != w && other->isVisible() &&
                        (qobject_cast<QAbstractButton*>(other) || qobject_cast<QLabel*>(other)))
                        EXPECT_FALSE(other->geometry().intersects(w->geometry()))
                            << name << " / " << other->objectName().toStdString();
                if (label && label->wordWrap()) {
                    EXPECT_GE(label->height(), label->heightForWidth(label->width())) << name;
                } else {
                    EXPECT_GE(w->width(), w->sizeHint().width()) << name;
                    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name;
                }
            }
        }
    }
}

// "Emite" on a model with a designer opens the designer, in front of the window that holds the
// panel, with the boards asked for; the 24-number designer comes with the first emission of its model.
TEST_F(EmissionTest, EmiteOpensTheModelsDesigner)
{
    QWidget window;
    auto* area = new QWidget(&window);
    auto* panel = new EmissionPanel(session, area);
    window.show();
    QTest::mouseClick(child<QLabel>(*panel, "Imagem1a6"), Qt::LeftButton);
    child<QLineEdit>(*panel, "EditNP")->setText(QStringLiteral("3"));
    child<QLineEdit>(*panel, "EditCI")->setText(QStringLiteral("5"));
    child<QLineEdit>(*panel, "EditQT")->setText(QStringLiteral("2"));
    QTest::mouseClick(child<QPushButton>(*panel, "ButtonOK"), Qt::LeftButton);
    auto* designer = window.findChild<QWidget*>(QStringLiteral("TFormVarG"));
    ASSERT_TRUE(designer);
    EXPECT_EQ(designer->parentWidget(), &window);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_TRUE(designer->findChild<QWidget*>(QStringLiteral("BQuadro3"))->isVisibleTo(designer));
    EXPECT_FALSE(designer->findChild<QWidget*>(QStringLiteral("BQuadro4"))->isVisibleTo(designer));
    EXPECT_TRUE(dir.exists(QStringLiteral("Cartelas.cds")));
    EXPECT_TRUE(preview.previewer->prints.empty());

    EXPECT_FALSE(window.findChild<QWidget*>(QStringLiteral("TFormDVar")));
    QTest::mouseClick(child<QLabel>(*panel, "Imagem24d"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(*panel, "ButtonOK"), Qt::LeftButton);
    auto* dvar = window.findChild<QWidget*>(QStringLiteral("TFormDVar"));
    ASSERT_TRUE(dvar);
    EXPECT_TRUE(dvar->isVisible());
    EXPECT_EQ(dvar->windowTitle(), QStringLiteral("Posicionamento das dezenas na cartela variavel"));
}
