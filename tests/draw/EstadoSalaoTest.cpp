#include "draw/EstadoSalao.h"
#include "DrawFixtures.h"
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
