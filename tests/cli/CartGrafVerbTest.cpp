/*
 * Runs the "cartgraf" verb of the command-line tool in a temporary folder and checks what it
 * writes and when it refuses. The first test makes the same export itself: it calls
 * extras::geraCartGraf over a cards::CardTable loaded with the built-in cards, then compares the
 * two CARTGRAF.CSV files byte for byte. The second test walks the refusals: a bad quantity, a
 * start that is not a number, a missing start, and a folder that sits where the output file should
 * go. Every refusal must end with status 1.
 */
#include "cards/CardTable.h"
#include "extras/CartGraf.h"
#include "support/TempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

using testing_support::runCli;
using testing_support::TempFolder;

namespace
{
// Returns an empty QByteArray when the file cannot be opened, so a missing file and an empty file
// compare as equal.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(CliCartGraf, WritesTheFileAsTheWindowDoes)
{
    TempFolder dir;
    auto r =
        runCli(dir.path(), {"cartgraf", "--inicial", "8995", "--quantidade", "4", "--por-registro", "2"});
    // The error text is streamed on failure so a broken run shows its own message.
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "CARTGRAF.CSV: 4 cartelas\n");

    // The same bytes as the export over the built-in cards.
    cards::CardTable builtin;
    // The table is emptied before the built-in set is loaded, so the expected export comes only
    // from the built-in cards, as a CLI run in a fresh folder does.
    builtin.clear();
    builtin.loadBuiltin();
    TempFolder expected;
    // The three strings follow the CLI options in order: the first card, the quantity and the
    // cards per record.
    ASSERT_EQ(extras::geraCartGraf(builtin, expected.path(), {"8995", "4", "2"}).kind,
              extras::CartGrafOutcome::Kind::Written);
    const QByteArray written = readAll(dir.file("CARTGRAF.CSV"));
    EXPECT_EQ(written, readAll(expected.file("CARTGRAF.CSV")));
    // Starting at 8995 with two cards a record, the records hold 8995 and 8996, then 8997 and
    // 8998. The last one ends with both numbers, five digits each, between asterisks, and a CRLF.
    EXPECT_TRUE(written.endsWith("*0899708998*;\r\n")) << written.right(80).data();

    // 9000 is beyond the built-in set: without the complement file it is no card, and the file
    // written before stays.
    r = runCli(dir.path(), {"cartgraf", "--inicial", "8997", "--quantidade", "4", "--por-registro", "2"});
    // Starting at 8997, four cards reach 9000.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("A cartela 9000 não existe: falta o arquivo de cartelas complementares."))
        << r.err.toStdString();
    // A refused run must not touch a file written by an earlier run.
    EXPECT_EQ(readAll(dir.file("CARTGRAF.CSV")), written);
}

TEST(CliCartGraf, RefusalsAndFailedWritesExitWithOne)
{
    TempFolder dir;
    // Six is not a multiple of four cards a record, and the message offers eight.
    auto r = runCli(dir.path(), {"cartgraf", "--inicial", "5", "--quantidade", "6", "--por-registro", "4"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("A quantidade deve multiplo de 4. Pode ser 8 por exemplo."))
        << r.err.toStdString();
    r = runCli(dir.path(), {"cartgraf", "--inicial", "abc", "--quantidade", "6"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("'abc' não é um valor inteiro válido.")) << r.err.toStdString();
    // With no --inicial the verb still ends with status 1 and writes no file.
    r = runCli(dir.path(), {"cartgraf", "--quantidade", "6"});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(dir.exists("CARTGRAF.CSV"));

    // A folder named like the output makes the file impossible to create. The failure must print
    // nothing on standard output.
    ASSERT_TRUE(QDir(dir.path()).mkdir("CARTGRAF.CSV"));
    r = runCli(dir.path(), {"cartgraf", "--inicial", "1", "--quantidade", "3"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Não foi possível criar o arquivo CARTGRAF.CSV.")) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}
