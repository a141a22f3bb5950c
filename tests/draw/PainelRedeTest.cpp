#include "draw/PainelRede.h"
#include "cards/CardTable.h"
#include "draw/EstadoSalao.h"
#include "draw/HttpCliente.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWebSocket>

#include <algorithm>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace salao_teste;

namespace
{

const cards::CardTable& tabela()
{
    static cards::CardTable t = [] {
        cards::CardTable c;
        c.loadBuiltin();
        return c;
    }();
    return t;
}

draw::EstadoSalao estadoCom(std::vector<int> pedras)
{
    draw::EstadoSalao e;
    e.titulo = QStringLiteral("Quermesse São João");
    e.emSorteio = true;
    e.pedras = std::move(pedras);
    e.ultima = e.pedras.empty() ? 0 : e.pedras.back();
    e.padroes = {{QStringLiteral("Linha"), draw::padrao(draw::Indice::Linha1).mascara},
                 {QStringLiteral("Cartela cheia"), draw::CartelaInteira}};
    e.ganhadores = {{1234, QStringLiteral("Linha 3"), 2, std::nullopt}};
    e.anuncio = e.ganhadores;
    return e;
}

QJsonObject json(const QByteArray& corpo)
{
    return QJsonDocument::fromJson(corpo).object();
}

struct Painel {
    draw::PainelRede rede{tabela()};
    quint16 porta = 0;
    explicit Painel(const draw::PainelRede::Limites& l = {})
    {
        rede.defineLimites(l);
        QString erro;
        EXPECT_TRUE(rede.liga(QHostAddress::LocalHost, 0, &erro)) << erro.toStdString();
        porta = rede.porta();
    }
};

} // namespace

TEST(PainelRede, EstadoAndCardAnswerTheirJson)
{
    Painel p;
    p.rede.publica(estadoCom({7, 23}));

    const Resposta r = get(p.porta, "/estado");
    ASSERT_EQ(r.status, 200) << r.cabecalho.toStdString();
    EXPECT_TRUE(r.cabecalho.toLower().contains("content-type: application/json"));
    const QJsonObject e = json(r.corpo);
    EXPECT_EQ(e["pedras"].toArray(), (QJsonArray{7, 23}));
    EXPECT_EQ(e["ultima"].toInt(), 23);
    EXPECT_EQ(e["sorteadas"].toInt(), 2);
    EXPECT_EQ(e["restam"].toInt(), 73);
    EXPECT_EQ(e["padroes"].toArray(), (QJsonArray{"Linha", "Cartela cheia"}));
    EXPECT_EQ(e["ganhadores"].toArray(),
              (QJsonArray{QJsonObject{{"cartela", 1234}, {"tipo", "Linha 3"}, {"pedras", 2}}}));
    EXPECT_EQ(e["titulo"].toString(), QStringLiteral("Quermesse São João"));

    // Card 1 of the built-in set holds ball 7? Compare with the table itself.
    const Resposta c = get(p.porta, "/cartela/1");
    ASSERT_EQ(c.status, 200);
    const QJsonObject card = json(c.corpo);
    EXPECT_EQ(card["cartela"].toInt(), 1);
    const QJsonArray numeros = card["numeros"].toArray(), marcados = card["marcados"].toArray();
    ASSERT_EQ(numeros.size(), 24);
    ASSERT_EQ(marcados.size(), 24);
    int faltam = 0;
    for (int k = 0; k < 24; ++k) {
        const int n = tabela().numberAsInt(1, k + 1);
        EXPECT_EQ(numeros[k].toInt(), n);
        EXPECT_EQ(marcados[k].toBool(), n == 7 || n == 23);
        faltam += (n == 7 || n == 23) ? 0 : 1;
    }
    EXPECT_EQ(card["faltam"].toInt(), faltam);

    // Before any ball: "ultima" is null.
    p.rede.publica(estadoCom({}));
    EXPECT_TRUE(json(get(p.porta, "/estado").corpo)["ultima"].isNull());

    for (const char* caminho :
         {"/cartela/99999", "/cartela/0", "/cartela/123456", "/cartela/abc", "/cartela/"})
        EXPECT_EQ(get(p.porta, caminho).status, 404) << caminho;
}

