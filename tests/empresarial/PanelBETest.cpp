#include "empresarial/ui/PanelBE.h"
#include "emission/ui/EmissionPanel.h"
#include "empresarial/EmpresarialFixture.h"
#include "support/FakeTileHost.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

using namespace empresarial;

namespace
{

template <class T> T* child(QWidget& w, const char* name)
{
    T* c = w.findChild<T*>(QLatin1String(name));
    EXPECT_TRUE(c) << name;
    return c;
}

// The event data and companies as the files hold them now.
struct NoArquivo {
    explicit NoArquivo(const QString& folder) { EXPECT_TRUE(evento.open(folder).ok); }
    EventoEmpresarial evento;
};

// The cell editor the grid shows now (closed ones may wait to be deleted).
QLineEdit* openEditor(QTableView& grid)
{
    for (QLineEdit* e : grid.viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
    return nullptr;
}

} // namespace

class PanelBETest : public EmpresarialTest
{
protected:
    void SetUp() override
    {
        EmpresarialTest::SetUp();
        services.dialogs->defaultAnswer = true;
        window.resize(1333, 686);
        menu = new QWidget(&window);
        menu->setGeometry(8, 14, 941, 659);
        host.area = menu->geometry();
        emissao = new emission::ui::EmissionPanel(session, menu, &host);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // "Emite" with "Bingo Empresarial" on the emission panel.
    void emite(const QString& start, const QString& quantity)
    {
        QTest::mouseClick(child<QLabel>(*emissao, "ImagemBE"), Qt::LeftButton);
        child<QLineEdit>(*emissao, "EditCI")->setText(start);
        child<QLineEdit>(*emissao, "EditQT")->setText(quantity);
        emissao->ButtonOKClick();
    }
    ui::PanelBE* painel() { return window.findChild<ui::PanelBE*>(QStringLiteral("PanelBE")); }

    testing_support::FakeTileHost host;
    QWidget window;
    QWidget* menu = nullptr;
    emission::ui::EmissionPanel* emissao = nullptr;
};

// "Emite" hands over to the panel over the main window; "OK" previews two cards a page, and a
// click arriving while the preview is up prints nothing more.
TEST_F(PanelBETest, EmissionShowsThePanelAndOKPreviewsTheCompanyCards)
{
    ui::PanelBE* panel = painel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->parentWidget(), &window);
    EXPECT_FALSE(panel->isVisible());
    emite(QStringLiteral("1"), QStringLiteral("5"));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), menu->geometry());
    EXPECT_EQ(child<QLineEdit>(*panel, "DBEditTitulo")->text(), QStringLiteral("BINGO EMPRESARIAL"));
    EXPECT_EQ(child<QTableView>(*panel, "DBGridEmpresas")->model()->rowCount(), 75);
    ASSERT_TRUE(emissao->emissao().tableCart());
    EXPECT_TRUE(preview.previewer->previews.empty());

    preview.previewer->duringPreview = [&] {
        QTest::mouseClick(child<QPushButton>(*panel, "ButtonOKBE2"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(*panel, "BitBtn2"), Qt::LeftButton);
    };
    panel->ButtonOKBE2Click();
    ASSERT_EQ(preview.previewer->previews.size(), 1u);
    EXPECT_EQ(preview.previewer->previews[0].report, QStringLiteral("TFormEmpE"));
    EXPECT_EQ(preview.previewer->previews[0].pages, 3); // five cards, two a page
    EXPECT_EQ(preview.previewer->previews[0].pageLimit, 0);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(emissao->emissao().tableCart());
    EXPECT_FALSE(dir.exists(QStringLiteral("Cartelas.cds")));
    EXPECT_TRUE(dir.exists(QStringLiteral("CartEmp.cds")));
    EXPECT_TRUE(services.dialogs->messages.empty());
}

