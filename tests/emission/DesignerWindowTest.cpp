/*
 * Tests the placement windows that a DesignerWindows set builds under an owner widget. Most tests
 * find a designer by object name, drive its handles, boxes and buttons with simulated mouse and
 * key events, then check which handles show, where they stand, where report elements land after
 * printing, and what the positions file holds. SetUp builds the set, and restart builds it again,
 * so a test can close a designer, restart and see what came back from the files. Tests that need
 * an emission run emitir from EmissionTest first.
 */
#include "EmissionFixture.h"

#include "app/ui/QtServices.h"
#include "emission/ui/DesignerHandle.h"
#include "emission/ui/DesignerWindow.h"
#include "emission/ui/DesignerWindows.h"
#include "emission/ui/MiniatureSheet.h"
#include "emission/ui/TFormDVar.h"
#include "store/WorkFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using emission::ui::DesignerHandle;
using emission::ui::DesignerWindow;

namespace
{
// Model name for every emission here; after it the tests use the TFormVar designer and the
// TFormCar9 form.
const QString Nove = QStringLiteral("1 cartela com 1 a 9 quadros");
} // namespace

// The designers of a main window: made with it, as at a start of the program; "restart" makes
// them again from their positions files.
class DesignerWindowTest : public EmissionTest
{
protected:
    void SetUp() override
    {
        // The base fixture opens the settings and fills the cards before the designers are built
        // on emissao.
        EmissionTest::SetUp();
        restart();
    }
    void TearDown() override
    {
        // The designers go before the owner widget their windows are parented to, and both go
        // before the base fixture closes the settings.
        designers.reset();
        owner.reset();
        EmissionTest::TearDown();
    }
    void restart()
    {
        // The old set goes first, then a fresh owner; the new set reads its positions files again,
        // which is how a test checks what a close saved.
        designers.reset();
        owner = std::make_unique<QWidget>();
        designers = std::make_unique<emission::ui::DesignerWindows>(emissao, owner.get(), nullptr);
    }
    // Where an element of the nine-board form stands now.
    QPointF at(const QString& element)
    {
        // Called only after an emission with Nove has made TFormCar9; the form pointer is used
        // without a check.
        return emissao.existingForm(QStringLiteral("TFormCar9"))->report().element(element)->rect.topLeft();
    }
    DesignerWindow* window(const char* name)
    {
        // Searches every descendant of the owner and returns null when no designer has that name.
        return owner->findChild<DesignerWindow*>(QLatin1String(name));
    }
    template <class T> T* child(DesignerWindow* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        // EXPECT rather than ASSERT: a missing child is reported by name and null comes back.
        EXPECT_TRUE(c) << name;
        return c;
    }
    DesignerHandle* handle(DesignerWindow* w, const char* name) { return child<DesignerHandle>(w, name); }
    // Drags a handle so that it ends with its top-left corner at (left, top).
    static void drag(DesignerHandle* h, QPoint to)
    {
        // Press, move and release all use handle-local coordinates. Moving by to - pos shifts the
        // top-left from pos to to. For example, from (250, 6) to (100, 200) the mouse goes to
        // (-138, 203), a shift of (-150, 194).
        const QPoint spot(12, 9);
        QTest::mousePress(h, Qt::LeftButton, {}, spot);
        QTest::mouseMove(h, spot + to - h->pos());
        QTest::mouseRelease(h, Qt::LeftButton, {}, spot);
    }

    std::unique_ptr<QWidget> owner;
    std::unique_ptr<emission::ui::DesignerWindows> designers;
};

TEST_F(DesignerWindowTest, EmiteOpensTheDesignerOwnedByTheMainWindow)
{
    // Start 1, quantity 2, boards 4: with a designer the emission is handed over rather than
    // printed.
    ASSERT_EQ(emitir(Nove, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")).outcome,
              emission::EmissionOutcome::HandedOver);
    DesignerWindow* w = window("TFormVar");
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->parentWidget(), owner.get());
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Posicionamento dos quadros na cartela variavel"));
    EXPECT_TRUE(dir.exists(QStringLiteral("Cartelas.cds")));
    // Only the handles of the four boards asked for show.
    for (int j = 1; j <= 9; ++j)
        EXPECT_EQ(handle(w, qPrintable(QStringLiteral("BQuadro%1").arg(j)))->isVisibleTo(w), j <= 4) << j;
    EXPECT_TRUE(handle(w, "BCartela")->isVisibleTo(w));
    // The second bar-code block shows only once CheckBarra is ticked.
    EXPECT_FALSE(handle(w, "BCartela2")->isVisibleTo(w));
    EXPECT_LE(w->sizeHint().width(), 1316);
    EXPECT_LE(w->sizeHint().height(), 661);
}