TEST(PainelRede, PageAndAssetsComeFromTheResources)
{
    Painel p;
    const Resposta pagina = get(p.porta, "/");
    ASSERT_EQ(pagina.status, 200);
    EXPECT_TRUE(pagina.cabecalho.toLower().contains("text/html"));
    EXPECT_TRUE(pagina.corpo.contains("/app.js"));
    EXPECT_TRUE(pagina.corpo.contains("/estilo.css"));
    const Resposta js = get(p.porta, "/app.js");
    EXPECT_EQ(js.status, 200);
    EXPECT_TRUE(js.corpo.contains("/ao-vivo"));
    EXPECT_EQ(get(p.porta, "/estilo.css").status, 200);
}

// Each bad request gets its 4xx, and the server still answers /estado afterwards.
TEST(PainelRede, BadRequestsAreRefusedAndTheServerGoesOn)
{
    Painel p;
    const QByteArray enorme =
        "GET /estado HTTP/1.1\r\nHost: x\r\nX-Grande: " + QByteArray(20000, 'a') + "\r\n\r\n";
    const QByteArray linhaLonga = "GET /" + QByteArray(5000, 'b') + " HTTP/1.1\r\nHost: x\r\n\r\n";
    const struct {
        QByteArray pedido;
        int status;
    } casos[] = {
        {"POST /estado HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n{}", 405},
        {"PUT /cartela/1 HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"DELETE / HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"GET /../dados.cds HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /Validadas.cds HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /painel/index.html HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"GET /estado/../cartela/1 HTTP/1.1\r\nHost: x\r\n\r\n", 404},
        {"OLA\r\n\r\n", 400},
        {"GET / HTTP/9.9\r\nHost: x\r\n\r\n", 400},
        {"GET estado HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), 400}, // a TLS hello
        {enorme, 431},
        {linhaLonga, 414},
    };
    for (const auto& c : casos) {
        const Resposta r = pede(p.porta, c.pedido);
        EXPECT_EQ(r.status, c.status) << c.pedido.left(60).toStdString();
        EXPECT_EQ(get(p.porta, "/estado").status, 200) << "after " << c.pedido.left(60).toStdString();
    }
}

TEST(PainelRede, AFloodOfConnectionsIsRefusedBeyondTheLimit)
{
    draw::PainelRede::Limites l;
    l.conexoes = 8;
    Painel p(l);
    std::vector<std::unique_ptr<QTcpSocket>> abertas;
    for (int i = 0; i < 8; ++i) {
        abertas.push_back(std::make_unique<QTcpSocket>());
        abertas.back()->connectToHost(QHostAddress::LocalHost, p.porta);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.rede.conexoes() == 8; }, 5000));
    // The ninth and tenth are answered 503 and closed.
    for (int i = 0; i < 2; ++i) {
        const Resposta r = get(p.porta, "/estado");
        EXPECT_EQ(r.status, 503);
    }
    abertas.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.rede.conexoes() == 0; }, 5000));
    EXPECT_EQ(get(p.porta, "/estado").status, 200);
}

TEST(PainelRede, KeptAliveConnectionServesABoundedNumberOfRequests)
{
    draw::PainelRede::Limites l;
    l.pedidosPorConexao = 3;
    Painel p(l);
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, p.porta);
    ASSERT_TRUE(s.waitForConnected(5000));
    for (int i = 0; i < 3; ++i) {
        s.write("GET /estado HTTP/1.1\r\nHost: x\r\n\r\n");
        EXPECT_EQ(leResposta(s).status, 200) << i;
    }
    s.write("GET /estado HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(leResposta(s).status, 429);
}

