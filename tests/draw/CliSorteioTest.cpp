/*
 * Tests the "sorteio" draw verb through runCli on folders whose Validadas.cds is filled by valida
 * with built-in cards. Output is split into lines by linhas and then located by its "---" section
 * headers. The cases cover a won line, a ball given twice in a row and taken back, partial rows,
 * resuming stored balls with --retoma, refused arguments, write failures forced by a preloaded
 * full-disk library, and damaged or foreign Pedras.cds files moved aside. pedrasGravadas reads
 * back the stored balls so a test can check what a run left on disk.
 */
#include "cards/CardTable.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using testing_support::runCli;
using testing_support::TempFolder;

namespace
{

// "Validadas.cds" with the given built-in cards: (number, lot, launch).
void valida(const TempFolder& folder, const std::vector<std::array<int, 3>>& cards)
{
    // The built-in table supplies each card's 24 numbers as text, through number(n, k) for k from
    // 1 to 24.
    cards::CardTable t;
    t.loadBuiltin();
    auto f = store::WorkFile::create(folder.file(store::schemas::Validadas), store::schemas::validadas());
    ASSERT_TRUE(f);
    // All inserts run inside one transaction, committed once after the loop.
    store::Transaction tr(*f);
    for (const auto& [n, lote, lan] : cards) {
        // A lot or launch of 0 is stored as a null QVariant. For example, {2, 5, 2} stores lot 5
        // and launch 2, while {1, 0, 0} stores both as null.
        store::Record r{n, lote ? QVariant(lote) : QVariant(), lan ? QVariant(lan) : QVariant()};
        for (int k = 1; k <= 24; ++k)
            r << QString::fromLatin1(t.number(n, k));
        ASSERT_TRUE(f->insert(r));
    }
    ASSERT_TRUE(tr.commit());
}

QStringList linhas(const QString& out)
{
    // Skipping empty parts means the trailing newline adds no empty last element.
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
    // 75 is given twice. --sem-desmarca keeps the options after a win, --armadas reports cards one
    // ball away, and --parcial adds the partial rows.
    const auto r = runCli(folder.path(), {"sorteio", "--pedras", "3,25,53,75,75", "--padroes", "linha,cantos",
                                          "--sem-desmarca", "--armadas", "--parcial"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList out = linhas(r.out);
    // 75 given twice in a row: taken back, so no winner; card 1's line 3 misses 75.
    const int g = int(out.indexOf("--- ganhadores"));
    const int o = int(out.indexOf("--- opções"));
    const int p = int(out.indexOf("--- parcial"));
    // Winners is empty, so options follows it at once. Options holds two lines, which puts the
    // partial header three lines on.
    ASSERT_TRUE(g >= 0 && o == g + 1 && p == o + 3);
    EXPECT_TRUE(out.mid(0, g).contains("     00001 Armada na pedra 75  "));
    EXPECT_EQ(out.mid(o + 1, 2), (QStringList{"Linha", "Cantos"}));
    // Partial rows: "Tipo;cartela;pedras;Acertos;Falta;Lan;Lote", pattern groups before the
    // full card, and every competing card under the full card.
    const QStringList parcial = out.mid(p + 1);
    // Card 00001 has 3 hits on its horizontal line and misses 75. Its launch and lot are 0 because
    // valida stored them as null.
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
    // This first draw stores 3, 25 and 53 with no pattern asked, so nothing wins.
    ASSERT_EQ(runCli(folder.path(), {"sorteio", "--pedras", "3,25,53"}).status, 0);
    const auto retoma =
        runCli(folder.path(), {"sorteio", "--pedras", "75", "--padroes", "linha", "--retoma"});
    EXPECT_TRUE(linhas(retoma.out).contains("1;Linha 3;4;0;0")) << retoma.out.toStdString();
    const auto nova = runCli(folder.path(), {"sorteio", "--pedras", "75", "--padroes", "linha"});
    // Without --retoma only 75 counts, so there is no winner and "Linha" stays ticked.
    EXPECT_EQ(linhas(nova.out), (QStringList{"--- ganhadores", "--- opções", "Linha"}));
}

TEST(CliSorteio, RefusedRoundAndBadArguments)
{
    TempFolder folder;
    valida(folder, {{1, 0, 0}});
    // The refused round ends with status 1, while the bad ball below is an argument error with
    // status 2.
    const auto round = runCli(folder.path(), {"sorteio", "--pedras", "3", "--rodadas", "6:1,7"});
    EXPECT_EQ(round.status, 1);
    EXPECT_TRUE(round.err.contains("Número de prêmio maior que o total de prêmios não pode."));
    EXPECT_TRUE(round.out.isEmpty());
    const auto ball = runCli(folder.path(), {"sorteio", "--pedras", "3,x"});
    EXPECT_EQ(ball.status, 2);
    EXPECT_TRUE(ball.err.contains("'x' não é um valor inteiro válido.")) << ball.err.toStdString();
}

namespace
{

// The command-line tool on a folder whose files named from inicio on cannot be written (the
// full-disk seam preloaded into it).
testing_support::CliResult runCliDiscoCheio(const QString& folder, const QString& inicio,
                                            const QStringList& args)
{
    // The extra environment loads the full-disk library and names, through
    // TOMBOLARIA_TESTE_DISCO_CHEIO, the file from which writes fail.
    return runCli(folder, args, {},
                  {{"LD_PRELOAD", TOMBOLARIA_DISCO_CHEIO_SO}, {"TOMBOLARIA_TESTE_DISCO_CHEIO", inicio}});
}

QList<int> pedrasGravadas(const TempFolder& folder)
{
    QList<int> out;
    // Gives an empty list when the file does not open. Otherwise it returns the first field of
    // each record, ordered by Ordem and then rowid.
    auto f = store::WorkFile::open(folder.file("Pedras.cds"));
    if (f)
        for (const store::Record& r : f->readAll("Ordem, rowid"))
            out << r[0].toInt();
    return out;
}

} // namespace

TEST(CliSorteio, AFullDiskEndsTheDrawWithStatusOneNamingTheFile)
{
    TempFolder folder;
    valida(folder, {{1, 0, 0}});
    // This first run stores ball 5, so the failing --retoma runs start from an existing file.
    ASSERT_EQ(runCli(folder.path(), {"sorteio", "--pedras", "5"}).status, 0);
    // Each pass makes a different file refuse its writes.
    for (const char* arquivo : {"Pedras.cds", "ganhadoras.cds"}) {
        SCOPED_TRACE(arquivo);
        const auto r = runCliDiscoCheio(
            folder.path(), arquivo, {"sorteio", "--pedras", "3,25,53,75", "--padroes", "linha", "--retoma"});
        EXPECT_EQ(r.status, 1);
        // "Pedras.cds" is refused already as it opens (its log beside it cannot be made).
        EXPECT_TRUE(r.err.contains(QStringLiteral("o arquivo %1. O disco está cheio.").arg(arquivo)))
            << r.err.toStdString();
    }
    // Nothing of the failed runs is taken for stored: the file holds the first run's ball alone.
    EXPECT_EQ(pedrasGravadas(folder), QList<int>{5});
}

TEST(CliSorteio, ADamagedBallsFileIsMovedAsideNeverDeleted)
{
    // A real file with enough balls to fill several pages, to damage in different ways.
    QByteArray inteiro;
    {
        TempFolder modelo;
        auto f = store::WorkFile::create(modelo.file("Pedras.cds"), store::schemas::pedras());
        ASSERT_TRUE(f);
        store::Transaction t(*f);
        // 3000 records whose balls cycle through 1 to 75, each Ordem ending in its index padded to
        // at least three digits.
        for (int i = 0; i < 3000; ++i)
            f->insert({i % 75 + 1, QStringLiteral("20261212200000%1").arg(i, 3, 10, QLatin1Char('0'))});
        ASSERT_TRUE(t.commit());
        // The work file is closed before its raw bytes are read.
        f.reset();
        QFile file(modelo.file("Pedras.cds"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        inteiro = file.readAll();
        // The file is longer than four 4096-byte pages, so the page replaced below lies inside it.
        ASSERT_GT(inteiro.size(), 4 * 4096);
    }
    QByteArray paginaEstragada = inteiro;
    // Overwrites the third page, from offset 8192, with one repeated byte.
    paginaEstragada.replace(2 * 4096, 4096, QByteArray(4096, '\x5a'));
    QByteArray cabecalho = inteiro;
    // Replaces only the first 16 bytes and leaves the rest whole.
    cabecalho.replace(0, 16, "nao e um arquivo");
    const std::vector<std::pair<const char*, QByteArray>> danos = {
        {"bytes quaisquer", QByteArray("Pedra;Ordem\r\n7;20261212200000000\r\n")},
        {"cortado no meio", inteiro.left(inteiro.size() / 2)},
        {"página estragada", paginaEstragada},
        {"cabeçalho estragado", cabecalho},
    };
    for (const auto& [dano, bytes] : danos) {
        SCOPED_TRACE(dano);
        TempFolder folder;
        valida(folder, {{1, 0, 0}});
        {
            QFile f(folder.file("Pedras.cds"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // --retoma makes the run read the damaged file.
        const auto r = runCli(folder.path(), {"sorteio", "--pedras", "9", "--retoma"});
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        // One notice in standard error and one file set aside, and the notice names that file.
        EXPECT_EQ(r.err.count("Pedras.cds.ilegivel-"), 1) << r.err.toStdString();
        const QStringList aside = QDir(folder.path()).entryList({"Pedras.cds.ilegivel-*"}, QDir::Files);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(r.err.contains(aside[0]));
        QFile guardado(folder.file(aside[0]));
        ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
        EXPECT_EQ(guardado.readAll(), bytes);             // every byte kept
        // A new file holds only this run's ball.
        EXPECT_EQ(pedrasGravadas(folder), QList<int>{9}); // the draw went on with a new file
    }
    // A working file without the field of the balls is not the balls file either.
    TempFolder folder;
    valida(folder, {{1, 0, 0}});
    // A readable work file of another schema, holding one record.
    auto outro = store::WorkFile::create(folder.file("Pedras.cds"), store::schemas::pas());
    ASSERT_TRUE(outro && outro->insert({3}));
    outro.reset();
    const auto r = runCli(folder.path(), {"sorteio", "--pedras", "9", "--retoma"});
    EXPECT_EQ(r.status, 0);
    // The file moved aside, its (empty) journal along with it.
    QStringList aside = QDir(folder.path()).entryList({"Pedras.cds.ilegivel-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 2) << aside.join(' ').toStdString();
    // The listing is sorted by name, so the journal, which shares the file's name as its prefix,
    // comes second.
    EXPECT_TRUE(aside[1] == aside[0] + "-journal");
    // The moved file still opens with its one record.
    EXPECT_EQ(store::WorkFile::open(folder.file(aside[0]))->count(), 1);
    EXPECT_EQ(pedrasGravadas(folder), QList<int>{9});
}
