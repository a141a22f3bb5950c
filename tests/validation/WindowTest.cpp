/*
 * Drives the validation tile and its lot, spreadsheet and report windows through real widgets.
 * ValidaWindow builds a Session on a temporary folder, installs the tile contents, creates the
 * Valida tile through the app registry and shows it at a fixed size. Widgets are found by object
 * name and given key events as a keyboard or scanner would send them. Scripted dialog, sound and
 * previewer services record what the code shows and answer its questions. Results are read from
 * labels, grid models, the session's validated set and the files written to the folder.
 */
#include "ValiTestSupport.h"
#include "app/ProgramFolder.h"
#include "app/ui/TileRegistry.h"
#include "session/Session.h"
#include "shell/TileContents.h"
#include "support/FakeTileHost.h"
#include "support/ScriptedPreviewer.h"
#include "validation/TFormRelVali.h"
#include "validation/ui/TFormInc.h"
#include "validation/ui/TFormRPlan.h"
#include "validation/ui/ValidaTile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTableView>
#include <QWindow>

using namespace validation;
using testing_support::TempFolder;

namespace
{

template <typename T> T* find(QWidget* root, const char* name)
{
    // A missing widget records a test failure but still returns null, so the caller decides
    // whether to go on.
    T* w = root->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

// Keys as the keyboard (or a barcode scanner) sends them to the focused box.
void keyClicks(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        // Key code 0 with only text sends each character as typed input rather than a named key,
        // press then release.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

void keyClick(QWidget* w, Qt::Key key)
{
    // Named keys such as Return and Escape carry no text.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

} // namespace

class ValidaWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Cards are loaded before the tile exists, so the tile sees them from the start.
        session.cards().fill(folder.path());
        shell::installTileContents(session);
        // The registry returns the base content type; the Valida entry creates a ValidaTile, and
        // ownership passes to the unique_ptr.
        tile.reset(static_cast<ValidaTile*>(app::createTileContent(app::Tile::Valida, host, nullptr)));
        ASSERT_TRUE(tile);
        tile->resize(895, 610);
        tile->show();
    }
    // The tile goes before the session and the services it uses, which are destroyed afterwards.
    void TearDown() override { tile.reset(); }
    QString label(const char* name) { return find<QLabel>(tile.get(), name)->text(); }
    void type(QWidget* w, const QString& text)
    {
        keyClicks(w, text);
        keyClick(w, Qt::Key_Return);
    }
    // The session's set in its default order, read without going through any widget.
    std::vector<int> validated()
    {
        std::vector<int> out;
        for (const auto& r : session.validated()->records())
            out.push_back(r.numero);
        return out;
    }

    TempFolder folder;
    // Declared after folder, so the folder exists before the session uses its path.
    session::Session session{folder.path()};
    testing_support::ServiceScope services;
    testing_support::FakeTileHost host;
    std::unique_ptr<ValidaTile> tile;
};

TEST_F(ValidaWindow, DirectValidationFromTheKeyboardAndAScanner)
{
    auto* dir = find<QRadioButton>(tile.get(), "RBValdir");
    auto* panel = find<QWidget>(tile.get(), "PanelValidacao");
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(find<QWidget>(tile.get(), "PanelImportacao")->isVisible());
    dir->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(host.closes, 0); // this mode works inside the tile
    EXPECT_EQ(label("LabelValidadas"), "0");

    auto* edit = find<QLineEdit>(tile.get(), "EditVal");
    auto* grid = find<QTableView>(tile.get(), "DBGridValidadas");
    // A range validates 30 to 47 inclusive: 18 cards, with the grid left on the last one.
    type(edit, "30-47");
    EXPECT_EQ(label("LabelUltval"), "47");
    EXPECT_EQ(label("LabelValidadas"), "18");
    EXPECT_EQ(edit->text(), "");
    ASSERT_EQ(grid->model()->rowCount(), 18);
    EXPECT_EQ(grid->currentIndex().row(), 17); // on the last record
    EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), "Numero");

    // A scanner types the sheet's ten digits and ENTER; a six-digit card barcode works as well.
    type(edit, "0001300024");
    // Together the two codes add 13 cards, the lowest being 13 and the last 100.
    type(edit, "000100");
    EXPECT_EQ(label("LabelUltval"), "100");
    EXPECT_EQ(label("LabelValidadas"), "31");
    EXPECT_EQ(validated().front(), 13);

    // Not a number: the text stays and the counters too.
    type(edit, "abc");
    EXPECT_EQ(edit->text(), "abc");
    EXPECT_EQ(label("LabelUltval"), "100");
    edit->clear();

    // A stopped run keeps the counters; its box shows the split code.
    type(edit, "0899909001");
    EXPECT_EQ(edit->text(), "08999-09001");
    EXPECT_EQ(label("LabelValidadas"), "31");
    EXPECT_EQ(services.dialogs->messages.back().caption, "Cartela não encontrada");
    edit->clear();

    // The scripted answer confirms the restart question that the button asks.
    services.dialogs->answers = {true};
    find<QPushButton>(tile.get(), "ButtonIniVal")->click();
    EXPECT_EQ(label("LabelValidadas"), "0");
    EXPECT_EQ(label("LabelUltval"), "");
    EXPECT_EQ(grid->model()->rowCount(), 0);

    // Opening the tile again starts from the choice of a mode.
    tile->tileOpened();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(dir->isChecked());
}