TEST(PainelRede, LivePagesGetTheWholePictureAtOnceAndEveryChange)
{
    Painel p;
    p.rede.publica(estadoCom({7}));
    QWebSocket ws;
    QStringList recebidas;
    QObject::connect(&ws, &QWebSocket::textMessageReceived, [&](const QString& m) { recebidas << m; });
    ws.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ao-vivo").arg(p.porta)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recebidas.size() == 1; }, 5000));
    EXPECT_EQ(json(recebidas[0].toUtf8())["pedras"].toArray(), (QJsonArray{7}));
    EXPECT_EQ(p.rede.paginas(), 1);

    p.rede.publica(estadoCom({7, 44}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return recebidas.size() == 2; }, 5000));
    EXPECT_EQ(json(recebidas[1].toUtf8())["pedras"].toArray(), (QJsonArray{7, 44}));
    p.rede.publica(estadoCom({7, 44})); // nothing changed: nothing sent
    EXPECT_FALSE(QTest::qWaitFor([&] { return recebidas.size() > 2; }, 200));

    // A page that keeps talking is closed; the others stay.
    QWebSocket tagarela;
    tagarela.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ao-vivo").arg(p.porta)));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return p.rede.paginas() == 2 && tagarela.state() == QAbstractSocket::ConnectedState; }, 5000));
    for (int i = 0; i < 40; ++i)
        tagarela.sendTextMessage(QStringLiteral("oi"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.rede.paginas() == 1; }, 5000));
    EXPECT_EQ(ws.state(), QAbstractSocket::ConnectedState);

    // Another path is no live channel.
    QWebSocket errado;
    errado.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/outra").arg(p.porta)));
    EXPECT_FALSE(QTest::qWaitFor([&] { return errado.state() == QAbstractSocket::ConnectedState; }, 500));

    // Turned off: the pages are closed and nothing listens any more.
    p.rede.desliga();
    EXPECT_FALSE(p.rede.ligado());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ws.state() == QAbstractSocket::UnconnectedState; }, 5000));
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, p.porta);
    EXPECT_FALSE(s.waitForConnected(1000));
}

TEST(PainelRede, APortInUseIsTold)
{
    Painel p;
    draw::PainelRede outro(tabela());
    QString erro;
    EXPECT_FALSE(outro.liga(QHostAddress::LocalHost, p.porta, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(outro.ligado());
}

// A phone that went away without a word (it answers no ping) is dropped; a live page stays.
TEST(PainelRede, SilentPagesAreDropped)
{
    draw::PainelRede::Limites l;
    l.pingMs = 100;
    Painel p(l);
    QWebSocket viva;
    viva.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ao-vivo").arg(p.porta)));
    QTcpSocket calada; // the handshake by hand, then never a word
    calada.connectToHost(QHostAddress::LocalHost, p.porta);
    ASSERT_TRUE(calada.waitForConnected(5000));
    calada.write("GET /ao-vivo HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.rede.paginas() == 2; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.rede.paginas() == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return calada.state() == QAbstractSocket::UnconnectedState; }, 5000));
    EXPECT_EQ(viva.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(p.rede.paginas(), 1);
}

namespace
{

// Makes room for a few thousand sockets in this process.
void maisArquivos()
{
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
        lim.rlim_cur = std::min<rlim_t>(lim.rlim_max, 16384);
        setrlimit(RLIMIT_NOFILE, &lim);
    }
}

// A live page opened by hand from a loopback address: the handshake, then silence.
std::unique_ptr<QTcpSocket> paginaCrua(quint16 porta, const QHostAddress& origem)
{
    auto s = std::make_unique<QTcpSocket>();
    s->bind(origem);
    s->connectToHost(QHostAddress::LocalHost, porta);
    s->write("GET /ao-vivo HTTP/1.1\r\nHost: x\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
             "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    return s;
}

// The answer to a page opened by hand.
Resposta respostaDaPagina(std::unique_ptr<QTcpSocket> s)
{
    if (!QTest::qWaitFor([&] { return s->state() == QAbstractSocket::ConnectedState; }, 5000)) return {};
    return leResposta(*s);
}

} // namespace

// One laptop holding 1100 idle connections keeps only its own few slots; another address still
// gets the state and the page at once.
TEST(PainelRede, OneAddressCannotTakeTheOthersRoom)
{
    maisArquivos();
    draw::PainelRede::Limites l;
    l.prazoMs = 60000; // the idle ones stay for the whole test
    Painel p(l);
    p.rede.publica(estadoCom({7}));
    const QHostAddress laptop(QStringLiteral("127.0.0.2")), celular(QStringLiteral("127.0.0.3"));
    std::vector<std::unique_ptr<QTcpSocket>> ociosas;
    for (int i = 0; i < 1100; ++i) {
        ociosas.push_back(std::make_unique<QTcpSocket>());
        ociosas.back()->bind(laptop);
        ociosas.back()->connectToHost(QHostAddress::LocalHost, p.porta);
    }
    const int porEndereco = p.rede.limites().conexoesPorEndereco;
    // Every one of them reached the server: a few hold a slot, the others were turned away.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return p.rede.conexoesDe(laptop) == porEndereco &&
                   std::count_if(ociosas.begin(), ociosas.end(), [](const auto& s) {
                       return s->state() == QAbstractSocket::UnconnectedState;
                   }) >= 1100 - porEndereco;
        },
        20000))
        << p.rede.conexoesDe(laptop);
    EXPECT_EQ(p.rede.conexoes(), porEndereco);

    QElapsedTimer t;
    t.start();
    const Resposta estado = get(p.porta, "/estado", celular);
    const Resposta pagina = get(p.porta, "/", celular);
    EXPECT_EQ(estado.status, 200);
    EXPECT_EQ(json(estado.corpo)["pedras"].toArray(), (QJsonArray{7}));
    EXPECT_EQ(pagina.status, 200);
    EXPECT_LT(t.elapsed(), 3000); // answered, not left waiting for the idle ones to time out
    // The laptop itself is refused while it holds its slots.
    EXPECT_EQ(get(p.porta, "/estado", laptop).status, 503);

    ociosas.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.rede.conexoes() == 0; }, 5000)) << p.rede.conexoes();
}

