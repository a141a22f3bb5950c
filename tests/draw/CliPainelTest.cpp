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
