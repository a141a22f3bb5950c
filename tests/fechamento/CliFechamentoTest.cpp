/*
 * Runs the command-line program in a temporary folder through runCli and checks exit statuses, the
 * print-run log it lists, and the closing CSV files it writes. The helpers read a CSV as Latin-1
 * rows split on ';' and turn two-column rows into a key/value map. One test scripts a whole event
 * through to the closing, one has the log writes fail under a preloaded library, and one logs the
 * company card print.
 */
#include "support/TempFolder.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

using testing_support::runCli;
using testing_support::TempFolder;

namespace
{

// The rows of a CSV file of the closing (Windows-1252, ";"), header first.
QList<QStringList> csv(const QString& path)
{
    // A file that cannot be opened gives no rows, so the lookups on it return empty strings and
    // the expectations fail.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<QStringList> rows;
    // Splitting on '\n' leaves a '\r' on each line; trimmed() removes it, along with blank lines.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) rows << QString::fromLatin1(line.trimmed()).split(QLatin1Char(';'));
    return rows;
}

QMap<QString, QString> pares(const QList<QStringList>& rows)
{
    QMap<QString, QString> m;
    // QMap::insert replaces an existing key, so a repeated first column keeps its last row.
    for (const QStringList& r : rows)
        m.insert(r.value(0), r.value(1));
    return m;
}

} // namespace

