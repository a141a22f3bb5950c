// The board's page in a real browser (Debian's Chromium, headless): it connects to the live
// channel, and two balls marked through the draw appear on it.
#include "app/ProgramFolder.h"
#include "cards/CardTable.h"
#include "draw/EstadoSalao.h"
#include "draw/HttpCliente.h"
#include "draw/PainelRede.h"
#include "draw/PublicadorRelay.h"
#include "draw/RelayTeste.h"
#include "draw/Sorteio.h"
#include "session/Session.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"
#include "support/ScriptedServices.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QProcess>
#include <QStandardPaths>
#include <QWebSocket>
#include <gtest/gtest.h>

using namespace testing_support;

namespace
{

// Chromium driven through its debugging protocol on the loopback address.
class Navegador
{
public:
    // Starts Chromium headless on the given page, learns its debugging port from the profile
    // folder, finds the page's debugging target over plain HTTP and opens a WebSocket to it; every
    // step waits with a deadline, and any failure returns false with the reason in erro, so erro
    // must not be null.
    bool abre(const QString& programa, const QString& pasta, const QString& url, QString* erro)
    {
        m_proc.setProcessChannelMode(QProcess::MergedChannels);
        // Port 0 lets Chromium choose a free debugging port, which it writes to DevToolsActivePort
        // in the profile folder; the allowed origin must match the Origin header sent with the
        // WebSocket request, or Chromium refuses the connection.
        m_proc.start(programa, {"--headless=new", "--no-sandbox", "--disable-gpu", "--no-first-run",
                                "--disable-extensions", "--hide-scrollbars", "--window-size=390,844",
                                "--user-data-dir=" + pasta, "--remote-debugging-address=127.0.0.1",
                                "--remote-debugging-port=0", "--remote-allow-origins=http://127.0.0.1", url});
        if (!m_proc.waitForStarted(20000)) return falha(erro, "o navegador não iniciou");
        QByteArray porta;
        (void)QTest::qWaitFor(
            [&] {
                // The first line of DevToolsActivePort is the port; the wait also ends when the
                // process has exited, so a browser that died reports its merged output without
                // waiting the full 30 seconds.
                QFile f(pasta + "/DevToolsActivePort");
                if (f.open(QIODevice::ReadOnly)) porta = f.readLine().trimmed();
                return !porta.isEmpty() || m_proc.state() == QProcess::NotRunning;
            },
            30000);
        if (porta.isEmpty()) return falha(erro, "sem porta de depuração: " + m_proc.readAll());
        QString alvo;
        (void)QTest::qWaitFor(
            [&] {
                // Polled, because the page target may not be listed yet when the port is known;
                // the Host header carries the debugging port.
                const auto r =
                    salao_teste::pede(quint16(porta.toUInt()),
                                      "GET /json/list HTTP/1.1\r\nHost: 127.0.0.1:" + porta + "\r\n\r\n");
                // Only a target of type "page" whose URL begins with the one opened counts; if
                // several match, the last one listed wins.
                for (const QJsonValue v : QJsonDocument::fromJson(r.corpo).array())
                    if (v["type"].toString() == "page" && v["url"].toString().startsWith(url))
                        alvo = v["webSocketDebuggerUrl"].toString();
                return !alvo.isEmpty();
            },
            30000);
        if (alvo.isEmpty()) return falha(erro, "a página não abriu");
        // Connected before the socket opens so no reply is missed; only messages with an id are
        // replies, stored under it, and one without "result" is stored as an empty object.
        QObject::connect(&m_ws, &QWebSocket::textMessageReceived, [this](const QString& m) {
            const QJsonObject o = QJsonDocument::fromJson(m.toUtf8()).object();
            if (o.contains("id")) m_respostas[o["id"].toInt()] = o["result"].toObject();
        });
        QNetworkRequest pedido{QUrl(alvo)};
        // Must be the origin allowed by --remote-allow-origins above.
        pedido.setRawHeader("Origin", "http://127.0.0.1");
        m_ws.open(pedido);
        if (!QTest::qWaitFor([&] { return m_ws.state() == QAbstractSocket::ConnectedState; }, 10000))
            return falha(erro, "sem ligação de depuração: " + alvo + " " + m_ws.errorString());
        return true;
    }
    // Both tests declare the profile folder before the browser, so the process is killed and
    // waited for before its folder is removed.
    ~Navegador()
    {
        m_ws.close();
        m_proc.kill();
        m_proc.waitForFinished(10000);
    }

