#include "draw/EstadoSalao.h"
#include "DrawFixtures.h"
#include "cards/CardTable.h"
#include "draw/Opcoes.h"
#include "draw/Sorteio.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace draw;

TEST(EstadoSalao, BallsCalledInPortuguese)
{
    const struct {
        int ball;
        const char* letra;
        const char* dito;
    } casos[] = {{1, "B", "B, um"},
                 {7, "B", "B, sete"},
                 {14, "B", "B, catorze"},
                 {16, "I", "I, dezesseis"},
                 {20, "I", "I, vinte"},
                 {23, "I", "I, vinte e três"},
                 {40, "N", "N, quarenta"},
                 {52, "G", "G, cinquenta e dois"},
                 {61, "O", "O, sessenta e um"},
                 {70, "O", "O, setenta"},
                 {75, "O", "O, setenta e cinco"},
                 {7, "X", "X, sete"}};
    for (const auto& c : casos)
        EXPECT_EQ(narracao(c.ball, QString::fromUtf8(c.letra)), QString::fromUtf8(c.dito)) << c.ball;
    EXPECT_TRUE(narracao(0, "B").isEmpty());
    EXPECT_TRUE(narracao(76, "O").isEmpty());
}

// The draw-order text as the draw screen writes it, with taken-back balls and reloaded balls.
TEST(EstadoSalao, BallsInDrawnOrderFromTheDrawOrderText)
{
    EXPECT_EQ(pedrasDaOrdem("Ordem do sorteio:"), std::vector<int>{});
    EXPECT_EQ(pedrasDaOrdem("Ordem do sorteio:07 23 "), (std::vector<int>{7, 23}));
    EXPECT_EQ(pedrasDaOrdem("Ordem do sorteio:07 -07 "), std::vector<int>{});
    EXPECT_EQ(pedrasDaOrdem("Ordem do sorteio:07 23 -23 61 "), (std::vector<int>{7, 61}));
    EXPECT_EQ(pedrasDaOrdem("Ordem do sorteio:5 12 40 03 "), (std::vector<int>{5, 12, 40, 3}));
}

TEST(EstadoSalao, PatternsInPlayWithTheirPictures)
{
    Opcoes o;
    EXPECT_EQ(padroesEmJogo(o).size(), 1u); // the full card, always
    o.linha = true;
    o.escolhaLinha = Escolha::Selecionar;
    o.linhas = {false, true, false, false, true};
    o.cantos = true;
    o.bateCom = true;
    o.nBateCom = 9;
    o.personalizado = true;
    o.padrao.nome = QStringLiteral("  Estrela ");
    for (int k : {1, 5, 20, 24, 11})
        o.padrao.celulas[size_t(k - 1)] = true;
    const auto p = padroesEmJogo(o);
    QStringList legendas;
    for (const PadraoSalao& x : p)
        legendas << x.legenda;
    EXPECT_EQ(legendas,
              (QStringList{"Linha 2", "Linha 5", "Cantos", "Bate com 9 pedras", "Estrela", "Cartela cheia"}));
    EXPECT_EQ(p[0].mascara, padrao(Indice::Linha2).mascara);
    EXPECT_EQ(p[2].mascara, (1u << 0) | (1u << 4) | (1u << 19) | (1u << 23));
    EXPECT_EQ(p[3].mascara, 0u); // no picture
    EXPECT_EQ(p[4].mascara, (1u << 0) | (1u << 4) | (1u << 19) | (1u << 23) | (1u << 10));
    EXPECT_EQ(p[5].mascara, CartelaInteira);
    // A custom pattern of fewer than four cells is not played.
    o.padrao.celulas = {};
    o.padrao.celulas[0] = true;
    EXPECT_EQ(padroesEmJogo(o).size(), 5u);
}

TEST(EstadoSalao, TheLastPictureStaysWhenTheDrawEnds)
{
    EstadoSalao antes;
    antes.emSorteio = true;
    antes.pedras = {7, 23};
    antes.ultima = 23;
    antes.ganhadores = {{12, QStringLiteral("Cheia"), 2, std::nullopt}};
    antes.anuncio = antes.ganhadores;
    EstadoSalao parado; // what the engine shows once the draw ended
    parado.titulo = QStringLiteral("Festa");
    const EstadoSalao fim = seguinte(antes, parado);
    EXPECT_TRUE(fim.encerrado);
    EXPECT_FALSE(fim.emSorteio);
    EXPECT_EQ(fim.pedras, (std::vector<int>{7, 23}));
    EXPECT_EQ(fim.ganhadores.size(), 1u);
    EXPECT_TRUE(fim.anuncio.empty());
    EXPECT_EQ(fim.titulo, "Festa");
    // Still ended on the next change; a new draw starts afresh.
    EXPECT_EQ(seguinte(fim, parado), fim);
    EstadoSalao novo;
    novo.emSorteio = true;
    EXPECT_EQ(seguinte(fim, novo), novo);
    // Before any draw nothing is kept.
    EXPECT_EQ(seguinte(EstadoSalao{}, parado), parado);
}

