// The evaluation on its own: no folder, no services, only cards, balls and options.
#include "DrawFixtures.h"

#include "draw/Avaliacao.h"

#include <algorithm>
#include <random>

using namespace drawtest;
using draw::Avaliacao;

namespace
{

// A card with distinct numbers in each column, from a fixed generator.
draw::Cartela cartaAleatoria(int numero, std::mt19937& gen)
{
    draw::Cartela c;
    c.numero = numero;
    c.lote = numero % 3 == 0 ? numero / 3 : 0;
    c.lan = c.lote ? 1 + numero % 7 : 0;
    int k = 0;
    for (int col = 0; col < 5; ++col) {
        std::vector<int> bolas(15);
        for (int i = 0; i < 15; ++i)
            bolas[i] = col * 15 + i + 1;
        std::shuffle(bolas.begin(), bolas.end(), gen);
        for (int r = 0; r < (col == 2 ? 4 : 5); ++r)
            c.numeros[k++] = std::uint8_t(bolas[r]);
    }
    return c;
}

// Everything a pass shows, as text, to compare two evaluations.
QStringList resultados(const Avaliacao& a)
{
    QStringList out = a.memo();
    for (const draw::LinhaPar& l : a.tabelaPar())
        out << QStringLiteral("par %1;%2;%3;%4;%5")
                   .arg(l.tipo, l.cartela)
                   .arg(l.pedras)
                   .arg(l.acertos)
                   .arg(l.falta);
    for (const draw::LinhaSorteio& l : a.tabelaSorteio())
        out << QStringLiteral("sorteio %1;%2;%3").arg(l.cartela).arg(l.pedras).arg(l.faltaPedra);
    for (int m = 0; m <= 5; ++m)
        out << QStringLiteral("cheia %1: %2").arg(m).arg(a.contagemCheia(m));
    for (int b = 1; b <= 75; ++b)
        if (a.armadasPorPedra(b)) out << QStringLiteral("armada %1: %2").arg(b).arg(a.armadasPorPedra(b));
    return out;
}

} // namespace

// The covered cells are kept ball by ball, taken-back balls included: after any sequence of
// balls marked and taken back, a pass shows exactly what a pass over the same drawn balls shows
// on cards that never saw the others.
TEST(Avaliacao, BallsTakenBackLeaveNoTraceInTheCoveredCells)
{
    std::mt19937 gen(20261213);
    std::vector<draw::Cartela> cards;
    for (int n = 1; n <= 300; ++n)
        cards.push_back(cartaAleatoria(n, gen));

    draw::Opcoes o;
    qualquerLinha(o);
    qualquerColuna(o);
    o.xis = o.cantos = o.duasLCD = o.armadas = true;
    o.bateCom = true;
    o.nBateCom = 9;
    o.personalizado = true;
    for (int k : {1, 6, 15, 20}) // the top row's B, I, G and O cells
        o.padrao.celulas[k - 1] = true;
    o.desmarca = false; // the same options for every pass

    std::array<bool, 76> sorteadas{};
    Avaliacao incremental;
    incremental.defineConcorrentes(cards, sorteadas);
    draw::Ganhadores ganhadores;
    int qtd = 0;
    for (int passo = 0; passo < 120; ++passo) {
        // Mostly new balls, now and then one taken back, up to 45 drawn.
        std::vector<int> drawn, free;
        for (int b = 1; b <= 75; ++b)
            (sorteadas[b] ? drawn : free).push_back(b);
        const bool retira =
            !drawn.empty() && (qtd >= 45 || std::uniform_int_distribution<int>(0, 3)(gen) == 0);
        if (retira) {
            const int b = drawn[std::uniform_int_distribution<std::size_t>(0, drawn.size() - 1)(gen)];
            sorteadas[b] = false;
            --qtd;
            incremental.desmarca(b);
        } else {
            const int b = free[std::uniform_int_distribution<std::size_t>(0, free.size() - 1)(gen)];
            sorteadas[b] = true;
            ++qtd;
            incremental.marca(b);
        }
        const draw::EntradaPasso in{qtd, true, {}, QString()};
        draw::Opcoes o1 = o;
        incremental.passo(in, o1, ganhadores);

        Avaliacao nova;
        nova.defineConcorrentes(cards, sorteadas);
        draw::Opcoes o2 = o;
        draw::Ganhadores outros;
        nova.passo(in, o2, outros);
        ASSERT_EQ(resultados(incremental), resultados(nova)) << "pass " << passo << ", " << qtd << " balls";
    }
    EXPECT_FALSE(ganhadores.vazio()); // the sequence did reach winning cards
}