TEST_F(ValidaWindow, LotWindowFromTheTile)
{
    // Card 50 is already validated without a lot, so scanning it later must be refused.
    session.validated()->insert(50, std::nullopt, std::nullopt);
    find<QRadioButton>(tile.get(), "RBValLote")->click();
    EXPECT_EQ(host.closes, 1); // the tile goes back to the menu
    TFormInc* lot = tile->formInc();
    ASSERT_TRUE(lot->isVisible());
    EXPECT_EQ(lot->windowTitle(), "Validação por lote");
    auto* lote = find<QLineEdit>(lot, "EditLote");
    auto* val = find<QLineEdit>(lot, "EditVal");
    auto* grid = find<QTableView>(lot, "DBGridLote");
    EXPECT_TRUE(lote->isEnabled());
    EXPECT_FALSE(val->isEnabled());
    EXPECT_FALSE(find<QWidget>(lot, "RadioGroupLote")->isEnabled());

    lote->setFocus();
    keyClicks(lote, "inicia");
    // The box turns letters into capitals as they are typed.
    EXPECT_EQ(lote->text(), "INICIA"); // capitals as typed
    lote->clear();
    keyClicks(lote, "7");
    // Switching to another window is not leaving the box; Tab to the next control is.
    QFocusEvent away(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(lote, &away);
    EXPECT_TRUE(lote->isEnabled());
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(lote, &tab);
    EXPECT_FALSE(lote->isEnabled());
    ASSERT_TRUE(val->isEnabled());
    // 120 and 121 join lot 7. 50 is refused with the message below and the box is cleared. The
    // label counts the whole set (3), while the grid lists only this lot's 2 cards. A sound plays
    // for each of the three scans.
    type(val, "120");
    type(val, "121");
    type(val, "50");
    EXPECT_EQ(val->text(), "");
    EXPECT_EQ(services.dialogs->messages.back().text,
              "Cartela já validada no lote Indefinido lançamento Indefinido.");
    EXPECT_EQ(find<QLabel>(lot, "LabelValidadas")->text(), "3");
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Sequencial");
    EXPECT_EQ(grid->model()->index(1, 1).data().toInt(), 2);
    EXPECT_EQ(grid->model()->index(1, 2).data().toInt(), 121);
    EXPECT_EQ(services.sound->played.size(), 3);

    // Another window of the program becomes active and then the lot window again: the lot closes.
    QWidget other;
    other.show();
    // Losing and regaining activation ends the lot, so the window waits for a new lot number.
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(lot);
    EXPECT_TRUE(lote->isEnabled());
    EXPECT_EQ(lote->text(), "");
    EXPECT_FALSE(val->isEnabled());
    EXPECT_EQ(grid->model()->rowCount(), 0);

    // Back on direct validation, the lot window is hidden and the grid lists every card.
    find<QRadioButton>(tile.get(), "RBValdir")->click();
    EXPECT_FALSE(lot->isVisible());
    EXPECT_EQ(find<QTableView>(tile.get(), "DBGridValidadas")->model()->rowCount(), 3);
}

TEST_F(ValidaWindow, ImportPanelMergesAFileOnce)
{
    {
        // Field names in mixed case; the import must still find the card, lot and launch columns.
        auto f = store::WorkFile::create(
            folder.file("Vali03.cds"),
            {store::integerField("CTL"), store::integerField("lote"), store::integerField("LAN")});
        f->insert({700, 4, 1});
        f->insert({701, 4, 2});
    }
    find<QRadioButton>(tile.get(), "RBValImp")->click();
    auto* importa = find<QPushButton>(tile.get(), "ButtonImpOK");
    EXPECT_TRUE(find<QWidget>(tile.get(), "PanelImportacao")->isVisible());
    // The merge button stays hidden until a file with cards is chosen.
    EXPECT_FALSE(importa->isVisible());

    services.dialogs->files = {folder.file("Vali03.cds")};
    find<QPushButton>(tile.get(), "ButtonImpSelSel")->click();
    EXPECT_EQ(label("LabelArq"), "Arquivo: " + folder.file("Vali03.cds") + " Cartelas a importar: 2");
    EXPECT_TRUE(importa->isVisible());
    EXPECT_EQ(find<QTableView>(tile.get(), "DBGridImporta")->model()->rowCount(), 2);

    importa->click();
    EXPECT_FALSE(importa->isVisible()); // the same selection cannot be merged twice
    EXPECT_EQ(find<QProgressBar>(tile.get(), "PBImporta")->value(), 100);
    EXPECT_EQ(find<QPlainTextEdit>(tile.get(), "MemoImp")->toPlainText().toStdString(),
              "OPERAÇÃO CONCLUIDA.\nCartalas inseridas =2\nCartalas repetidas =0");
    // Both cards were merged, in card order.
    EXPECT_EQ(validated(), (std::vector<int>{700, 701}));

    // Cancelling the chooser keeps the name chosen before: chosen again, all cards repeat.
    find<QPushButton>(tile.get(), "ButtonImpSelSel")->click();
    EXPECT_TRUE(importa->isVisible());
    importa->click();
    EXPECT_TRUE(find<QPlainTextEdit>(tile.get(), "MemoImp")->toPlainText().endsWith("Cartalas repetidas =2"));

    // A file that is not there.
    services.dialogs->files = {folder.file("Vali99.cds")};
    find<QPushButton>(tile.get(), "ButtonImpSelSel")->click();
    // A failed choice hides the button again, so nothing can be merged.
    EXPECT_FALSE(importa->isVisible());
    EXPECT_EQ(services.dialogs->messages.back().text, "Caminho ou nome de arquivo não encontrado");
}

TEST_F(ValidaWindow, SpreadsheetWindow)
{
    // Card 12345 must exist for the sheet's row that refers to it to validate; fill reloads the
    // cards so the session sees it.
    vali_test::writeComplement(folder.path(), 12345, 12345); // card 12345 of the spreadsheet
    session.cards().fill(folder.path());
    find<QRadioButton>(tile.get(), "RadioButton1")->click();
    EXPECT_EQ(host.closes, 1);
    QPointer<TFormRPlan> plan = tile->formRPlan();
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->windowTitle(), "Registro por planilha");
    auto* ok = find<QPushButton>(plan, "ButtonOK");
    EXPECT_FALSE(ok->isVisible());

    services.dialogs->files = {QStringLiteral(TOMBOLARIA_FIXTURES "/validation/vendas.ods")};
    find<QPushButton>(plan, "ButtonSelImp")->click();
    EXPECT_TRUE(find<QLineEdit>(plan, "EditArquivo")->text().endsWith("vendas.ods"));
    ASSERT_TRUE(ok->isVisible());
    ok->click();
    // Validated cards in sheet order. Rows marked N, the header, the repeated 101 and 0 leave no
    // entry, which makes five.
    EXPECT_EQ(find<QPlainTextEdit>(plan, "MemoVal")->toPlainText(), "101\n103\n12345\n104\n105");
    EXPECT_EQ(services.dialogs->messages.back().text, "5 validações realizadas.");

    // "Sai" discards the window; the next choice makes a new one.
    find<QPushButton>(plan, "ButtonSai")->click();
    // The window deletes itself later, so posted deletions are flushed before the QPointer is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plan.isNull());
    find<QRadioButton>(tile.get(), "RadioButton1")->click();
    ASSERT_TRUE(tile->formRPlan());
    EXPECT_EQ(find<QPlainTextEdit>(tile->formRPlan(), "MemoVal")->toPlainText(), "");
}