TEST(EstadoSalao, AHugeWinnersListSendsItsLatestRows)
{
    EstadoSalao e;
    for (int n = 1; n <= 1200; ++n)
        e.ganhadores.push_back({n, QStringLiteral("Cheia"), 40, std::nullopt});
    e.anuncio = e.ganhadores;
    const QJsonObject o = QJsonDocument::fromJson(estadoJson(e)).object();
    const QJsonArray g = o["ganhadores"].toArray();
    ASSERT_EQ(g.size(), 500);
    EXPECT_EQ(g.first()["cartela"].toInt(), 701);
    EXPECT_EQ(g.last()["cartela"].toInt(), 1200);
    EXPECT_EQ(o["anuncio"].toArray().size(), 500);
    EXPECT_EQ(o["anuncio"].toArray().first()["cartela"].toInt(), 1);
    EXPECT_EQ(o["totalGanhadores"].toInt(), 1200);
    EXPECT_EQ(o["totalAnuncio"].toInt(), 1200);
}

// The hall's feed over a whole sequence of a draw: each win announced once, in order, replacing
// the one before; a tie-break announced as its numbers come and then replaced by the next win; a
// take-back never announcing a win and withdrawing the wins it undoes.
TEST(EstadoSalao, EveryWinIsAnnouncedOnceAndInOrder)
{
    const Cartela a = drawtest::carta(1, 0);
    drawtest::Mesa m({a, drawtest::carta(2, 5), drawtest::carta(3, 10)});
    drawtest::qualquerLinha(m.op());
    drawtest::qualquerColuna(m.op());
    m.op().desmarca = false;
    EstadoSalao e;
    auto passo = [&] { e = seguinte(e, estadoSalao(m.s, QStringLiteral("Festa"))); };
    auto clica = [&](int bola) {
        m.clica({bola});
        passo();
    };
    using T = AnuncioSalao::Tipo;
    struct Passo {
        std::vector<int> bolas;       // clicked in order (a drawn ball clicked again is taken back)
        std::optional<int> desempate; // or: the tie-break number of card 1's "Linha 1"
        std::optional<T> tipo;        // the announcement on the screens after it (none: cleared)
        QString texto;                // its text
        int historico;                // announcements so far
    };
    const std::vector<Passo> passos = {
        {drawtest::bolas(a, "B1 I1 N1 G1"), {}, std::nullopt, {}, 0},
        {drawtest::bolas(a, "O1"), {}, T::Ganhadores, "BINGO! Cartela 00001 — Linha 1", 1},
        {{}, 64, T::PedraMaior, "Pedra maior — Cartela 00001 — Linha 1: 64", 2},
        {{35}, {}, std::nullopt, {}, 2}, // a ball without winners clears the screens
        // Line 2 and column B wait for the same ball: two wins, one announcement, after the tie-break.
        {drawtest::bolas(a, "I2 N2 G2 O2 B3 B4 B5"), {}, std::nullopt, {}, 2},
        {drawtest::bolas(a, "B2"), {}, T::Ganhadores, "BINGO! Cartela 00001 — Coluna B e mais 1", 3},
        // Taking that ball back withdraws both wins, never announcing one.
        {drawtest::bolas(a, "B2"), {}, T::Retirada, "Pedra 02 retirada — a cartela 00001 deixa de ganhar", 4},
        // A ball without winners, taken back: nothing to say.
        {{40}, {}, std::nullopt, {}, 4},
        {{40}, {}, std::nullopt, {}, 4},
    };
    passo();
    for (std::size_t i = 0; i < passos.size(); ++i) {
        SCOPED_TRACE(i);
        const Passo& p = passos[i];
        for (int b : p.bolas)
            clica(b);
        if (p.desempate) {
            m.s.defineDesempate(1, QStringLiteral("Linha 1"), *p.desempate, 75 - *p.desempate);
            passo();
        }
        ASSERT_EQ(e.anuncioAtual.has_value(), p.tipo.has_value());
        if (p.tipo) {
            EXPECT_EQ(e.anuncioAtual->tipo, *p.tipo);
            EXPECT_EQ(e.anuncioAtual->texto(), p.texto);
            EXPECT_EQ(e.anuncioAtual->numero, p.historico);
            EXPECT_EQ(e.anuncio, e.anuncioAtual->cartelas);
        } else {
            EXPECT_TRUE(e.anuncio.empty());
        }
        ASSERT_EQ(int(e.historico.size()), p.historico);
        for (int k = 0; k < p.historico; ++k)
            EXPECT_EQ(e.historico[std::size_t(k)].numero, k + 1);
        // After a take-back the ball before it is the last one again.
        EXPECT_EQ(e.ultima, e.pedras.empty() ? 0 : e.pedras.back());
    }
    // The phones get the announcement and the history with its balls.
    const QJsonObject o = QJsonDocument::fromJson(estadoJson(e)).object();
    EXPECT_TRUE(o["anuncioAtual"].isNull());
    const QJsonArray h = o["historico"].toArray();
    ASSERT_EQ(h.size(), 4);
    EXPECT_EQ(h[3].toObject()["tipo"].toString(), "retirada");
    EXPECT_EQ(h[3].toObject()["pedra"].toInt(), drawtest::bola(a, "B2"));
    EXPECT_EQ(h[0].toObject()["texto"].toString(), "BINGO! Cartela 00001 — Linha 1");
}

