// The draw's lasting records: what a pass changes is on disk when the pass ends.
#include "DrawFixtures.h"

#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <gtest/gtest.h>

using namespace drawtest;

namespace
{

// The rows of a working file of the folder, each as its fields joined by ";" ("-" for empty).
QStringList linhasDoArquivo(const testing_support::TempFolder& folder, const char* name)
{
    QStringList out;
    auto f = store::WorkFile::open(folder.file(name));
    EXPECT_TRUE(f) << name;
    if (!f) return out;
    for (const store::Record& r : f->readAll()) {
        QStringList fields;
        for (const QVariant& v : r)
            fields << (v.isNull() ? QStringLiteral("-") : v.toString());
        out << fields.join(';');
    }
    return out;
}

} // namespace

TEST(GravacaoSorteio, WinnersNearFullAndResultListAreOnDiskWhenThePassEnds)
{
    const draw::Cartela c1 = carta(1, 0), c2 = carta(2, 5, 7, 3);
    Mesa m({c1, c2});
    qualquerLinha(m.op());
    m.op().desmarca = false; // the lines stay in play after their first win
    const std::vector<int> linha1 = bolas(c1, "B1 I1 N1 G1 O1");
    m.clica(linha1);
    // "Numero;Tipo;Pedras;Pedra;PedraDec;Lote;Lan", without "Sai" or the end of the draw.
    EXPECT_EQ(linhasDoArquivo(m.folder, store::schemas::Ganhadoras), QStringList{"1;Linha 1;5;-;-;0;0"});

    // Taking the ball back takes its win off the file too; marking it again writes it again.
    m.clica({linha1.back()});
    EXPECT_TRUE(linhasDoArquivo(m.folder, store::schemas::Ganhadoras).isEmpty());
    m.clica({linha1.back()});
    EXPECT_EQ(m.ganhadores(), QStringList{"1;Linha 1;5"});
    EXPECT_EQ(linhasDoArquivo(m.folder, store::schemas::Ganhadoras), QStringList{"1;Linha 1;5;-;-;0;0"});

    // A tie-break number is written as it is given.
    ASSERT_TRUE(m.s.defineDesempate(1, "Linha 1", 42, 11000 - 42).ok);
    EXPECT_EQ(linhasDoArquivo(m.folder, store::schemas::Ganhadoras), QStringList{"1;Linha 1;5;42;10958;0;0"});

    // Card 2 a line too, then card 1 full: the near-full table and the result list follow.
    m.clica(bolas(c2, "B2 I2 N2 G2 O2"));
    std::vector<int> resto;
    for (std::uint8_t b : c1.numeros)
        if (!m.s.pedraSorteada(b)) resto.push_back(b);
    m.clica(resto);
    const QStringList ganhadoras = linhasDoArquivo(m.folder, store::schemas::Ganhadoras);
    EXPECT_EQ(ganhadoras.size(), int(m.s.ganhadores().size()));
    EXPECT_TRUE(ganhadoras.contains("2;Linha 2;10;-;-;7;3"));
    EXPECT_TRUE(ganhadoras.contains("1;Cheia;29;-;-;0;0"));
    EXPECT_TRUE(linhasDoArquivo(m.folder, store::schemas::Sorteadas).contains("00001;0;12;0;0;-"));
    const QStringList menos = linhasDoArquivo(m.folder, store::schemas::Menos);
    EXPECT_TRUE(menos.contains("  CARTELAS BATIDAS:;1;-;-")) << menos.join('|').toStdString();
    EXPECT_TRUE(menos.contains(" Bateu: Linha 2 com 10 pedras;2;7;3"));
    EXPECT_TRUE(m.avisos.messages.empty());
}
