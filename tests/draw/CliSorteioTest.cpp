#include "cards/CardTable.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testing_support::runCli;
using testing_support::TempFolder;

namespace
{

// "Validadas.cds" with the given built-in cards: (number, lot, launch).
void valida(const TempFolder& folder, const std::vector<std::array<int, 3>>& cards)
{
    cards::CardTable t;
    t.loadBuiltin();
    auto f = store::WorkFile::create(folder.file(store::schemas::Validadas), store::schemas::validadas());
    ASSERT_TRUE(f);
    store::Transaction tr(*f);
    for (const auto& [n, lote, lan] : cards) {
        store::Record r{n, lote ? QVariant(lote) : QVariant(), lan ? QVariant(lan) : QVariant()};
        for (int k = 1; k <= 24; ++k)
            r << QString::fromLatin1(t.number(n, k));
        ASSERT_TRUE(f->insert(r));
    }
    ASSERT_TRUE(tr.commit());
}

QStringList linhas(const QString& out)
{
    return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// Built-in card 1: line 3 is B3 03, I3 25, G3 53, O3 75.
TEST(CliSorteio, LineWonAndItsOptionUnticked)
{
    TempFolder folder;
    valida(folder, {{1, 0, 0}, {2, 5, 2}, {3, 0, 0}});
    const auto r = runCli(folder.path(), {"sorteio", "--pedras", "3,25,53,75", "--padroes", "linha"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(linhas(r.out),
              (QStringList{"CARTELA 1 BATEU LINHA 3", "--- ganhadores", "1;Linha 3;4;0;0", "--- opções"}));
    EXPECT_TRUE(folder.exists("Pedras.cds"));
    EXPECT_TRUE(folder.exists("ganhadoras.cds"));
}

TEST(CliSorteio, TakenBackBallKeptOptionsAndPartialRows)
{
    TempFolder folder;
    valida(folder, {{1, 0, 0}, {2, 5, 2}});
    const auto r = runCli(folder.path(), {"sorteio", "--pedras", "3,25,53,75,75", "--padroes", "linha,cantos",
                                          "--sem-desmarca", "--armadas", "--parcial"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList out = linhas(r.out);
    // 75 given twice in a row: taken back, so no winner; card 1's line 3 misses 75.
    const int g = int(out.indexOf("--- ganhadores"));
    const int o = int(out.indexOf("--- opções"));
    const int p = int(out.indexOf("--- parcial"));
    ASSERT_TRUE(g >= 0 && o == g + 1 && p == o + 3);
    EXPECT_TRUE(out.mid(0, g).contains("     00001 Armada na pedra 75  "));
    EXPECT_EQ(out.mid(o + 1, 2), (QStringList{"Linha", "Cantos"}));
    // Partial rows: "Tipo;cartela;pedras;Acertos;Falta;Lan;Lote", pattern groups before the
    // full card, and every competing card under the full card.
    const QStringList parcial = out.mid(p + 1);
    EXPECT_TRUE(parcial.contains("*** Horizontal;00001;1;3;75  ;0;0"));
    QStringList cheia;
    for (const QString& l : parcial)
        if (l.startsWith("**** Cartela cheia;")) cheia << l.section(';', 1, 1) + ";" + l.section(';', 5, 6);
    EXPECT_EQ(cheia, (QStringList{"00001;0;0", "00002;2;5"}));
    EXPECT_TRUE(parcial.last().startsWith("**** Cartela cheia;"));
}

TEST(CliSorteio, BallsOfTheLastDrawTakenUpOnlyWhenAsked)
{
    TempFolder folder;
    valida(folder, {{1, 0, 0}});
    ASSERT_EQ(runCli(folder.path(), {"sorteio", "--pedras", "3,25,53"}).status, 0);
    const auto retoma =
        runCli(folder.path(), {"sorteio", "--pedras", "75", "--padroes", "linha", "--retoma"});
    EXPECT_TRUE(linhas(retoma.out).contains("1;Linha 3;4;0;0")) << retoma.out.toStdString();
    const auto nova = runCli(folder.path(), {"sorteio", "--pedras", "75", "--padroes", "linha"});
    EXPECT_EQ(linhas(nova.out), (QStringList{"--- ganhadores", "--- opções", "Linha"}));
}

TEST(CliSorteio, RefusedRoundAndBadArguments)
{
    TempFolder folder;
    valida(folder, {{1, 0, 0}});
    const auto round = runCli(folder.path(), {"sorteio", "--pedras", "3", "--rodadas", "6:1,7"});
    EXPECT_EQ(round.status, 1);
    EXPECT_TRUE(round.err.contains("Número de prêmio maior que o total de prêmios não pode."));
    EXPECT_TRUE(round.out.isEmpty());
    const auto ball = runCli(folder.path(), {"sorteio", "--pedras", "3,x"});
    EXPECT_EQ(ball.status, 2);
    EXPECT_TRUE(ball.err.contains("'x' não é um valor inteiro válido.")) << ball.err.toStdString();
}