TEST_F(ValidaWindow, LotAndSpreadsheetWindowsBelongToTheTilesWindowAndEscClosesThem)
{
    QWidget main;
    main.setGeometry(30, 30, 700, 500);
    tile->setParent(&main);
    // The tile must leave main before main is destroyed at the end of the test; otherwise main
    // would delete its child and tile.reset would delete it again.
    const auto giveBack = qScopeGuard([&] { tile->setParent(nullptr); });
    main.show();
    const QRect area = main.screen()->availableGeometry();
    find<QRadioButton>(tile.get(), "RBValLote")->click();
    find<QRadioButton>(tile.get(), "RadioButton1")->click();
    // Each window must be transient for main, fit the screen, lie within 30 pixels of main's
    // centre unless nearly screen-wide, and hide on Escape.
    for (QWidget* w : {static_cast<QWidget*>(tile->formInc()), static_cast<QWidget*>(tile->formRPlan())}) {
        SCOPED_TRACE(w->objectName().toStdString());
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowHandle()->transientParent(), main.windowHandle());
        EXPECT_TRUE(area.contains(w->frameGeometry()));
        if (w->frameGeometry().width() < area.width() - 40) // else it is held inside the screen
            EXPECT_LE((w->frameGeometry().center() - main.frameGeometry().center()).manhattanLength(), 30);
        QApplication::setActiveWindow(w);
        keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(ValidaWindow, ImprimeWritesTheFileThenPreviewsTheList)
{
    testing_support::PreviewScope preview;
    session.validated()->insert(9, 2, 1);
    session.validated()->insert(3, std::nullopt, std::nullopt);
    find<QRadioButton>(tile.get(), "RBValdir")->click();
    // Choosing lot order also sets the report's order label checked below.
    find<QRadioButton>(tile.get(), "RBValiLote")->click();
    find<QPushButton>(tile.get(), "ButtonExpCSV")->click();
    ASSERT_EQ(preview.previewer->previews.size(), 1u);
    EXPECT_EQ(preview.previewer->previews[0].report, "TFormRelVali");
    EXPECT_EQ(preview.previewer->previews[0].pages, 1);
    ASSERT_TRUE(tile->relatorio());
    TFormRelVali& form = *tile->relatorio();
    EXPECT_EQ(form.element("QRLabelOrdem")->text, "Listado por ordem de lote e lançamento");
    EXPECT_EQ(form.element("QRLabelTotal")->text, "Total de cartelas validadas: 2");
    QFile csv(folder.file("VALIDADAS.CSV"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // Splitting CRLF text on '\n' gives the header, two records and an empty tail: four parts.
    ASSERT_EQ(lines.size(), 4);
    // In lot order the card without a lot, 3, comes before lot 2.
    EXPECT_TRUE(lines[1].startsWith("3;;;"));
    EXPECT_TRUE(lines[2].startsWith("9;2;1;"));
    csv.close();

    // A file that cannot be created: the operator is told which and why, and no report follows.
    ASSERT_TRUE(QFile::remove(folder.file("VALIDADAS.CSV")));
    ASSERT_TRUE(QDir(folder.path()).mkdir("VALIDADAS.CSV"));
    find<QPushButton>(tile.get(), "ButtonExpCSV")->click();
    // The count stays at one: no second preview after the failed write.
    EXPECT_EQ(preview.previewer->previews.size(), 1u);
    EXPECT_EQ(
        services.dialogs->texts(),
        QStringList{"Não foi possível criar o arquivo VALIDADAS.CSV. Já existe uma pasta com esse nome."});
}

TEST(RelVali, EmptyListPrintsHeadingsAndAZeroTotal)
{
    testing_support::ServiceScope services;
    TFormRelVali form;
    // Records are set before the scripted previewer is installed, then previewed once: one page
    // with only headings and a zero total.
    form.setRecords({}, ListOrder::Numero);
    testing_support::PreviewScope preview;
    report::previewer().preview(form, 0);
    ASSERT_EQ(preview.previewer->previews.size(), 1u);
    EXPECT_EQ(preview.previewer->previews[0].pages, 1);
    EXPECT_EQ(form.element("QRLabelTotal")->text, "Total de cartelas validadas: 0");
    EXPECT_EQ(form.element("QRLabelOrdem")->text, "Listado por ordem de número da cartela");
    EXPECT_EQ(form.element("QRSysPagina")->text, "Página 1");
    EXPECT_EQ(form.element("QRSysDataHora")->text, "12/12/2026 20:00:00");
    EXPECT_EQ(form.element("QRLabelColunas")->text, "Cartela      Lote    Lan      D1   D2   D3   D4   D5    "
                                                    " D6  D7  D8  D9  D10     D11 D12 D13 D14    D15 "
                                                    "D16 D17 D18 D19    D20 D21 D22 D23 D24 ");
}