// The hall reads the round in play and hears every change from the draw itself, never a screen.
TEST(EstadoSalao, TheRoundAndEveryChangeComeFromTheDraw)
{
    testing_support::ServiceScope services;
    testing_support::TempFolder folder;
    Sorteio s;
    s.defineFolder(folder.path());
    s.defineConcorrentes({drawtest::carta(1, 0), drawtest::carta(2, 5)});
    int ouvidas = 0;
    const int ouvinte = s.ouve([&] { ++ouvidas; });

    Sorteio::Inicio rodadas;
    rodadas.rodadas = true;
    rodadas.cartelasPorFolha = QStringLiteral("6");
    rodadas.premios = QStringLiteral("1,3");
    ASSERT_FALSE(s.inicia(rodadas).recusa);
    EXPECT_EQ(estadoSalao(s, QStringLiteral("Festa")).rodada,
              QStringLiteral("Participando do sorteio: 1ª 3ª "));
    EXPECT_EQ(ouvidas, 1);

    // A ball, a winner's tie-break number and the options are each told as they happen.
    s.clicaPedra(7);
    EXPECT_EQ(ouvidas, 2);
    s.anotaGanhador(1, 0, 0, QStringLiteral("Cruz"));
    ASSERT_TRUE(s.defineDesempate(1, QStringLiteral("Cruz"), 42, 11000 - 42).ok);
    EXPECT_EQ(ouvidas, 3);
    EXPECT_EQ(estadoSalao(s, QStringLiteral("Festa")).ganhadores.at(0).pedraMaior, 42);
    Opcoes o = s.opcoes();
    o.apresentarGanhadoras = false;
    s.defineOpcoes(o);
    EXPECT_EQ(ouvidas, 4);
    EXPECT_FALSE(estadoSalao(s, QStringLiteral("Festa")).mostraGanhadores);

    // A refused start leaves the round as it was; a listener that stopped hears nothing more.
    rodadas.cartelasPorFolha = QStringLiteral("20");
    EXPECT_TRUE(s.inicia(rodadas).recusa);
    EXPECT_EQ(s.legendaRodada(), QStringLiteral("Participando do sorteio: 1ª 3ª "));
    s.deixaDeOuvir(ouvinte);
    s.clicaPedra(8);
    EXPECT_EQ(ouvidas, 5);
}

// A phone following a card learns whether it competes: a card never validated cannot win.
TEST(EstadoSalao, ACardTellsWhetherItIsValidated)
{
    cards::CardTable table;
    table.loadBuiltin();
    testing_support::ServiceScope services;
    Sorteio s;
    s.defineConcorrentes({drawtest::carta(3, 0), drawtest::carta(7, 5)});
    const EstadoSalao e = estadoSalao(s, QStringLiteral("Festa"));
    for (const auto& [numero, validada] : {std::pair{3, true}, {7, true}, {5, false}}) {
        const std::optional<QByteArray> json = cartelaJson(table, numero, e);
        ASSERT_TRUE(json) << numero;
        EXPECT_EQ(QJsonDocument::fromJson(*json).object()["validada"].toBool(), validada) << numero;
    }
    // Without the draw's cards, nothing is said either way.
    EXPECT_FALSE(
        QJsonDocument::fromJson(*cartelaJson(table, 5, EstadoSalao{})).object().contains("validada"));
}
