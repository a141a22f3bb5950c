#include "draw/HttpCliente.h"
#include "support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <gtest/gtest.h>

using testing_support::runCli;
using testing_support::TempFolder;

// The draw verb serves the board while it runs and for the seconds asked after its last ball.
TEST(CliPainel, ServesTheDrawThenStops)
{
    TempFolder dir;
    quint16 porta = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        porta = s.serverPort();
    }
    QProcess cli;
    cli.start(QStringLiteral(TOMBOLARIA_CLI),
              {"--pasta", dir.path(), "sorteio", "--pedras", "7,23", "--painel",
               QStringLiteral("127.0.0.1:%1").arg(porta), "--espera", "3"});
    QByteArray err;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            err += cli.readAllStandardError();
            return err.contains("Painel na rede:") && err.endsWith("\n");
        },
        20000))
        << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("Painel na rede: http://127.0.0.1:%1/").arg(porta).toUtf8()));
    // The balls are all drawn at once; the board shows them during the wait.
    QJsonObject e;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            e = QJsonDocument::fromJson(salao_teste::get(porta, "/estado").corpo).object();
            return e["sorteadas"].toInt() == 2;
        },
        10000));
    EXPECT_EQ(e["pedras"].toArray(), (QJsonArray{7, 23}));
    EXPECT_EQ(e["ultima"].toInt(), 23);
    ASSERT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 0);
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, porta);
    EXPECT_FALSE(s.waitForConnected(1000));
}

TEST(CliPainel, WrongAddressOrWaitIsRefused)
{
    TempFolder dir;
    for (const QStringList& opcoes : {QStringList{"--painel", "8080"}, QStringList{"--painel", "nome:8080"},
                                      QStringList{"--painel", "127.0.0.1:70000"},
                                      QStringList{"--painel", "127.0.0.1:8080", "--espera", "x"}}) {
        const auto r = runCli(dir.path(), QStringList{"sorteio", "--pedras", "7"} + opcoes);
        EXPECT_EQ(r.status, 2) << opcoes.join(' ').toStdString();
        EXPECT_FALSE(r.err.isEmpty());
    }
}

namespace
{

// The board a draw verb serves during its wait, once it shows n balls.
QJsonObject estadoServido(const QStringList& sorteio, int n)
{
    TempFolder dir;
    EXPECT_EQ(runCli(dir.path(), {"valida", "1-3"}).status, 0);
    quint16 porta = 0;
    {
        QTcpServer s;
        EXPECT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        porta = s.serverPort();
    }
    QProcess cli;
    cli.start(QStringLiteral(TOMBOLARIA_CLI),
              QStringList{"--pasta", dir.path(), "sorteio"} + sorteio +
                  QStringList{"--painel", QStringLiteral("127.0.0.1:%1").arg(porta), "--espera", "3"});
    // Asked a few times a second, as a phone would (the board bounds the connections of one address).
    QJsonObject e;
    for (int i = 0; i < 80 && e["sorteadas"].toInt() != n; ++i) {
        QTest::qWait(250);
        e = QJsonDocument::fromJson(salao_teste::get(porta, "/estado").corpo).object();
    }
    EXPECT_EQ(e["sorteadas"].toInt(), n) << cli.readAllStandardError().toStdString();
    EXPECT_TRUE(cli.waitForFinished(20000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    return e;
}

} // namespace

// Built-in card 1: line 3 is 03 25 53 75, line 1 is 14 28 43 46 72. After a tie-break, the next
// win is announced (and its own tie-break), never the old one again; a take-back of the winning
// ball announces no win and withdraws it.
TEST(CliPainel, TheBoardAnnouncesEachWinOnceAndWithdrawsWhatATakeBackUndoes)
{
    QJsonObject e = estadoServido(
        {"--pedras", "3,25,53,75,14,28,43,46,72", "--padroes", "linha", "--sem-desmarca", "--pedra-maior"},
        9);
    QJsonArray h = e["historico"].toArray();
    ASSERT_EQ(h.size(), 4) << QJsonDocument(h).toJson().toStdString();
    EXPECT_EQ(h[0].toObject()["texto"].toString(), "BINGO! Cartela 00001 — Linha 3");
    EXPECT_EQ(h[0].toObject()["pedra"].toInt(), 75);
    EXPECT_TRUE(h[1].toObject()["texto"].toString().startsWith("Pedra maior — Cartela 00001 — Linha 3: "));
    EXPECT_EQ(h[2].toObject()["texto"].toString(), "BINGO! Cartela 00001 — Linha 1");
    EXPECT_EQ(h[2].toObject()["pedra"].toInt(), 72);
    EXPECT_EQ(e["anuncioAtual"].toObject()["numero"].toInt(), 4);
    EXPECT_TRUE(e["anuncioAtual"].toObject()["texto"].toString().startsWith(
        "Pedra maior — Cartela 00001 — Linha 1: "));

    e = estadoServido({"--pedras", "3,25,53,75,-75", "--padroes", "linha"}, 3);
    EXPECT_EQ(e["anuncioAtual"].toObject()["tipo"].toString(), "retirada");
    EXPECT_EQ(e["anuncioAtual"].toObject()["texto"].toString(),
              "Pedra 75 retirada — a cartela 00001 deixa de ganhar");
    EXPECT_EQ(e["ultima"].toInt(), 53);
    h = e["historico"].toArray();
    ASSERT_EQ(h.size(), 2);
    EXPECT_EQ(h[0].toObject()["tipo"].toString(), "ganhadores");
}