TEST_F(DesignerWindowTest, DraggedBoardPrintsAtTwiceItsPlace)
{
    // All nine boards, two cards.
    emitir(Nove, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9"));
    DesignerWindow* w = window("TFormVar");
    DesignerHandle* q2 = handle(w, "BQuadro2");
    drag(q2, QPoint(100, 200));
    EXPECT_EQ(q2->pos(), QPoint(100, 200));
    EXPECT_FALSE(q2->capturing());
    QTest::mouseClick(child<QPushButton>(w, "ButtonOK"), Qt::LeftButton);
    ASSERT_EQ(preview.previewer->prints.size(), 1u);
    // Quantity 2 gives two pages.
    EXPECT_EQ(preview.previewer->prints[0].pages, 2);
    EXPECT_EQ(services.dialogs->messages.back().text, QStringLiteral("Confirma a emissão das cartelas?"));
    // The handle at (100, 200) prints at (200, 440): x doubled, y doubled plus 40.
    EXPECT_EQ(at(QStringLiteral("Quadro2")), QPointF(200, 440));
    // C21, a cell of board 2, moves with its board.
    EXPECT_EQ(at(QStringLiteral("C21")), QPointF(207, 486));
    EXPECT_EQ(at(QStringLiteral("LP2")), QPointF(1800, 1800)); // no caption for prize 2
    // Cell 24 of board 1, whose handle was not moved.
    EXPECT_EQ(at(QStringLiteral("C124")), QPointF(36 + 158, 12 + 238));
    // "Visualiza" previews the first two sheets and prints nothing; the designer stays open.
    QTest::mouseClick(child<QPushButton>(w, "ButtonVis"), Qt::LeftButton);
    ASSERT_EQ(preview.previewer->previews.size(), 1u);
    EXPECT_EQ(preview.previewer->previews[0].pageLimit, 1);
    // Previewing added no print.
    EXPECT_EQ(preview.previewer->prints.size(), 1u);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(DesignerWindowTest, BoardsNotAskedForPrintNowhere)
{
    // Only boards 1 to 3 are asked for.
    emitir(Nove, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("3"));
    DesignerWindow* w = window("TFormVar");
    preview.previewer->imageDpi = 48;
    QTest::mouseClick(child<QPushButton>(w, "ButtonOK"), Qt::LeftButton);
    ASSERT_EQ(preview.previewer->prints.size(), 1u);
    // Each pattern has its '#' replaced by the board number, so "C#24" becomes "C524" for board 5.
    // Boards 4 to 9 must lie at x of at least 1800, off the sheet; boards 1 to 3 must lie on it.
    for (int j = 1; j <= 9; ++j)
        for (const char* e : {"Quadro#", "C#1", "C#24", "lb#", "h#1", "v#4", "ImageCuringa#"}) {
            const QPointF p = at(QString::fromLatin1(e).replace(QLatin1Char('#'), QString::number(j)));
            EXPECT_EQ(p.x() >= 1800, j > 3) << e << " " << j;
        }
    // Refused a second time the same way: the hidden handles stay hidden after "Recoloca".
    QTest::mouseClick(child<QPushButton>(w, "ButtonRecol"), Qt::LeftButton);
    EXPECT_FALSE(handle(w, "BQuadro4")->isVisibleTo(w));
    // BQuadro3 is back at (250, 6).
    EXPECT_EQ(handle(w, "BQuadro3")->pos(), QPoint(250, 6));
}

TEST_F(DesignerWindowTest, ClosingEndsTheEmissionAndSavesThePositions)
{
    emitir(Nove, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9"));
    // An empty Variaveis.cds, so the close can be seen removing it.
    QFile(dir.file(QStringLiteral("Variaveis.cds"))).open(QIODevice::WriteOnly);
    DesignerWindow* w = window("TFormVar");
    drag(handle(w, "BQuadro5"), QPoint(140, 160));
    // Closing ends the emission: both work files go and the cards table is released.
    w->close();
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));
    EXPECT_FALSE(dir.exists(QStringLiteral("Variaveis.cds")));
    EXPECT_EQ(emissao.tableCart(), nullptr);
    auto file = store::WorkFile::open(dir.file(QStringLiteral("Variantes.cds")));
    ASSERT_TRUE(file);
    QStringList names;
    for (const store::Field& f : file->schema())
        names << f.name;
    // Each board contributes Top then Left. Nine boards make 18 fields, so the remaining settings
    // start at index 18.
    EXPECT_EQ(names.mid(0, 4), (QStringList{"Q1Top", "Q1Left", "Q2Top", "Q2Left"}));
    EXPECT_EQ(names.mid(18),
              (QStringList{"MatrizTop", "MatrizLeft", "CartTop", "CartLeft", "Cart2Top", "Cart2Left", "Cart2",
                           "CSN", "CSC", "CSM", "Cor", "Fonte", "Tamanho", "Negrito"}));
    const store::Record r = file->first();
    // The drag to (140, 160) is stored as Left 140 and Top 160; board 7 keeps its unmoved top of
    // 312.
    EXPECT_EQ(r[file->fieldIndex(QStringLiteral("Q5Top"))].toInt(), 160);
    EXPECT_EQ(r[file->fieldIndex(QStringLiteral("Q5Left"))].toInt(), 140);
    EXPECT_EQ(r[file->fieldIndex(QStringLiteral("Q7Top"))].toInt(), 312);
    // No colour or size was chosen, so these fields stay null.
    EXPECT_TRUE(r[file->fieldIndex(QStringLiteral("Cor"))].isNull());
    EXPECT_TRUE(r[file->fieldIndex(QStringLiteral("Tamanho"))].isNull());
}

TEST_F(DesignerWindowTest, SecondBarcodeSurvivesARestart)
{
    emitir(Nove, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"));
    DesignerWindow* w = window("TFormVar");
    QTest::mouseClick(child<QCheckBox>(w, "CheckBarra"), Qt::LeftButton);
    // Ticking the box shows the second block's handle.
    ASSERT_TRUE(handle(w, "BCartela2")->isVisibleTo(w));
    drag(handle(w, "BCartela2"), QPoint(150, 470));
    w->close();
    restart();
    w = window("TFormVar");
    // After the restart both the tick and the dragged place come back from the positions file.
    EXPECT_TRUE(child<QCheckBox>(w, "CheckBarra")->isChecked());
    EXPECT_TRUE(handle(w, "BCartela2")->isVisibleTo(w));
    EXPECT_EQ(handle(w, "BCartela2")->pos(), QPoint(150, 470));
    // Printed, both blocks carry the card's bar code.
    emitir(Nove, QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("9"));
    QTest::mouseClick(child<QPushButton>(w, "ButtonOK"), Qt::LeftButton);
    // Both elements follow the handle placed at (150, 470).
    EXPECT_EQ(at(QStringLiteral("ImBarra2")), QPointF(320, 963));
    EXPECT_EQ(at(QStringLiteral("Numero2")), QPointF(355, 945));
    // Unticked, the second block leaves the sheet and its handle hides.
    QTest::mouseClick(child<QCheckBox>(w, "CheckBarra"), Qt::LeftButton);
    EXPECT_FALSE(handle(w, "BCartela2")->isVisibleTo(w));
    QTest::mouseClick(child<QPushButton>(w, "ButtonOK"), Qt::LeftButton);
    // Parked at (1800, 1800), off the sheet, like the other unused elements.
    EXPECT_EQ(at(QStringLiteral("ImBarra2")), QPointF(1800, 1800));
}

TEST_F(DesignerWindowTest, ArrowKeysMoveTheSelectedHandle)
{
    emitir(Nove, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"));
    DesignerWindow* w = window("TFormVar");
    DesignerHandle* q1 = handle(w, "BQuadro1");
    // Key clicks reach the handle only once its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(q1, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(q1->hasFocus());
    QTest::keyClick(q1, Qt::Key_Right);
    QTest::keyClick(q1, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(q1, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(q1, Qt::Key_Up);
    // From (18, 6): Right +1, Shift+Down +10, Shift+Left -10, Up -1 gives (9, 15).
    EXPECT_EQ(q1->pos(), QPoint(18 + 1 - 10, 6 + 10 - 1));
    // The designer's own record of the place follows the keys too, not just the widget.
    EXPECT_EQ(w->designer().handle(QStringLiteral("BQuadro1"))->place, QPoint(9, 15));
    // Tab selects the next handle, which the arrows then move.
    QTest::keyClick(q1, Qt::Key_Tab);
    DesignerHandle* q2 = handle(w, "BQuadro2");
    ASSERT_TRUE(q2->hasFocus());
    QTest::keyClick(q2, Qt::Key_Right, Qt::ShiftModifier);
    // Shift moves by 10: from (137, 6) to (147, 6).
    EXPECT_EQ(q2->pos(), QPoint(147, 6));
    QTest::mouseClick(child<QPushButton>(w, "ButtonOK"), Qt::LeftButton);
    // (9, 15) prints at (18, 70), the same rule as Quadro2: x doubled, y doubled plus 40.
    EXPECT_EQ(at(QStringLiteral("Quadro1")), QPointF(18, 70));
}

TEST_F(DesignerWindowTest, CountBoxOfTheLargeBoardsIgnoresThree)
{
    // No emission: the designer is inspected as the set built it.
    DesignerWindow* w = window("TFormVarG");
    ASSERT_TRUE(w);
    auto* nn = child<QLineEdit>(w, "EditNN");
    EXPECT_EQ(nn->text(), QStringLiteral("1"));
    EXPECT_TRUE(handle(w, "BC1")->isVisibleTo(w));
    EXPECT_FALSE(handle(w, "BC2")->isVisibleTo(w));
    // Shown, so the box can take focus and Return reaches it.
    w->show();
    nn->setFocus();
    nn->setText(QStringLiteral("2"));
    QTest::keyClick(nn, Qt::Key_Return);
    EXPECT_TRUE(handle(w, "BC2")->isVisibleTo(w));
    nn->setText(QStringLiteral("3"));
    QTest::keyClick(nn, Qt::Key_Return);
    // With 3, both handles show.
    EXPECT_TRUE(handle(w, "BC1")->isVisibleTo(w));
    EXPECT_TRUE(handle(w, "BC2")->isVisibleTo(w));
    w->close();
    restart();
    w = window("TFormVarG");
    // After the restart the box reads 1 again and only BC1 shows.
    EXPECT_EQ(child<QLineEdit>(w, "EditNN")->text(), QStringLiteral("1"));
    EXPECT_TRUE(handle(w, "BC1")->isVisibleTo(w));
    EXPECT_FALSE(handle(w, "BC2")->isVisibleTo(w));
}

TEST_F(DesignerWindowTest, ThirdOfASheetKeepsItsStripsAndBlocks)
{
    DesignerWindow* w = window("TFormVar23");
    ASSERT_TRUE(w);
    w->show();
    auto* mc = child<QLineEdit>(w, "EditMC");
    mc->setFocus();
    mc->setText(QStringLiteral("2"));
    // Return applies the value typed.
    QTest::keyClick(mc, Qt::Key_Return);
    EXPECT_TRUE(handle(w, "BN")->isVisibleTo(w));
    EXPECT_TRUE(handle(w, "BC2")->isVisibleTo(w));
    EXPECT_FALSE(handle(w, "BC1")->isVisibleTo(w));
    w->close();
    restart();
    w = window("TFormVar23");
    // The count 2 survives the restart; the other count stays at 1.
    EXPECT_EQ(child<QLineEdit>(w, "EditMC")->text(), QStringLiteral("2"));
    EXPECT_EQ(child<QLineEdit>(w, "EditNN")->text(), QStringLiteral("1"));
    EXPECT_TRUE(handle(w, "BM")->isVisibleTo(w));
    EXPECT_TRUE(handle(w, "BN")->isVisibleTo(w));
    EXPECT_FALSE(handle(w, "BC1")->isVisibleTo(w));
    EXPECT_TRUE(handle(w, "BC2")->isVisibleTo(w));
}

// While the preview shows, the designer takes no second emission: a click on "Emite" then does
// nothing, and the designer answers again once the preview is closed.
TEST_F(DesignerWindowTest, ClickDuringThePreviewIsIgnored)
{
    emitir(Nove, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("9"));
    DesignerWindow* w = window("TFormVar");
    auto* emite = child<QPushButton>(w, "ButtonOK");
    bool enabledDuring = true;
    // Runs while the preview is open: it records whether Emite and the window were enabled, then
    // clicks Emite.
    preview.previewer->duringPreview = [&] {
        enabledDuring = emite->isEnabled() && w->isEnabled();
        QTest::mouseClick(emite, Qt::LeftButton);
    };
    QTest::mouseClick(child<QPushButton>(w, "ButtonVis"), Qt::LeftButton);
    EXPECT_FALSE(enabledDuring);
    // The click made during the preview printed nothing.
    EXPECT_TRUE(preview.previewer->prints.empty());
    preview.previewer->duringPreview = nullptr;
    EXPECT_TRUE(w->isEnabled());
    QTest::mouseClick(emite, Qt::LeftButton);
    // Once the preview closed, the same click prints.
    EXPECT_EQ(preview.previewer->prints.size(), 1u);
}

// "Seleciona fonte" with the program's own font dialog: it opens on the stored family, size and
// style, and OK without a change keeps them, also for a family this machine lacks and prints
// with another ("Arial"). The colour dialogs that follow are cancelled.
TEST_F(DesignerWindowTest, FontDialogOpensOnTheStoredFontAndOKKeepsIt)
{
    // Built directly rather than through the designer set, so no emission is needed.
    emission::ui::TFormDVar w(emissao, owner.get());
    // Real Qt dialogs, so a QFontDialog truly opens as a modal window.
    app::installDialogs(new app::QtDialogs);
    auto labels = [&] {
        return QStringList{child<QLabel>(&w, "LabelFonte")->text(), child<QLabel>(&w, "LabelTamanho")->text(),
                           child<QLabel>(&w, "LabelNegrito")->text()};
    };
    ASSERT_EQ(labels(), (QStringList{"Arial", "16", "Sim"}));

    std::optional<QFont> pick; // the font the operator picks, or none for OK as it opened
    QFont opened;
    int fontDialogs = 0;
    QTimer operador;
    // Every 5 ms it looks at the active modal window. A font dialog is accepted, with pick set
    // first when one is given; a colour dialog is rejected.
    QObject::connect(&operador, &QTimer::timeout, [&] {
        QWidget* m = QApplication::activeModalWidget();
        if (auto* fd = qobject_cast<QFontDialog*>(m); fd && fd->isVisible()) {
            ++fontDialogs;
            opened = fd->currentFont();
            if (pick) fd->setCurrentFont(*pick);
            fd->accept();
        } else if (auto* cd = qobject_cast<QColorDialog*>(m); cd && cd->isVisible()) {
            cd->reject();
        }
    });
    operador.start(5);

    // OK as opened keeps Arial 16 bold. Picking a plain DejaVu Serif 12 stores it with Nao. OK
    // again keeps it.
    const struct {
        std::optional<QFont> pick;
        QStringList stored; // the labels afterwards
    } steps[] = {
        {std::nullopt, {"Arial", "16", "Sim"}},
        {QFont(QStringLiteral("DejaVu Serif"), 12), {"DejaVu Serif", "12", "Nao"}},
        {std::nullopt, {"DejaVu Serif", "12", "Nao"}},
    };
    QStringList before = labels();
    for (const auto& step : steps) {
        pick = step.pick;
        // One click must open exactly one font dialog.
        const int seen = fontDialogs;
        child<QPushButton>(&w, "ButtonFonte")->click();
        ASSERT_EQ(fontDialogs, seen + 1);
        // Opened on what the labels read: the family that prints for it, its size, bold or not.
        EXPECT_EQ(QFontInfo(opened).family(), QFontInfo(QFont(before[0])).family())
            << before.join('/').toStdString();
        EXPECT_EQ(opened.pointSize(), before[1].toInt());
        EXPECT_EQ(opened.bold(), before[2] == QLatin1String("Sim"));
        EXPECT_EQ(labels(), step.stored);
        before = labels();
    }
    operador.stop();
}

// The miniature shows where the stub prints, below every board handle at its default place, and
// stops showing it when the stub is suppressed.
TEST_F(DesignerWindowTest, MiniatureShowsTheStubsArea)
{
    DesignerWindow* w = window("TFormVarG");
    ASSERT_TRUE(w);
    // The miniature sheet of TFormVarG.
    auto* sheet = w->findChild<emission::ui::MiniatureSheet*>(QStringLiteral("Papel"));
    ASSERT_TRUE(sheet);
    const QRect stub = sheet->stub();
    ASSERT_FALSE(stub.isEmpty());
    EXPECT_GE(stub.bottom(), sheet->area()->height() - 1); // down to the card's bottom
    // The six board handles at their default places.
    for (int j = 1; j <= 6; ++j) {
        DesignerHandle* h = handle(w, QStringLiteral("BQuadro%1").arg(j).toUtf8().constData());
        EXPECT_LE(h->geometry().bottom(), stub.top()) << j;
    }
    // Unticking and ticking the box again clears the stub area and then restores the same
    // rectangle.
    child<QCheckBox>(w, "CheckSC")->click();
    EXPECT_TRUE(sheet->stub().isEmpty());
    child<QCheckBox>(w, "CheckSC")->click();
    EXPECT_EQ(sheet->stub(), stub);
}
