#include "DrawFixtures.h"

#include "store/Schemas.h"
#include "store/WorkFile.h"

using namespace drawtest;
using draw::Grupo;

namespace
{

// The free balls: on none of the three cards of offsets 0, 5, 10.
const std::vector<int> livres = {35, 40, 45};

} // namespace

TEST(Pass, WithoutPatternsNothingIsEvaluatedBeforeTheTwentySecondBall)
{
    const auto a = carta(7, 0);
    Mesa m({a, carta(42, 5), carta(1234, 10)});
    // 21 balls: 19 of card 7's numbers and two free balls; card 7 then misses 5.
    std::vector<int> balls = bolas(a, "B1 B2 B3 B4 B5 I1 I2 I3 I4 I5 N1 N2 N4 N5 G1 G2 G3 G4 G5");
    balls.push_back(35);
    balls.push_back(40);
    const auto r21 = m.clica(balls);
    ASSERT_TRUE(r21.passo);
    EXPECT_FALSE(r21.passo->avaliou);
    EXPECT_TRUE(m.memo().isEmpty());
    EXPECT_EQ(m.s.contagemCheia(5), 0);

    const auto r22 = m.clica({bola(a, "O1")});
    EXPECT_TRUE(r22.passo->avaliou);
    EXPECT_EQ(m.memo(), QStringList{"1 cartela(s) faltando 4 pedras."});
    EXPECT_TRUE(m.s.ganhadores().empty());
}

TEST(Pass, NoCardWithinFiveBallsSkipsTheNextFivePasses)
{
    // Card 7 holds none of the balls drawn: it misses 24 on every pass.
    const auto a = carta(7, 0);
    Mesa m({a});
    std::vector<int> others;
    for (int b = 1; b <= 75 && others.size() < 40; ++b)
        if (std::find(a.numeros.begin(), a.numeros.end(), b) == a.numeros.end()) others.push_back(b);
    std::vector<int> evaluated;
    for (int i = 0; i < 40; ++i) {
        const auto r = m.s.clicaPedra(others[i]);
        if (r.passo->avaliou) evaluated.push_back(i + 1);
    }
    EXPECT_EQ(evaluated, (std::vector<int>{22, 28, 34, 40}));

    // A ticked pattern makes every pass evaluate.
    m.op().cantos = true;
    EXPECT_TRUE(m.s.clicaPedra(others.back() + 1 <= 75 ? 75 : 74).passo->avaliou);
}

TEST(Pass, LineThreeCompletedOnTheTwentySecondBall)
{
    const auto a = carta(7, 0), b = carta(42, 5), c = carta(1234, 10, 12, 3);
    Mesa m({a, b, c});
    qualquerLinha(m.op());
    m.op().armadas = true;
    m.op().desmarca = false;
    // Rows 1 and 2 of every card begun (B1 I1 N1 B2 I2), the free balls, then line 3 of card 42.
    std::vector<int> balls;
    for (const auto& card : {a, b, c})
        for (int x : bolas(card, "B1 I1 N1 B2 I2"))
            balls.push_back(x);
    balls.insert(balls.end(), livres.begin(), livres.end());
    for (int x : bolas(b, "B3 I3 G3"))
        balls.push_back(x);
    ASSERT_EQ(balls.size(), 21u);
    m.clica(balls);
    // Line 1 of each card misses G1 and O1; line 3 of card 42 misses O3 = 68.
    EXPECT_EQ(m.memo(), (QStringList{"1 linha(s) faltando 1 pedra.", "     00042 Armada na pedra 68  ",
                                     "3 linha(s) faltando 2 pedras."}));
    EXPECT_TRUE(m.s.ganhadores().empty());

    m.clica({bola(b, "O3")});
    // The completed line suppresses both line counts of the group.
    EXPECT_EQ(m.memo(), QStringList{"CARTELA 42 BATEU LINHA 3"});
    EXPECT_EQ(m.ganhadores(), QStringList{"42;Linha 3;22"});
    EXPECT_EQ(m.s.contagemTipo(Grupo::Linha, 0), 1);
    EXPECT_EQ(m.s.contagemTipo(Grupo::Linha, 2), 3);

    // Card 1234 completes line 1 two balls later: its memo line carries lot and launch, after
    // card 42's line (list order), and the winners list keeps the first win's ball count.
    m.clica({bola(c, "G1"), bola(c, "O1")});
    EXPECT_EQ(m.memo(),
              (QStringList{"CARTELA 42 BATEU LINHA 3", "CARTELA 1234 BATEU LINHA 1 Lote:12 Seq:3"}));
    EXPECT_EQ(m.ganhadores(), (QStringList{"42;Linha 3;22", "1234;Linha 1;24"}));
}

