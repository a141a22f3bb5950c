// The relay (scripts/relay.sh: nginx with its nchan module) and the program's publisher. The
// tests that need nginx skip, with the reason, only when it cannot start.
#include "draw/PublicadorRelay.h"
#include "draw/RelayTeste.h"
#include "support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>
#include <gtest/gtest.h>

using namespace salao_teste;

namespace
{

const QString Segredo = QStringLiteral("segredo-do-teste-123");

QJsonObject json(const QByteArray& b)
{
    return QJsonDocument::fromJson(b).object();
}

// The relay of a test: skipped, with the reason, only where nginx cannot start at all.
#define INICIA_RELAY(r, ...)                                                                                 \
    if (const QString falta = semNginx(); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();             \
    RelayTeste r;                                                                                            \
    {                                                                                                        \
        QString erro;                                                                                        \
        ASSERT_TRUE(r.inicia(Segredo, &erro, ##__VA_ARGS__)) << erro.toStdString();                          \
    }

} // namespace

TEST(Relay, OnlyTheSecretPublishesAndPhonesGetTheNewestState)
{
    INICIA_RELAY(r);
    // Without the secret, or with another one, nothing is published.
    EXPECT_EQ(r.publica(R"({"pedras":[1]})", QByteArray()).status, 403);
    EXPECT_EQ(r.publica(R"({"pedras":[1]})", "outro-segredo-xyz").status, 403);
    EXPECT_EQ(r.publica(R"({"pedras":[1]})", "").status, 403);
    // GET on the publisher shows nothing either.
    EXPECT_EQ(get(r.porta, "/painel/publica").status, 403);

    const Resposta ok = r.publica(R"({"pedras":[7]})", Segredo.toUtf8());
    EXPECT_GE(ok.status, 200);
    EXPECT_LT(ok.status, 300);
    EXPECT_EQ(r.publica(R"({"pedras":[7,23]})", Segredo.toUtf8()).status, ok.status);

    // /estado and a phone that connects now get the newest state only; then every new one.
    const Resposta estado = get(r.porta, "/estado");
    EXPECT_EQ(estado.status, 200);
    EXPECT_EQ(json(estado.corpo)["pedras"].toArray(), (QJsonArray{7, 23}));
    QWebSocket ws;
    QStringList recebidas;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString& m) { recebidas << m; });
    ws.open(QUrl(r.base().replace("http:", "ws:") + "/ao-vivo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recebidas.size() == 1; }, 5000));
    EXPECT_EQ(json(recebidas[0].toUtf8())["pedras"].toArray(), (QJsonArray{7, 23}));
    ASSERT_GE(r.publica(R"({"pedras":[7,23,44]})", Segredo.toUtf8()).status, 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recebidas.size() == 2; }, 5000));
    EXPECT_EQ(json(recebidas[1].toUtf8())["pedras"].toArray(), (QJsonArray{7, 23, 44}));

    // The page, its script and style are the program's own files.
    for (const char* f : {"index.html", "app.js", "estilo.css"}) {
        QFile arquivo(fonte() + "/src/draw/painel/" + f);
        ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
        const Resposta resp = get(r.porta, QByteArray("/") + (QByteArray(f) == "index.html" ? "" : f));
        EXPECT_EQ(resp.status, 200) << f;
        EXPECT_EQ(resp.corpo, arquivo.readAll()) << f;
    }
    EXPECT_EQ(get(r.porta, "/relay.conf").status, 404);
}

// The draw verb publishes to the relay, and a phone connected to the relay sees the balls.
TEST(Relay, TheDrawVerbReachesAPhoneOfTheRelay)
{
    INICIA_RELAY(r);
    QWebSocket ws;
    QJsonObject ultimo;
    QObject::connect(&ws, &QWebSocket::textMessageReceived,
                     [&](const QString& m) { ultimo = json(m.toUtf8()); });
    ws.open(QUrl(r.base().replace("http:", "ws:") + "/ao-vivo"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return ws.state() == QAbstractSocket::ConnectedState; }, 5000));