TEST_F(PanelBETest, ListAndPrintShopFileForTheRangeBeforeOK)
{
    emite(QStringLiteral("3"), QStringLiteral("4"));
    ui::PanelBE* panel = painel();
    QTest::mouseClick(child<QPushButton>(*panel, "BitBtn2"), Qt::LeftButton);
    ASSERT_EQ(preview.previewer->previews.size(), 1u);
    EXPECT_EQ(preview.previewer->previews[0].report, QStringLiteral("TFormEmp"));
    EXPECT_EQ(preview.previewer->previews[0].pages, 2);
    QTest::mouseClick(child<QPushButton>(*panel, "ButtonGeraCBE"), Qt::LeftButton);
    QFile csv(dir.file(QStringLiteral("CARTGRAFBE.CSV")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    ASSERT_EQ(lines.size(), 6);
    EXPECT_TRUE(lines[1].startsWith("00003;"));
    EXPECT_TRUE(lines[4].startsWith("00006;"));
    EXPECT_TRUE(panel->isVisible()); // the panel stays up until "OK"
    EXPECT_TRUE(services.dialogs->messages.empty());
}

// A box is posted when it is left; a date that is not one is refused and the box shows the
// stored value again. Nothing typed is lost when the main window is closed with the panel up.
TEST_F(PanelBETest, EditsArePostedWhenLeftAndWhenTheProgramCloses)
{
    emite(QStringLiteral("1"), QStringLiteral("2"));
    ui::PanelBE* panel = painel();
    QLineEdit* titulo = child<QLineEdit>(*panel, "DBEditTitulo");
    QLineEdit* data = child<QLineEdit>(*panel, "DBEditData");
    titulo->setFocus();
    titulo->selectAll();
    QTest::keyClicks(titulo, QStringLiteral("Festa Junina"));
    QTest::keyClick(titulo, Qt::Key_Return); // ENTER goes on to the next box
    QCoreApplication::processEvents();
    EXPECT_TRUE(child<QLineEdit>(*panel, "DBEditPromotor")->hasFocus());
    EXPECT_EQ(NoArquivo(dir.path()).evento.dado(QStringLiteral("Titulo")).toString(),
              QStringLiteral("Festa Junina"));

    data->setFocus();
    QTest::keyClicks(data, QStringLiteral("32/13/2026"));
    child<QLineEdit>(*panel, "DBEditHora")->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(services.dialogs->messages[0].text, QStringLiteral("'32/13/2026' não é uma data válida."));
    EXPECT_EQ(data->text(), QString());

    // A company cell: posted when its editor closes.
    auto* grid = child<QTableView>(*panel, "DBGridEmpresas");
    const QModelIndex cell = grid->model()->index(6, 1);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    QLineEdit* editor = openEditor(*grid);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("PADARIA DO ZE BONITO"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(NoArquivo(dir.path()).evento.empresa(7)->nome[0], QStringLiteral("PADARIA DO ZE B"));
    EXPECT_FALSE(grid->model()->flags(grid->model()->index(6, 0)) & Qt::ItemIsEditable);
    // A name the print shop's file cannot hold: kept as typed, and the operator hears it at once.
    const QModelIndex omega = grid->model()->index(8, 1);
    grid->setCurrentIndex(omega);
    grid->edit(omega);
    openEditor(*grid)->insert(QStringLiteral("ΩMEGA")); // as typed: key clicks are for ASCII
    QTest::keyClick(grid->focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(services.dialogs->messages.size(), 2u);
    EXPECT_TRUE(services.dialogs->messages[1].text.contains(QStringLiteral("CARTGRAFBE.CSV")));
    EXPECT_TRUE(services.dialogs->messages[1].text.contains(QStringLiteral("Pedra 9: \"ΩMEGA\" (Ω)")))
        << services.dialogs->messages[1].text.toStdString();
    EXPECT_EQ(NoArquivo(dir.path()).evento.empresa(9)->nome[0], QStringLiteral("ΩMEGA"));

    // Typed and not left: a box and a company cell, then the main window is closed.
    QLineEdit* local = child<QLineEdit>(*panel, "DBEditLocal");
    local->setFocus();
    QTest::keyClicks(local, QStringLiteral("Salao paroquial"));
    const QModelIndex other = grid->model()->index(11, 3);
    grid->setCurrentIndex(other);
    grid->edit(other);
    QTest::keyClicks(openEditor(*grid), QStringLiteral("LTDA"));
    QCloseEvent close;
    QApplication::sendEvent(&window, &close);
    NoArquivo arquivo(dir.path());
    EXPECT_EQ(arquivo.evento.dado(QStringLiteral("Local")).toString(), QStringLiteral("Salao paroquial"));
    EXPECT_EQ(arquivo.evento.empresa(12)->nome[2], QStringLiteral("LTDA"));
}

// What a box cannot keep is told: a title longer than its 50 characters is kept cut and says
// so, an amount below zero or in letters is refused with what the box takes.
TEST_F(PanelBETest, ALongTitleIsToldAndAValorThatIsNoAmountIsRefused)
{
    emite(QStringLiteral("1"), QStringLiteral("2"));
    ui::PanelBE* panel = painel();
    QLineEdit* titulo = child<QLineEdit>(*panel, "DBEditTitulo");
    QLineEdit* valor = child<QLineEdit>(*panel, "DBEditValor");
    const QString longo = QStringLiteral("GRANDE BINGO BENEFICENTE DA ASSOCIACAO DOS MORADORES");
    ASSERT_GT(longo.size(), 50);
    titulo->setFocus();
    titulo->selectAll();
    QTest::keyClicks(titulo, longo);
    valor->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(services.dialogs->messages[0].caption, QStringLiteral("Texto cortado"));
    EXPECT_EQ(services.dialogs->messages[0].text,
              QStringLiteral("O texto \"%1\" foi gravado como \"%2\": o campo Titulo tem até 50 caracteres.")
                  .arg(longo, longo.left(50)));
    EXPECT_EQ(titulo->text(), longo.left(50));
    EXPECT_EQ(NoArquivo(dir.path()).evento.dado(QStringLiteral("Titulo")).toString(), longo.left(50));

    const QVariant antes = NoArquivo(dir.path()).evento.dado(QStringLiteral("Valor"));
    const QString mostrado = valor->text();
    for (const char* typed : {"-5", "dez reais"}) {
        services.dialogs->clear();
        valor->setFocus();
        valor->selectAll();
        QTest::keyClicks(valor, QLatin1String(typed));
        titulo->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(services.dialogs->messages.size(), 1u) << typed;
        EXPECT_EQ(services.dialogs->messages[0].text,
                  QStringLiteral("'%1' não é um valor em reais, como 10,00.").arg(QLatin1String(typed)));
        EXPECT_EQ(valor->text(), mostrado) << typed; // the stored value again
        EXPECT_EQ(NoArquivo(dir.path()).evento.dado(QStringLiteral("Valor")), antes) << typed;
    }
}

// The panel going away (the main window deleted at the end) posts what is still typed.
TEST_F(PanelBETest, TypedTextSurvivesThePanelGoingAway)
{
    emite(QStringLiteral("1"), QStringLiteral("2"));
    ui::PanelBE* panel = painel();
    QLineEdit* obs = child<QLineEdit>(*panel, "DBEditObs2");
    obs->setFocus();
    QTest::keyClicks(obs, QStringLiteral("Traga sua caneta"));
    delete panel;
    EXPECT_EQ(NoArquivo(dir.path()).evento.dado(QStringLiteral("Obs2")).toString(),
              QStringLiteral("Traga sua caneta"));
}

TEST_F(PanelBETest, TwoRowLogoCardsTellHowToDrawOnThoseBalls)
{
    QTest::mouseClick(child<QLabel>(*emissao, "ImagemBELogo"), Qt::LeftButton);
    services.dialogs->clear();
    QTest::mouseClick(child<QRadioButton>(*emissao, "RBBEPrimeiras"), Qt::LeftButton);
    ASSERT_EQ(services.dialogs->messages.size(), 1u);
    EXPECT_EQ(services.dialogs->messages[0].caption, QStringLiteral("Sorteio com as 2 primeiras linhas"));
    EXPECT_EQ(services.dialogs->messages[0].text,
              QStringLiteral(
                  "Para realizar sorteio com as 10 pedras das 2 primeiras linhas,  na tela de sorteio cliqu "
                  "em Outros tipos de sorteio. O último é  personalizável. Clique para marcar, nas 10 "
                  "pedras das 2 primeiras  e de um nome ao tipo de sorteio, por exemplo, 1a. e 2a. linhas. "
                  " Para finalizar saia da tela de tipos de sorteio e marque o tipo 1a. e 2a. linhas  que "
                  "você definiu."));
}