TEST(Pass, TwoFullCardsOnTheSameBall)
{
    // Cards 5 and 9 hold the same numbers; card 3 none of them. The corners come last.
    const auto a = carta(5, 0), b = carta(9, 0, 3, 7), c = carta(3, 5);
    Mesa m({c, a, b});
    m.op().cantos = true;
    m.op().desmarca = false;
    std::vector<int> balls(a.numeros.begin(), a.numeros.end());
    const auto r = m.clica(balls);
    EXPECT_TRUE(r.passo->mostrarGerarRelatorio);
    EXPECT_TRUE(m.s.houveCheia());
    // Pattern lines card by card, then the full-card lines in table order.
    EXPECT_EQ(m.memo(), (QStringList{"CARTELA 5 BATEU CANTOS", "CARTELA 9 BATEU CANTOS Lote:3 Seq:7",
                                     "CARTELA 00005 BATEU CARTELA CHEIA",
                                     "CARTELA 00009 BATEU CARTELA CHEIA Lote:3 Seq:7"}));
    EXPECT_EQ(m.ganhadores(), (QStringList{"5;Cantos;24", "9;Cantos;24", "5;Cheia;24", "9;Cheia;24"}));

    // Result list: full cards, the card with the fewest hits, then the pattern winners.
    QStringList menos;
    for (const auto& l : m.s.tabelaMenos())
        menos << QStringLiteral("%1|%2|%3|%4")
                     .arg(l.ordem)
                     .arg(l.numero)
                     .arg(l.lote ? QString::number(*l.lote) : "-")
                     .arg(l.lan ? QString::number(*l.lan) : "-");
    EXPECT_EQ(
        menos,
        (QStringList{"  CARTELAS BATIDAS:|5|-|-", "  CARTELAS BATIDAS:|9|3|7",
                     QStringLiteral("  PÉ FRIO. APENAS 0 DEZENAS ACERTADAS:").leftJustified(40) + "|3|-|-",
                     " Bateu: Cantos com 24 pedras|5|-|-", " Bateu: Cantos com 24 pedras|9|3|7"}));
    EXPECT_EQ(m.s.textoOrdemResultado(), m.s.textoOrdem());

    // A later ball: still one row per card and type, the memo lines are written again.
    m.clica({40});
    EXPECT_EQ(m.ganhadores().size(), 4);
    EXPECT_EQ(m.memo().size(), 4);

    // The per-pass tables reach their files when written.
    ASSERT_TRUE(m.s.gravaTabelas().ok);
    auto menosFile = store::WorkFile::open(m.folder.file(store::schemas::Menos));
    ASSERT_TRUE(menosFile);
    EXPECT_EQ(menosFile->count(), 5);
    auto ganha = store::WorkFile::open(m.folder.file(store::schemas::Ganhadoras));
    ASSERT_TRUE(ganha);
    EXPECT_EQ(ganha->count(), 4);
}

TEST(Pass, CardsMissingOneBallAndTheirDetailLines)
{
    // Cards 1 and 2 miss only ball 17, card 3 only ball 5.
    auto a = carta(1, 0), b = carta(2, 0), c = carta(3, 0);
    a.numeros[4] = b.numeros[4] = 6; // B5 of cards 1 and 2 is 6
    c.numeros[6] = 21;               // I2 of card 3 is 21
    Mesa m({a, b, c});
    m.op().armadas = true;
    std::vector<int> balls = {1,  2,  3,  4,  6,  16, 18, 19, 20, 21, 31, 32,
                              33, 34, 46, 47, 48, 49, 50, 61, 62, 63, 64, 65};
    m.clica(balls);
    ASSERT_EQ(m.s.qtdSorteadas(), 24);
    EXPECT_EQ(m.memo(), (QStringList{"3 cartela(s) faltando 1 pedra.", "     00001 Armada na pedra 17",
                                     "     00002 Armada na pedra 17", "     00003 Armada na pedra 05"}));
    EXPECT_EQ(m.s.armadasPorPedra(17), 2);
    EXPECT_EQ(m.s.armadasPorPedra(5), 1);
    EXPECT_EQ(m.s.faltandoUma(), 3);
    const auto rows = m.s.tabelaSorteio();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].faltaPedra, "17");
    EXPECT_EQ(rows[2].faltaPedra, "05");
    EXPECT_EQ(rows[2].cartela, "00003");

    // Unticked, the count line stays and the details go.
    m.op().armadas = false;
    m.clica({75});
    EXPECT_EQ(m.memo(), QStringList{"3 cartela(s) faltando 1 pedra."});
}

TEST(Pass, NearFullTableOrdersByDescendingMissingKeepingListOrder)
{
    // Cards 10 and 11 miss 2, card 12 misses 1, card 13 misses 2 after the balls below.
    auto c10 = carta(10, 0), c11 = carta(11, 0), c12 = carta(12, 0), c13 = carta(13, 0);
    c10.numeros[0] = 6; // B1 6 (never drawn): misses 6 and O5
    c11.numeros[1] = 7; // B2 7: misses 7 and O5
    c13.numeros[2] = 8; // B3 8: misses 8 and O5
    Mesa m({c10, c11, c12, c13});
    std::vector<int> balls(c12.numeros.begin(), c12.numeros.end() - 1); // all of card 12 but O5 = 65
    m.clica(balls);
    std::vector<std::pair<QString, int>> got;
    for (const auto& r : m.s.tabelaSorteio())
        got.push_back({r.cartela, r.pedras});
    EXPECT_EQ(got,
              (std::vector<std::pair<QString, int>>{{"00010", 2}, {"00011", 2}, {"00013", 2}, {"00012", 1}}));
}