    testing_support::TempFolder dir;
    QProcess cli;
    cli.start(QStringLiteral(TOMBOLARIA_CLI), {"--pasta", dir.path(), "sorteio", "--pedras", "7,23",
                                               "--relay", r.base(), "--segredo", Segredo});
    ASSERT_TRUE(cli.waitForFinished(30000));
    const QByteArray err = cli.readAllStandardError();
    EXPECT_EQ(cli.exitCode(), 0) << err.toStdString();
    EXPECT_TRUE(err.contains("Servidor do painel alcançado")) << err.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ultimo["pedras"].toArray() == QJsonArray{7, 23}; }, 5000));
    EXPECT_EQ(ultimo["ultima"].toInt(), 23);

    // With a wrong secret the draw still runs to its end; the lost publication is told, status 1.
    cli.start(QStringLiteral(TOMBOLARIA_CLI), {"--pasta", dir.path(), "sorteio", "--pedras", "7,23,44",
                                               "--relay", r.base(), "--segredo", "nao-e-este-segredo"});
    ASSERT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 1);
    EXPECT_TRUE(cli.readAllStandardOutput().contains("--- ganhadores"));
    EXPECT_TRUE(cli.readAllStandardError().contains("não aceitou o segredo"));
    EXPECT_EQ(ultimo["pedras"].toArray(), (QJsonArray{7, 23}));
}

// A relay that is not there holds nothing up: one POST at most is on its way, and once the
// relay answers it gets the newest state, not the ones in between.
TEST(PublicadorRelay, ARelayAwayGetsOnlyTheNewestStateWhenItComes)
{
    const quint16 porta = portaLivre();
    draw::PublicadorRelay pub;
    pub.definePrazos({1000, 50, 200});
    ASSERT_TRUE(pub.define(QStringLiteral("http://127.0.0.1:%1").arg(porta), Segredo));
    QList<bool> situacoes;
    QObject::connect(&pub, &draw::PublicadorRelay::situacaoMudou,
                     [&](bool a, const QString&) { situacoes << a; });
    for (int b = 1; b <= 30; ++b)
        pub.publica(QStringLiteral(R"({"pedras":[%1]})").arg(b).toUtf8());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !situacoes.isEmpty(); }, 5000));
    EXPECT_FALSE(situacoes.first());
    EXPECT_FALSE(pub.alcancado());
    EXPECT_FALSE(pub.situacao().isEmpty());

    // The relay comes: a bare server that takes every POST and keeps its body and secret.
    QTcpServer relay;
    ASSERT_TRUE(relay.listen(QHostAddress::LocalHost, porta));
    QList<QByteArray> pedidos;
    QObject::connect(&relay, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* s = relay.nextPendingConnection()) {
            auto buf = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, buf, &pedidos] {
                *buf += s->readAll();
                const qsizetype fim = buf->indexOf("\r\n\r\n");
                if (fim < 0 || !buf->contains("}")) return;
                pedidos << *buf;
                buf->clear();
                s->write("HTTP/1.1 202 Accepted\r\nContent-Length: 0\r\n\r\n");
            });
        }
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pub.alcancado() && pub.entregue(); }, 5000));
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_TRUE(pedidos[0].startsWith("POST /painel/publica "));
    EXPECT_TRUE(pedidos[0].contains("X-Segredo: " + Segredo.toUtf8()));
    EXPECT_TRUE(pedidos[0].endsWith(R"({"pedras":[30]})"));
    EXPECT_EQ(situacoes.last(), true);

    // The same state again is not sent again; a new one is.
    pub.publica(R"({"pedras":[30]})");
    pub.publica(R"({"pedras":[30,31]})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pedidos.size() == 2 && pub.entregue(); }, 5000));
    EXPECT_TRUE(pedidos[1].endsWith(R"({"pedras":[30,31]})"));
}

TEST(PublicadorRelay, OnlyABaseAddressIsTaken)
{
    draw::PublicadorRelay pub;
    for (const char* errado :
         {"", "servidor:8090", "ftp://x:21", "http://", "http://x:8090/outro", "http://x?a=1"}) {
        QString erro;
        EXPECT_FALSE(pub.define(QString::fromLatin1(errado), Segredo, &erro)) << errado;
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Endereço do servidor inválido"))) << errado;
    }
    for (const char* certo :
         {"http://192.168.0.10:8090", "https://painel.exemplo.org", "http://[::1]:8090/"}) {
        EXPECT_TRUE(pub.define(QString::fromLatin1(certo), Segredo)) << certo;
        EXPECT_EQ(pub.destino().path(), QStringLiteral("/painel/publica"));
    }
}