// A hall full of live pages still loads the page for the next phone; pages beyond the limits,
// of the address or of everyone, are refused.
TEST(PainelRede, LivePagesHaveRoomOfTheirOwn)
{
    maisArquivos();
    draw::PainelRede::Limites l;
    l.paginas = 1000;
    Painel p(l);
    const int porEndereco = l.paginasPorEndereco;
    std::vector<std::unique_ptr<QTcpSocket>> paginas;
    // A hundred at a time: more at the same instant would be turned away by the limit of
    // connections still making their request, as they should.
    for (int i = 0; i < 1000; ++i) {
        paginas.push_back(paginaCrua(p.porta, QHostAddress(quint32(0x7F000100u + 1 + i / porEndereco))));
        if (i % 100 == 99)
            ASSERT_TRUE(QTest::qWaitFor([&] { return p.rede.paginas() == i + 1; }, 10000))
                << p.rede.paginas();
    }
    EXPECT_EQ(p.rede.conexoes(), 0); // pages hold no request slot

    const QHostAddress celular(QStringLiteral("127.0.0.3"));
    EXPECT_EQ(get(p.porta, "/", celular).status, 200);
    EXPECT_EQ(get(p.porta, "/estado", celular).status, 200);
    // One page more, from a new address: the hall is full.
    EXPECT_EQ(respostaDaPagina(paginaCrua(p.porta, celular)).status, 503);

    // With room again, an address still has only its own few pages.
    paginas.resize(paginas.size() - 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.rede.paginas() == 990; }, 5000)) << p.rede.paginas();
    const QHostAddress ocupado(quint32(0x7F000101u)); // holds its porEndereco pages
    EXPECT_EQ(p.rede.paginasDe(ocupado), porEndereco);
    EXPECT_EQ(respostaDaPagina(paginaCrua(p.porta, ocupado)).status, 503);
    EXPECT_EQ(respostaDaPagina(paginaCrua(p.porta, celular)).status, 101);
}

// A request whose client said it will close, or that closed, gives its slot back at once: with
// one slot per address, the same phone is served again and again without waiting.
TEST(PainelRede, AClosedRequestFreesItsSlotAtOnce)
{
    draw::PainelRede::Limites l;
    l.conexoesPorEndereco = 1;
    Painel p(l);
    const struct {
        const char* nome;
        QByteArray pedido;
        bool servidorFecha;
    } casos[] = {
        {"Connection: close", "GET /estado HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", true},
        {"HTTP/1.0", "GET /estado HTTP/1.0\r\n\r\n", true},
        {"404 with close", "GET /nada HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", true},
        {"kept alive, closed by the client", "GET /estado HTTP/1.1\r\nHost: x\r\n\r\n", false},
    };
    for (const auto& c : casos)
        for (int vez = 0; vez < 3; ++vez) {
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, p.porta);
            ASSERT_TRUE(s.waitForConnected(5000));
            s.write(c.pedido);
            const Resposta r = leResposta(s, 3000);
            EXPECT_NE(r.status, 503) << c.nome << " " << vez;
            EXPECT_NE(r.status, 0) << c.nome << " " << vez;
            if (c.servidorFecha)
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return s.state() == QAbstractSocket::UnconnectedState; }, 1000))
                    << c.nome;
            s.disconnectFromHost();
            EXPECT_TRUE(QTest::qWaitFor([&] { return p.rede.conexoes() == 0; }, 1000)) << c.nome;
        }
}
