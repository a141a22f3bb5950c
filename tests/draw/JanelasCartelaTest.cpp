// The custom pattern window, the card check window, the card cells of the winners window and the
// ball board.
#include "app/ProgramFolder.h"
#include "app/SettingsRecord.h"
#include "cards/CardTable.h"
#include "draw/GradeCelulas.h"
#include "draw/TiposPer.h"
#include "draw/ui/PainelPedras.h"
#include "draw/ui/TFormConf.h"
#include "draw/ui/TFormSorteios.h"
#include "session/Session.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include "UiDriver.h"
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace testing_support;
using draw::AparenciaCelula;

namespace
{

struct Pasta {
    TempFolder dir;
    session::Session session{dir.path()};
    Pasta()
    {
        session.cards().clear();
        session.cards().loadBuiltin();
    }
};

QColor fundo(QWidget* w)
{
    return w->palette().color(QPalette::Window);
}
QColor texto(QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

void valida(const QString& folder, std::initializer_list<int> numeros)
{
    auto f = store::WorkFile::create(folder + "/" + store::schemas::Validadas, store::schemas::validadas());
    ASSERT_TRUE(f);
    for (int n : numeros)
        ASSERT_TRUE(f->insertNamed({{"Numero", n}}));
}

} // namespace

TEST(TFormSorteiosTest, FirstRunCreatesTheDefaultPatternAndKeepsTheOptionOff)
{
    Pasta p;
    ServiceScope s;
    QCheckBox cbPer(QStringLiteral("Personalizado"));
    cbPer.setChecked(true);
    draw::ui::TFormSorteios form(p.session);
    form.setOpcao(&cbPer);

    ASSERT_TRUE(p.dir.exists(store::schemas::TiposPer));
    auto file = store::WorkFile::open(p.dir.file(store::schemas::TiposPer));
    ASSERT_EQ(file->count(), 1);
    EXPECT_EQ(file->first().at(0).toString(), "Personalizado");
    EXPECT_EQ(form.findChild<QLineEdit*>("EditTipo")->text(), "Personalizado");
    EXPECT_FALSE(cbPer.isEnabled());
    EXPECT_FALSE(cbPer.isChecked());
    EXPECT_TRUE(s.dialogs->messages.empty()); // creation says nothing
}

TEST(TFormSorteiosTest, ClosingStoresThePatternAndEnforcesFourCells)
{
    Pasta p;
    ServiceScope s;
    QCheckBox cbPer;
    draw::ui::TFormSorteios form(p.session);
    form.setOpcao(&cbPer);
    form.abre();

    // Three cells: refused with the message, the option stays off.
    for (int k : {1, 5, 20})
        clica(form.findChild<QWidget*>(QStringLiteral("TP%1").arg(k)));
    form.close();
    ASSERT_EQ(s.dialogs->messages.size(), 1u);
    EXPECT_EQ(s.dialogs->messages[0].text,
              "Você precisa marcar no mínimo 4 dezenas para formar uma figura personalizada.");
    EXPECT_EQ(s.dialogs->messages[0].caption, "Tipo de sorteio personalizado");
    EXPECT_FALSE(cbPer.isEnabled());

    // The four corners and a long name: stored cut to 15, the option follows and is enabled.
    form.abre();
    clica(form.celula(24));
    auto* edit = form.findChild<QLineEdit*>("EditTipo");
    edit->setText(QStringLiteral("Quatro cantos do salão"));
    form.close();
    EXPECT_EQ(s.dialogs->messages.size(), 1u);
    EXPECT_TRUE(cbPer.isEnabled());
    EXPECT_EQ(cbPer.text(), "Quatro cantos d");
    EXPECT_EQ(p.session.customPattern().padrao().marcadas(), 4);

    // The file holds it for the next run, and a toggle clicked twice is unmarked.
    p.session.customPattern().close();
    QCheckBox cbNext;
    draw::ui::TFormSorteios again(p.session);
    again.setOpcao(&cbNext);
    EXPECT_EQ(cbNext.text(), "Quatro cantos d");
    EXPECT_TRUE(cbNext.isEnabled());
    std::vector<int> marked;
    for (int k = 1; k <= 24; ++k)
        if (again.celula(k)->marcada()) marked.push_back(k);
    EXPECT_EQ(marked, (std::vector<int>{1, 5, 20, 24}));
    clica(again.celula(3));
    clica(again.celula(3));
    EXPECT_FALSE(again.celula(3)->marcada());
}

TEST(TFormConfTest, VerdictsAndCells)
{
    Pasta p;
    ServiceScope s;
    valida(p.dir.path(), {42, 7});
    const QByteArray rec42 = p.session.cards().record(42);
    std::array<bool, 76> drawn{};
    const int n1 = cards::numberValue(rec42, 1), n9 = cards::numberValue(rec42, 9);
    drawn[size_t(n1)] = drawn[size_t(n9)] = true;

    draw::ui::TFormConf form(p.session);
    form.setFonteSorteio([&] { return draw::ui::TFormConf::Sorteio{drawn, n9}; });
    form.abre();
    auto* edit = form.findChild<QLineEdit*>("EditConf");
    auto* val = form.findChild<QLabel*>("LabelVal");
    auto* c1 = form.findChild<QLabel*>("C1");
    auto* c2 = form.findChild<QLabel*>("C2");
    auto* c9 = form.findChild<QLabel*>("C9");

    struct Case {
        QString typed;
        QString verdict;
        QString c1Text; // what C1 shows afterwards
        QColor ink;     // of the verdict, when there is one
    };
    const QString first42 = QString::fromLatin1(cards::numberText(rec42, 1));
    const QString first8 = QString::fromLatin1(p.session.cards().number(8, 1));
    const QColor navy(0x00, 0x00, 0x80), red(0xFF, 0x20, 0x20);
    const Case cases[] = {
        {"42", "Cartela validada", first42, navy},
        {"abc", "", first42, {}}, // not a number: the cells keep what they showed
        {"0", "", first42, {}},   // outside 1..99999
        {"100000", "", first42, {}},
        {"8", "Cartela NÃO validada", first8, red},
        {"000042", "Cartela validada", first42, navy}, // the card's barcode as a scanner types it
        {" 7 ", "Cartela validada", QString::fromLatin1(p.session.cards().number(7, 1)), navy},
        {"50000", "Cartela não encontrada", "", red}, // no card in that slot: nothing to show
    };
    for (const Case& c : cases) {
        edit->setText(c.typed);
        tecla(edit, Qt::Key_Return);
        EXPECT_EQ(val->text(), c.verdict) << c.typed.toStdString();
        EXPECT_EQ(c1->text(), c.c1Text) << c.typed.toStdString();
        if (c.ink.isValid()) EXPECT_EQ(texto(val), c.ink) << c.typed.toStdString();
    }

    edit->setText("42");
    tecla(edit, Qt::Key_Enter);
    EXPECT_EQ(texto(c1), QColor(0xFF, 0x20, 0x20)); // drawn: red on black
    EXPECT_EQ(fundo(c1), QColor(0x10, 0x10, 0x10));
    EXPECT_EQ(fundo(c9), QColor(0x80, 0x00, 0x80)); // last ball: white on purple
    EXPECT_EQ(texto(c9), Qt::white);
    EXPECT_EQ(texto(c2), QColor(0x00, 0x00, 0x80)); // not drawn: navy
    // Any key empties the verdict and leaves the cells.
    tecla(edit, Qt::Key_1);
    EXPECT_EQ(val->text(), "");
    EXPECT_EQ(c1->text(), first42);
    // Opening again starts clean.
    form.abre();
    EXPECT_EQ(edit->text(), "");
    EXPECT_EQ(c1->text(), "");
}

TEST(GradeCelulasTest, GreenCellsOfWinnerTypes)
{
    // B 01..05, I 16..20, N 21 22 23 25, G 46..50, O 51..55: the first diagonal is 01 17 49 55,
    // the second 05 19 47 51.
    const QByteArray rec = "010203040516171819202122232546474849505152535455";
    std::array<bool, 76> drawn{};
    for (int b : {1, 17, 49, 55})
        drawn[size_t(b)] = true; // B1 I2 G4 O5
    draw::PadraoPersonalizado per;
    per.nome = "Meu X ";
    per.celulas[0] = per.celulas[4] = per.celulas[19] = per.celulas[23] = true;

    struct Case {
        const char* tipo;
        std::vector<int> verdes;
    };
    const Case cases[] = {
        {"Linha 3", {3, 8, 17, 22}},
        {"Coluna N", {11, 12, 13, 14}},
        {"Diag O/B", {5, 9, 16, 20}},
        {"Diagonal", {1, 7, 18, 24}}, // only the complete diagonal
        {"Meu X", {1, 5, 20, 24}},    // the custom pattern's name without its blank
        {"Cheia", {}},
        {"2 Li/Co/Di", {}},
        {"Pedras", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(draw::grade::celulasVerdes(c.tipo, per, rec, drawn), c.verdes) << c.tipo;

    for (int b : {5, 19, 47, 51})
        drawn[size_t(b)] = true; // B5 I4 G2 O1 as well
    EXPECT_EQ(draw::grade::celulasVerdes("Diagonal", per, rec, drawn),
              (std::vector<int>{1, 7, 18, 24, 5, 9, 16, 20}));
}

TEST(PainelPedrasTest, LettersFollowTheSettingsAndClicksNameTheBall)
{
    Pasta p;
    ServiceScope s;
    draw::ui::PainelPedras board(p.session.settings());
    EXPECT_EQ(board.findChildren<draw::ui::BallPanel*>().size(), 75);
    EXPECT_EQ(board.findChild<QLabel*>("LO2")->text(), "O");
    p.session.settings().setValues({{"Lb", "X"}, {"Lo", "Z"}});
    p.session.settings().AplicaLetras();
    EXPECT_EQ(board.findChild<QLabel*>("LB1")->text(), "X");
    EXPECT_EQ(board.findChild<QLabel*>("LB2")->text(), "X");
    EXPECT_EQ(board.findChild<QLabel*>("LO1")->text(), "Z");
    EXPECT_EQ(board.letra(15), "X");
    EXPECT_EQ(board.letra(61), "Z");

    board.resize(900, 300);
    board.show();
    std::vector<int> clicked;
    QObject::connect(&board, &draw::ui::PainelPedras::pedraClicada, [&](int b) { clicked.push_back(b); });
    auto* p7 = board.findChild<draw::ui::BallPanel*>("P7");
    EXPECT_EQ(p7->caption(), "07");
    clica(p7);
    EXPECT_EQ(clicked, std::vector<int>{7});
}
