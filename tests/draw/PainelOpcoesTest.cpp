// The pattern options panel of the draw screen: each box sets its own option and shows it back.
#include "draw/ui/PainelOpcoes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

using draw::Opcoes;
using draw::ui::PainelOpcoes;

namespace
{

struct Caso {
    const char* caixa;
    bool Opcoes::*campo;
    bool mostrada; // ticked back by mostra()
};

const Caso Casos[] = {
    {"CBLinha", &Opcoes::linha, true},
    {"CBColuna", &Opcoes::coluna, true},
    {"CBTe", &Opcoes::te, true},
    {"CBCruz", &Opcoes::cruz, true},
    {"CBXis", &Opcoes::xis, true},
    {"CBJanelao", &Opcoes::janelao, true},
    {"CBJanelinha", &Opcoes::janelinha, true},
    {"CBAranha", &Opcoes::aranha, true},
    {"CBDia", &Opcoes::diagonal, true},
    {"CBBin", &Opcoes::bin, true},
    {"CBPorta", &Opcoes::porta, true},
    {"CBEle", &Opcoes::ele, true},
    {"CBU", &Opcoes::u, true},
    {"CBCantos", &Opcoes::cantos, true},
    {"CBDuasLCD", &Opcoes::duasLCD, true},
    {"CBPedras", &Opcoes::bateCom, true},
    {"CBPer", &Opcoes::personalizado, true},
    {"CBSorteado", &Opcoes::desmarca, false},
    {"CBSoUm", &Opcoes::priorizarUm, false},
};

// Every field the panel reads, as a list of values (so that one changed field shows).
std::vector<bool> campos(const Opcoes& o)
{
    std::vector<bool> v;
    for (const Caso& c : Casos)
        v.push_back(o.*(c.campo));
    return v;
}

} // namespace

TEST(PainelOpcoes, EachBoxSetsItsOwnOptionAndShowsItBack)
{
    QWidget tela;
    auto* p = new PainelOpcoes(&tela);
    p->montaEscolhas(new QWidget(&tela));
    // As made: only "Desmarca após sorteado" ticked.
    Opcoes inicial;
    inicial.desmarca = false;
    const Opcoes feito = p->le(inicial);
    for (const Caso& c : Casos)
        EXPECT_EQ(feito.*(c.campo), std::string(c.caixa) == "CBSorteado") << c.caixa;

    for (const Caso& c : Casos) {
        SCOPED_TRACE(c.caixa);
        auto* cb = p->findChild<QCheckBox*>(QLatin1String(c.caixa));
        ASSERT_TRUE(cb);
        const bool antes = cb->isChecked();
        const std::vector<bool> semEla = campos(p->le(Opcoes{}));
        cb->setChecked(!antes);
        std::vector<bool> esperado = semEla;
        const size_t i = size_t(&c - Casos);
        esperado[i] = !antes;
        EXPECT_EQ(campos(p->le(Opcoes{})), esperado);
        cb->setChecked(antes);

        // mostra() puts the pattern options back, and leaves the boxes below them alone.
        Opcoes o = p->le(Opcoes{});
        o.*(c.campo) = !antes;
        p->mostra(o);
        EXPECT_EQ(cb->isChecked(), c.mostrada ? !antes : antes);
        cb->setChecked(antes);
    }
}

TEST(PainelOpcoes, BateComReadsItsNumberAndTheLineChoiceItsBoxes)
{
    QWidget tela;
    auto* p = new PainelOpcoes(&tela);
    p->montaEscolhas(new QWidget(&tela));
    int avisos = 0;
    QObject::connect(p, &PainelOpcoes::bateComMudou, [&] { ++avisos; });
    p->editPedras()->setText(QStringLiteral("12"));
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(p->le(Opcoes{}).nBateCom, 12);
    // mostra() does not count as an edit of the number.
    p->mostra(Opcoes{});
    EXPECT_EQ(avisos, 1);

    tela.findChild<QCheckBox*>(QStringLiteral("CBLinha3"))->setChecked(true);
    tela.findChild<QCheckBox*>(QStringLiteral("CBColunaG"))->setChecked(true);
    const Opcoes o = p->le(Opcoes{});
    EXPECT_EQ(o.linhas, (std::array<bool, 5>{false, false, true, false, false}));
    EXPECT_EQ(o.colunas, (std::array<bool, 5>{false, false, false, true, false}));
    EXPECT_EQ(o.escolhaLinha, draw::Escolha::Nenhuma);
}