    // Sends one protocol command with the next id and waits up to 20 seconds for the reply of that
    // id; take() removes it from the map, and a reply that never came gives an empty object.
    QJsonObject comando(const QString& metodo, const QJsonObject& params = {})
    {
        const int id = ++m_id;
        m_ws.sendTextMessage(QString::fromUtf8(
            QJsonDocument(QJsonObject{{"id", id}, {"method", metodo}, {"params", params}}).toJson()));
        (void)QTest::qWaitFor([&] { return m_respostas.contains(id); }, 20000);
        return m_respostas.take(id);
    }
    QString avalia(const QString& expressao)
    {
        // returnByValue asks for the value itself rather than a handle to a remote object, and
        // awaitPromise makes a promise's outcome the result.
        const QJsonObject r = comando(
            "Runtime.evaluate", {{"expression", expressao}, {"returnByValue", true}, {"awaitPromise", true}});
        // A number comes back as its text (1 gives "1"); an error, a timeout or an undefined value
        // gives an empty string.
        return r["result"].toObject()["value"].toVariant().toString();
    }
    // Waits until the expression gives the value; the last value seen otherwise.
    QString espera(const QString& expressao, const QString& valor)
    {
        // Returning what was last seen makes the callers' EXPECT_EQ print the page's actual value
        // when the wait runs out.
        QString visto;
        (void)QTest::qWaitFor(
            [&] {
                visto = avalia(expressao);
                return visto == valor;
            },
            15000);
        return visto;
    }

private:
    // Returns false so that callers can report and leave in one statement.
    static bool falha(QString* erro, const QString& texto)
    {
        *erro = texto;
        return false;
    }
    QProcess m_proc;
    QWebSocket m_ws;
    int m_id = 0;
    // Replies by command id, waiting to be taken by comando().
    QMap<int, QJsonObject> m_respostas;
};

} // namespace