TEST(CliFechamento, AScriptedEventAddsUpAndListsTheDrawsWinnersWithTheirLots)
{
    TempFolder dir;
    // Runs a command and expects status 0, reporting the arguments and stderr when it fails.
    const auto ok = [&](const QStringList& args) {
        const auto r = runCli(dir.path(), args);
        EXPECT_EQ(r.status, 0) << args.join(' ').toStdString() << ": " << r.err.toStdString();
        return r;
    };
    // 48 cards at 12 per sheet: 4 sheets, logged as 1;48;4.
    ok({"emite", "--modelo", "12 cartelas por folha", "--inicial", "1", "--quantidade", "48", "--pdf",
        "a.pdf"});
    // Cards 13 to 24 are printed a second time: these are the 12 reprints.
    ok({"emite", "--modelo", "12 cartelas por folha", "--inicial", "13", "--quantidade", "12", "--pdf",
        "b.pdf"});
    ok({"lote", "7", "1", "2", "3", "4", "5", "6"});
    ok({"lote", "9", "25", "26", "27"});
    // Sales: lot 7 has 6 cards and lot 9 has 3, plus 40-44 (5) and 500 (1), so 15 cards are
    // validated.
    ok({"valida", "40-44"});
    ok({"valida", "500"}); // never printed by the log
    ok({"contas", "preco", "2,50"});
    // Only a comma is accepted as the decimal mark: "2.5" ends with status 2.
    EXPECT_EQ(runCli(dir.path(), {"contas", "preco", "2.5"}).status, 2);
    ok({"sorteio", "--eletronico", "75", "--padroes", "linha"});
    // The second draw's output is kept; its winners section is compared with the closing's prize
    // list.
    const auto sorteio = runCli(dir.path(), {"sorteio", "--eletronico", "75", "--padroes", "linha,cantos"});
    ASSERT_EQ(sorteio.status, 0) << sorteio.err.toStdString();

    // The log: two complete runs into the files named.
    const auto log = ok({"emissoes"});
    const QStringList linhas = log.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 2) << log.out.toStdString();
    EXPECT_TRUE(linhas[0].endsWith(
        QStringLiteral(";12 cartelas por folha;1;48;4;%1;Completa").arg(dir.file("a.pdf"))))
        << linhas[0].toStdString();
    EXPECT_TRUE(linhas[1].endsWith(QStringLiteral(";13;24;1;%1;Completa").arg(dir.file("b.pdf"))));

    QDir(dir.path()).mkdir(QStringLiteral("contas"));
    const auto r = runCli(dir.path(), {"fechamento", "--csv", "contas", "--pdf", "fechamento.pdf"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Card 500 was sold but never printed, which is the single warning on stderr.
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 cartelas vendidas não constam do registro de emissões")));

    const auto papel = pares(csv(dir.file("contas/Fechamento-papel.csv")));
    EXPECT_EQ(papel.value("impressas"), "48");
    EXPECT_EQ(papel.value("reimpressoes"), "12");
    EXPECT_EQ(papel.value("validadas"), "15");
    EXPECT_EQ(papel.value("validadas_sem_emissao"), "1");
    // Printed cards split into sold-and-printed and unsold, so the two must add up to 48.
    EXPECT_EQ(papel.value("impressas").toInt() - papel.value("validadas_impressas").toInt(),
              papel.value("nao_vendidas").toInt());

    // Sellers add up to the cards sold, and their amounts to the money in.
    const auto vend = csv(dir.file("contas/Fechamento-vendedores.csv"));
    ASSERT_GE(vend.size(), 3);
    int soma = 0;
    // Skips the header row and the Total row at the end.
    for (int i = 1; i + 1 < vend.size(); ++i)
        soma += vend[i].value(3).toInt();
    EXPECT_EQ(soma, papel.value("validadas").toInt());
    // 15 cards at 2,50 come to 37,50.
    EXPECT_EQ(vend.last(), (QStringList{"Total", "", "", "15", "37,50"}));
    EXPECT_EQ(vend[1], (QStringList{"Lote 7", "7", "1-6", "6", "15,00"}));

    // The winners are those of the last draw (ganhadoras: Numero;Tipo;Pedras;Lote;Lan), with their
    // lots; the earlier draw's winners come from its own record.
    const QString g =
        sorteio.out.section(QStringLiteral("--- ganhadores\n"), 1).section(QStringLiteral("---"), 0, 0);
    QSet<QString> doSorteio;
    for (const QString& l : g.split('\n', Qt::SkipEmptyParts)) {
        const QStringList c = l.split(';');
        // The draw prints lot 0 for a card with no lot, and the prize CSV leaves that lot empty.
        doSorteio << QStringList{c[0], c[1], c[2], c[3] == "0" ? QString() : c[3]}.join(';');
    }
    ASSERT_FALSE(doSorteio.isEmpty());
    const auto prem = csv(dir.file("contas/Fechamento-premios.csv"));
    // The last prize row names the last draw; only its rows are compared with the draw's own
    // output.
    const QString ultimo = prem.last().value(0);
    QSet<QString> listados;
    for (const QStringList& p : prem.mid(1))
        if (p.value(0) == ultimo) listados << QStringList{p[5], p[2], p[3], p[6]}.join(';');
    EXPECT_EQ(listados, doSorteio);

    const auto res = pares(csv(dir.file("contas/Fechamento-resultado.csv")));
    EXPECT_EQ(res.value("entrada"), "37,50");
    // One key per draw record: two draws were run.
    EXPECT_EQ(res.keys().filter("codigo Registro-").size(), 2);
    EXPECT_TRUE(QFile::exists(dir.file("fechamento.pdf")));
}

TEST(CliFechamento, ARunTheLogCannotKeepIsToldAndEndsWithStatus1)
{
    TempFolder dir;
    // Prepares the folder first, so the failure comes only from the log write.
    ASSERT_EQ(runCli(dir.path(), {"prepara"}).status, 0);
    // The preloaded library, with the variable naming Emissoes.cds, makes writes to that file fail
    // as on a full disk.
    const auto r = runCli(
        dir.path(),
        {"emite", "--modelo", "12 cartelas por folha", "--inicial", "1", "--quantidade", "12", "--pdf",
         "a.pdf"},
        {}, {{"LD_PRELOAD", TOMBOLARIA_DISCO_CHEIO_SO}, {"TOMBOLARIA_TESTE_DISCO_CHEIO", "Emissoes.cds"}});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Não foi possível criar o arquivo Emissoes.cds.")) &&
                r.err.contains(QStringLiteral("O disco está cheio.")))
        << r.err.toStdString();
    // The failed run left nothing in the log, and a closing report over it ends with status 2.
    EXPECT_EQ(runCli(dir.path(), {"emissoes"}).out, QString());
    EXPECT_EQ(runCli(dir.path(), {"fechamento", "--relatorio"}).status, 2);
}

// The company cards are print runs like any other: each one is a row of the log.
TEST(CliFechamento, ThePrintOfTheCompanyCardsIsLogged)
{
    TempFolder dir;
    ASSERT_EQ(runCli(dir.path(), {"dados", "Titulo", "Festa da Empresa"}).status, 0);
    // Starting at card 3 with 4 cards, the log row reads 3 to 6.
    const auto r = runCli(dir.path(), {"emite", "--modelo", "Bingo Empresarial", "--inicial", "3",
                                       "--quantidade", "4", "--pdf", "be.pdf"});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList linhas = runCli(dir.path(), {"emissoes"}).out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 1);
    const QStringList campos = linhas.first().split(';');
    // A log row has seven fields: fields 1 to 3 are the model and the range, field 5 is the output
    // and field 6 is the outcome.
    ASSERT_EQ(campos.size(), 7) << linhas.first().toStdString();
    EXPECT_EQ(campos.mid(1, 3), (QStringList{"Bingo Empresarial", "3", "6"}));
    EXPECT_TRUE(campos[5].endsWith("be.pdf"));
    EXPECT_EQ(campos[6], "Completa");
}