TEST(PaginaNavegador, TwoBallsMarkedInTheDrawAppearOnThePage)
{
    // findExecutable searches PATH, so a missing browser skips the test instead of failing it.
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "Chromium is not installed (Debian package chromium, installed by scripts/setup.sh): "
                        "the page is not tried in a browser";

    TempFolder dir;
    ServiceScope services;
    session::Session session(dir.path());
    session.cards().clear();
    session.cards().loadBuiltin();
    {
        // Scoped so the file of validated cards 1, 2 and 3 is closed before abre() reads it; the
        // three rows are the "3" in its question.
        auto f = store::WorkFile::create(dir.file(store::schemas::Validadas), store::schemas::validadas());
        for (int n : {1, 2, 3})
            f->insertNamed({{"Numero", n}});
    }
    draw::Sorteio& s = session.draw();
    // "Cartelas concorrendo ao sorteio = 3. Confere?" answered Yes.
    ASSERT_TRUE(
        s.abre(dir.path(), session.cards(), [](draw::Pergunta, const app::Message&) { return true; }).aberto);
    draw::Opcoes o = s.opcoes();
    // Set before inicia(), so the page's pattern list later reads "Cruz,Cartela cheia".
    o.cruz = true;
    s.defineOpcoes(o);
    ASSERT_FALSE(s.inicia({}).recusa);

    draw::PainelRede painel(session.cards());
    // Port 0 takes a free port; porta() gives the one actually bound.
    ASSERT_TRUE(painel.liga(QHostAddress::LocalHost, 0));
    const QString titulo = QStringLiteral("Festa Junina");
    // Published before the browser opens, so the page has the title as soon as it connects.
    painel.publica(draw::estadoSalao(s, titulo));
    const QString url = QStringLiteral("http://127.0.0.1:%1/").arg(painel.porta());

    TempFolder perfil;
    Navegador nav;
    QString erro;
    ASSERT_TRUE(nav.abre(chromium, perfil.path(), url, &erro)) << erro.toStdString();
    EXPECT_EQ(nav.espera("document.getElementById('ligacao').className", "ligado"), "ligado");
    EXPECT_EQ(nav.espera("document.getElementById('titulo').textContent", titulo), titulo);

    const QString marcadas = QStringLiteral(
        "Array.from(document.querySelectorAll('#quadro .sorteada')).map(e => e.dataset.pedra).join(',')");
    // The page changes only when the state is published, so each marked ball is followed by
    // publica().
    s.clicaPedra(7);
    painel.publica(draw::estadoSalao(s, titulo));
    EXPECT_EQ(nav.espera(marcadas, "7"), "7");
    s.clicaPedra(23);
    painel.publica(draw::estadoSalao(s, titulo));
    EXPECT_EQ(nav.espera(marcadas, "7,23"), "7,23");
    // Ball 23 lies in 16..30, the second column, so with the letters as set by default its letter
    // is "I".
    EXPECT_EQ(nav.avalia("document.querySelector('#ultima .numero').textContent"), "23");
    EXPECT_EQ(nav.avalia("document.querySelector('#ultima .letra').textContent"), "I");
    EXPECT_EQ(nav.avalia("document.getElementById('contagem').textContent"), "Pedra 2 de 75");
    EXPECT_EQ(
        nav.avalia("Array.from(document.querySelectorAll('.padrao')).map(e => e.textContent).join(',')"),
        "Cruz,Cartela cheia");

    // Following a card: its numbers with the drawn ones marked, and how many are missing.
    int temNaCartela = 0;
    // Counts how many of card 2's 24 numbers are among the drawn 7 and 23; with one of them on the
    // card the page must say "Faltam 23 pedras".
    for (int k = 1; k <= 24; ++k) {
        const int n = session.cards().numberAsInt(2, k);
        temNaCartela += (n == 7 || n == 23) ? 1 : 0;
    }
    // The trailing 1 gives the evaluation a plain value to return; requestSubmit() runs the form's
    // submit handlers as a real submit would.
    nav.avalia("document.getElementById('numeroCartela').value = '2';"
               "document.getElementById('formCartela').requestSubmit(); 1");
    const QString faltam = QStringLiteral("Faltam %1 pedras").arg(24 - temNaCartela);
    // The "|| {}" keeps the expression from throwing while the element does not exist yet, so the
    // wait keeps polling.
    EXPECT_EQ(nav.espera("(document.getElementById('faltam') || {}).textContent", faltam), faltam);
    EXPECT_EQ(nav.avalia("String(document.querySelectorAll('#cartela .casa.marcada').length)"),
              QString::number(temNaCartela));

    // A picture of the page as a phone shows it, when asked for.
    const QString retratos = qEnvironmentVariable("TOMBOLARIA_RETRATOS");
    if (!retratos.isEmpty()) {
        const QJsonObject shot =
            nav.comando("Page.captureScreenshot", {{"format", "png"}, {"captureBeyondViewport", true}});
        QFile f(QDir(retratos).filePath("painel-celular.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The screenshot arrives base64-encoded in the reply's "data".
        f.write(QByteArray::fromBase64(shot["data"].toString().toLatin1()));
        // And with a winner announced.
        draw::EstadoSalao bingo = draw::estadoSalao(s, titulo);
        // A made-up winner, announced as well, so that the page shows its notice for the second
        // picture.
        bingo.ganhadores = {{1234, QStringLiteral("Cruz"), 2, std::nullopt}};
        bingo.anuncio = bingo.ganhadores;
        painel.publica(bingo);
        EXPECT_EQ(nav.espera("String(document.getElementById('aviso').hidden)", "false"), "false");
        const QJsonObject shot2 =
            nav.comando("Page.captureScreenshot", {{"format", "png"}, {"captureBeyondViewport", true}});
        QFile f2(QDir(retratos).filePath("painel-celular-bingo.png"));
        ASSERT_TRUE(f2.open(QIODevice::WriteOnly));
        f2.write(QByteArray::fromBase64(shot2["data"].toString().toLatin1()));
        // The real state goes back, so the checks below do not see the made-up winner.
        painel.publica(draw::estadoSalao(s, titulo));
    }

    // The page that lost its connection gets the whole picture back when it reconnects.
    painel.desliga();
    EXPECT_EQ(nav.espera("document.getElementById('ligacao').className", "desligado"), "desligado");
    // Ball 61 is drawn while the page has no connection, so it can only reach the page through the
    // state sent on reconnect.
    s.clicaPedra(61);
    painel.publica(draw::estadoSalao(s, titulo));
    ASSERT_TRUE(painel.liga(QHostAddress::LocalHost, quint16(url.section(':', 2).remove('/').toUInt())));
    EXPECT_EQ(nav.espera(marcadas, "7,23,61"), "7,23,61");

    // The end of the draw: the page names the code of the draw's record.
    const draw::EstadoSalao antes = draw::estadoSalao(s, titulo);
    s.encerraSemPerguntar();
    painel.publica(draw::seguinte(antes, draw::estadoSalao(s, titulo)));
    const QString fim = "Sorteio encerrado · Código de verificação: " + draw::codigoCurto(s.hashFinal());
    // The short verification code shown on the page is 19 characters long.
    ASSERT_EQ(draw::codigoCurto(s.hashFinal()).size(), 19);
    EXPECT_EQ(nav.espera("document.getElementById('contagem').textContent", fim), fim);
}

// The same page from the hall's own board and from the relay: the same balls on both, and a card
// followed through the relay (which asks the hall's board for it).
TEST(PaginaNavegador, TheHallAndTheRelayShowTheSameBalls)
{
    const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty())
        GTEST_SKIP() << "Chromium is not installed (Debian package chromium, installed by scripts/setup.sh): "
                        "the page is not tried in a browser";

    TempFolder dir;
    ServiceScope services;
    session::Session session(dir.path());
    session.cards().clear();
    session.cards().loadBuiltin();
    {
        auto f = store::WorkFile::create(dir.file(store::schemas::Validadas), store::schemas::validadas());
        for (int n : {1, 2, 3})
            f->insertNamed({{"Numero", n}});
    }
    draw::Sorteio& s = session.draw();
    ASSERT_TRUE(
        s.abre(dir.path(), session.cards(), [](draw::Pergunta, const app::Message&) { return true; }).aberto);
    ASSERT_FALSE(s.inicia({}).recusa);

    draw::PainelRede painel(session.cards());
    ASSERT_TRUE(painel.liga(QHostAddress::LocalHost, 0));
    // The same secret is given to the relay and to the publisher that feeds it.
    const QString segredo = QStringLiteral("segredo-do-navegador");
    // semNginx() returns a non-empty reason when the relay cannot run here, and the test is
    // skipped with it.
    if (const QString falta = salao_teste::semNginx(); !falta.isEmpty()) GTEST_SKIP() << falta.toStdString();
    salao_teste::RelayTeste relay;
    QString erro;
    // The relay is told where the hall's board is, which it asks for the cards followed from home.
    ASSERT_TRUE(
        relay.inicia(segredo, &erro, {"--origem", QStringLiteral("http://127.0.0.1:%1").arg(painel.porta())}))
        << erro.toStdString();
    draw::PublicadorRelay publicador;
    ASSERT_TRUE(publicador.define(relay.base(), segredo));
    const QString titulo = QStringLiteral("Bingo do Estádio");
    // Each state goes both to the hall's board and, as JSON, to the relay, and is waited for up to
    // 5 seconds; on failure the publisher's situation is shown.
    auto publica = [&] {
        const draw::EstadoSalao e = draw::estadoSalao(s, titulo);
        painel.publica(e);
        publicador.publica(draw::estadoJson(e));
        ASSERT_TRUE(publicador.aguardaEntrega(5000)) << publicador.situacao().toStdString();
    };
    publica();

    TempFolder perfil1, perfil2;
    Navegador salao, deCasa;
    // Each browser needs its own profile folder, since each reads its own DevToolsActivePort from
    // it.
    ASSERT_TRUE(salao.abre(chromium, perfil1.path(),
                           QStringLiteral("http://127.0.0.1:%1/").arg(painel.porta()), &erro))
        << erro.toStdString();
    ASSERT_TRUE(deCasa.abre(chromium, perfil2.path(), relay.base() + "/", &erro)) << erro.toStdString();
    for (Navegador* nav : {&salao, &deCasa}) {
        EXPECT_EQ(nav->espera("document.getElementById('ligacao').className", "ligado"), "ligado");
        EXPECT_EQ(nav->espera("document.getElementById('titulo').textContent", titulo), titulo);
    }
    const QString marcadas = QStringLiteral(
        "Array.from(document.querySelectorAll('#quadro .sorteada')).map(e => e.dataset.pedra).join(',')");
    s.clicaPedra(7);
    publica();
    s.clicaPedra(23);
    publica();
    for (Navegador* nav : {&salao, &deCasa}) {
        EXPECT_EQ(nav->espera(marcadas, "7,23"), "7,23");
        EXPECT_EQ(nav->avalia("document.querySelector('#ultima .numero').textContent"), "23");
        EXPECT_EQ(nav->avalia("document.getElementById('contagem').textContent"), "Pedra 2 de 75");
    }

    // A card followed from home: its numbers come from the hall's board through the relay.
    int temNaCartela = 0;
    // Card 3 this time, counted as above, so the relay's answer cannot come from anything the
    // first test left behind.
    for (int k = 1; k <= 24; ++k) {
        const int n = session.cards().numberAsInt(3, k);
        temNaCartela += (n == 7 || n == 23) ? 1 : 0;
    }
    // Only the browser on the relay asks for the card, so the count it shows has come through the
    // relay from the hall's board.
    deCasa.avalia("document.getElementById('numeroCartela').value = '3';"
                  "document.getElementById('formCartela').requestSubmit(); 1");
    const QString faltam = QStringLiteral("Faltam %1 pedras").arg(24 - temNaCartela);
    EXPECT_EQ(deCasa.espera("(document.getElementById('faltam') || {}).textContent", faltam), faltam);
}
