#include "draw/PainelRede.h"

#include "cards/CardTable.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QNetworkInterface>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

static void iniciaRecursosDoPainel()
{
    Q_INIT_RESOURCE(painel);
}

namespace draw
{

namespace
{

using Status = QHttpServerResponder::StatusCode;

QByteArray respostaCrua(int codigo, const char* motivo)
{
    const QByteArray corpo = QByteArray::number(codigo) + ' ' + motivo + '\n';
    return "HTTP/1.1 " + QByteArray::number(codigo) + ' ' + motivo +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
}

} // namespace

// Watches one connection from its first byte, before the HTTP server reads it: the request
// line must be "GET /... HTTP/1.x", the head must end within the header limit and the deadline,
// and a connection serves a bounded number of requests. A request that breaks a rule is answered
// here with its 4xx status and the connection is closed; the HTTP server never sees it.
class PainelRede::Vigia : public QObject
{
public:
    // contada: the connection holds a slot of its address (a refused one holds none).
    Vigia(PainelRede* painel, QTcpSocket* socket, const QByteArray& chave, bool contada)
        : QObject(socket), m_painel(painel), m_socket(socket), m_chave(chave),
          m_vaga(contada ? Vaga::Pedido : Vaga::Nenhuma)
    {
        setObjectName(QStringLiteral("vigia"));
        if (m_vaga == Vaga::Pedido) {
            ++m_painel->m_conexoes;
            ++m_painel->conta(m_chave).conexoes;
        }
        connect(socket, &QIODevice::readyRead, this, &Vigia::confere);
        // A connection the client closed gives its slot back now, not when its object goes.
        connect(socket, &QAbstractSocket::disconnected, this, &Vigia::solta);
        m_prazo.setSingleShot(true);
        connect(&m_prazo, &QTimer::timeout, this, [this] {
            if (m_vaga == Vaga::Pagina) return;
            if (m_bytes > 0)
                recusa(408, "Request Timeout");
            else
                m_socket->disconnectFromHost(); // an idle kept-alive connection
        });
        m_prazo.start(m_painel->m_limites.prazoMs);
    }
    ~Vigia() override
    {
        solta();
        if (m_recusado && m_painel) --m_painel->m_recusando;
    }

    // The connection asks to become a live-channel page: it moves from the requests' slots to
    // the pages' ones, when there is room for it there; false when there is none.
    bool entrega()
    {
        if (!m_painel || m_vaga != Vaga::Pedido) return false;
        const PainelRede::Limites& lim = m_painel->m_limites;
        Conta& c = m_painel->conta(m_chave);
        if (m_painel->m_vivas >= lim.paginas || c.paginas >= lim.paginasPorEndereco) return false;
        --m_painel->m_conexoes;
        --c.conexoes;
        ++m_painel->m_vivas;
        ++c.paginas;
        m_vaga = Vaga::Pagina;
        m_prazo.stop();
        return true;
    }

    bool recusado() const { return m_recusado; }
    // The request line of the current request was HTTP/1.0 (which closes after each answer
    // unless it asks for keep-alive).
    bool http10() const { return m_http10; }

    void recusa(int codigo, const char* motivo)
    {
        if (m_recusado) return;
        m_recusado = true;
        if (m_painel) ++m_painel->m_recusando;
        solta();
        m_prazo.stop();
        // Nobody else reads this connection from now on; what the client still sends is read
        // and dropped until it has the answer and goes, so the answer is not lost to a reset.
        QObject::disconnect(m_socket, &QIODevice::readyRead, nullptr, nullptr);
        if (m_socket->isTransactionStarted()) m_socket->commitTransaction();
        m_socket->readAll();
        connect(m_socket, &QIODevice::readyRead, this, [this] { m_socket->readAll(); });
        connect(m_socket, &QAbstractSocket::disconnected, m_socket, &QObject::deleteLater);
        m_socket->write(respostaCrua(codigo, motivo));
        m_socket->flush();
        QTimer::singleShot(2000, m_socket, [s = m_socket] { s->abort(); });
    }

    // Gives the connection's slot back (once).
    void solta()
    {
        const Vaga v = std::exchange(m_vaga, Vaga::Nenhuma);
        if (!m_painel || v == Vaga::Nenhuma) return;
        Conta& c = m_painel->conta(m_chave);
        if (v == Vaga::Pedido) {
            --m_painel->m_conexoes;
            --c.conexoes;
        } else {
            --m_painel->m_vivas;
            --c.paginas;
        }
        m_painel->solta(m_chave);
    }

private:
    void confere()
    {
        if (m_recusado || m_vaga == Vaga::Pagina) return;
        const QByteArray novo = m_socket->peek(m_socket->bytesAvailable());
        const PainelRede::Limites& lim = m_painel->m_limites;
        for (char c : novo) {
            if (++m_bytes > lim.cabecalho) return recusa(431, "Request Header Fields Too Large");
            if (c != '\n') {
                if (m_naLinha) {
                    const auto u = static_cast<unsigned char>(c);
                    if ((u < 0x20 && c != '\r') || u >= 0x7F) return recusa(400, "Bad Request");
                    if (m_linha.size() >= lim.linha) return recusa(414, "URI Too Long");
                    m_linha.append(c);
                } else if (c != '\r') {
                    ++m_campo;
                }
                continue;
            }
            if (m_naLinha) {
                if (m_linha.endsWith('\r')) m_linha.chop(1);
                if (m_linha.isEmpty() && m_pedidos > 0) { // a blank line between requests
                    --m_bytes;
                    continue;
                }
                const int codigo = codigoDaLinha(m_linha);
                m_http10 = m_linha.endsWith("HTTP/1.0");
                if (codigo == 405) return recusa(405, "Method Not Allowed");
                if (codigo != 0) return recusa(400, "Bad Request");
                m_naLinha = false;
                m_campo = 0;
            } else if (m_campo == 0) { // the blank line: the head is whole
                if (++m_pedidos > lim.pedidosPorConexao) return recusa(429, "Too Many Requests");
                m_naLinha = true;
                m_linha.clear();
                m_bytes = 0;
                m_prazo.start(lim.prazoMs);
            } else {
                m_campo = 0;
            }
        }
    }

    // 0 for "GET <path> HTTP/1.0|1.1", 405 for another method, 400 for anything else.
    static int codigoDaLinha(const QByteArray& linha)
    {
        const QList<QByteArray> partes = linha.split(' ');
        if (partes.size() != 3 || partes[0].isEmpty()) return 400;
        for (char c : partes[0])
            if (c < 'A' || c > 'Z') return 400;
        if (partes[0] != "GET") return 405;
        if (!partes[1].startsWith('/')) return 400;
        for (char c : partes[1])
            if (static_cast<unsigned char>(c) <= 0x20 || static_cast<unsigned char>(c) >= 0x7F) return 400;
        if (partes[2] != "HTTP/1.1" && partes[2] != "HTTP/1.0") return 400;
        return 0;
    }

    enum class Vaga { Nenhuma, Pedido, Pagina };

    QPointer<PainelRede> m_painel;
    QTcpSocket* m_socket;
    QByteArray m_chave;
    Vaga m_vaga;
    QTimer m_prazo;
    QByteArray m_linha;
    bool m_naLinha = true;
    int m_campo = 0; // characters of the current header line
    int m_bytes = 0; // bytes of the current head
    int m_pedidos = 0;
    bool m_recusado = false;
    bool m_http10 = false;
};

// Accepts connections up to the limit; each one gets its watch before the HTTP server sees it.
class PainelRede::Portao : public QTcpServer
{
public:
    // Refused connections still being answered at once; beyond these, a refused one is closed
    // without an answer.
    static constexpr int MaxRecusando = 256;

    Portao(PainelRede* painel) : m_painel(painel) {}

protected:
    void incomingConnection(qintptr descritor) override
    {
        auto* socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descritor)) {
            delete socket;
            return;
        }
        const PainelRede::Limites& lim = m_painel->m_limites;
        const QByteArray chave = PainelRede::chave(socket->peerAddress());
        const bool cheio = m_painel->m_conexoes >= lim.conexoes ||
                           m_painel->m_porEndereco.value(chave).conexoes >= lim.conexoesPorEndereco;
        if (cheio && m_painel->m_recusando >= MaxRecusando) {
            // A flood: no answer even, the connection is just closed.
            socket->abort();
            socket->deleteLater();
            return;
        }
        auto* vigia = new Vigia(m_painel, socket, chave, !cheio);
        if (cheio) {
            vigia->recusa(503, "Service Unavailable");
            return;
        }
        addPendingConnection(socket);
    }

private:
    PainelRede* m_painel;
};

// The routes. Everything that reaches here passed the watch: a GET with a bounded head.
class PainelRede::Servidor : public QAbstractHttpServer
{
public:
    explicit Servidor(PainelRede* painel) : m_painel(painel)
    {
        connect(this, &QAbstractHttpServer::newWebSocketConnection, painel, &PainelRede::novaPagina);
    }

protected:
    bool handleRequest(const QHttpServerRequest& pedido, QTcpSocket* socket) override
    {
        const QString caminho = pedido.url().path();
        if (pedido.method() != QHttpServerRequest::Method::Get) {
            makeResponder(pedido, socket)
                .write(QByteArray("405 Method Not Allowed\n"), "text/plain", Status::MethodNotAllowed);
            fimDoPedido(pedido, socket);
            return true;
        }
        if (pedido.value("upgrade").compare("websocket", Qt::CaseInsensitive) == 0) {
            if (caminho != QLatin1String("/ao-vivo")) return false;
            Vigia* v = vigia(socket);
            if (v && !v->entrega()) {
                v->recusa(503, "Service Unavailable"); // no room for one more page
                return false;
            }
            return true; // the live channel takes the connection over
        }
        static const struct {
            const char* caminho;
            const char* recurso;
            const char* tipo;
        } arquivos[] = {{"/", ":/painel/index.html", "text/html; charset=utf-8"},
                        {"/index.html", ":/painel/index.html", "text/html; charset=utf-8"},
                        {"/app.js", ":/painel/app.js", "text/javascript; charset=utf-8"},
                        {"/estilo.css", ":/painel/estilo.css", "text/css; charset=utf-8"}};
        for (const auto& a : arquivos)
            if (caminho == QLatin1String(a.caminho)) {
                QFile f(QString::fromLatin1(a.recurso));
                if (!f.open(QIODevice::ReadOnly)) return false;
                responde(pedido, socket, f.readAll(), a.tipo);
                return true;
            }
        if (caminho == QLatin1String("/estado")) {
            responde(pedido, socket, m_painel->m_json, "application/json");
            return true;
        }
        static const QLatin1String cartela("/cartela/");
        if (caminho.startsWith(cartela)) {
            const QString n = caminho.mid(cartela.size());
            bool ok = n.size() >= 1 && n.size() <= 5;
            for (QChar c : n)
                ok = ok && c.isDigit() && c.unicode() < 128;
            const std::optional<QByteArray> json =
                ok ? cartelaJson(m_painel->m_table, n.toInt(), m_painel->m_estado) : std::nullopt;
            if (!json) return false;
            responde(pedido, socket, *json, "application/json");
            return true;
        }
        return false;
    }

    void missingHandler(const QHttpServerRequest& pedido, QTcpSocket* socket) override
    {
        if (Vigia* v = vigia(socket); v && v->recusado()) return; // answered already
        makeResponder(pedido, socket).write(QByteArray("404 Not Found\n"), "text/plain", Status::NotFound);
        fimDoPedido(pedido, socket);
    }

private:
    static Vigia* vigia(QTcpSocket* socket)
    {
        return static_cast<Vigia*>(
            socket->findChild<QObject*>(QStringLiteral("vigia"), Qt::FindDirectChildrenOnly));
    }

    // A client that asked to close after the answer ("Connection: close", or HTTP/1.0 without
    // keep-alive) gets its connection closed once the answer is out, so its slot is free at once.
    static void fimDoPedido(const QHttpServerRequest& pedido, QTcpSocket* socket)
    {
        const QByteArray c = pedido.value("connection").toLower();
        const Vigia* v = vigia(socket);
        if (c.contains("close") || (v && v->http10() && !c.contains("keep-alive")))
            socket->disconnectFromHost();
    }

    static void responde(const QHttpServerRequest& pedido, QTcpSocket* socket, const QByteArray& corpo,
                         const char* tipo)
    {
        makeResponder(pedido, socket)
            .write(corpo,
                   {{"Content-Type", tipo},
                    {"Cache-Control", "no-store"},
                    {"X-Content-Type-Options", "nosniff"}},
                   Status::Ok);
        fimDoPedido(pedido, socket);
    }

    PainelRede* m_painel;
};

PainelRede::PainelRede(const cards::CardTable& table, QObject* parent) : QObject(parent), m_table(table)
{
    iniciaRecursosDoPainel();
    m_json = estadoJson(m_estado);
    m_ping = new QTimer(this);
    connect(m_ping, &QTimer::timeout, this, &PainelRede::pinga);
}

PainelRede::~PainelRede()
{
    desliga();
}

bool PainelRede::liga(const QHostAddress& endereco, quint16 porta, QString* erro)
{
    desliga();
    auto servidor = std::make_unique<Servidor>(this);
    auto* portao = new Portao(this);
    // A hall of phones loading the page at once: room for them in the queue of new connections,
    // so none waits for its first try to be repeated.
    portao->setListenBacklogSize(1024);
    if (!portao->listen(endereco, porta)) {
        if (erro) *erro = portao->errorString();
        delete portao;
        return false;
    }
    servidor->bind(portao);
    m_servidor = std::move(servidor);
    m_endereco = endereco;
    m_ping->start(m_limites.pingMs);
    return true;
}

void PainelRede::desliga()
{
    m_ping->stop();
    const QList<QWebSocket*> paginas = m_paginas;
    m_paginas.clear();
    m_calados.clear();
    for (QWebSocket* ws : paginas) {
        ws->disconnect(this);
        ws->abort();
        delete ws;
    }
    m_servidor.reset();
    if (!paginas.isEmpty()) emit paginasMudaram(0);
}

bool PainelRede::ligado() const
{
    return m_servidor != nullptr;
}

quint16 PainelRede::porta() const
{
    if (!m_servidor) return 0;
    const QList<QTcpServer*> s = m_servidor->servers();
    return s.isEmpty() ? 0 : s.first()->serverPort();
}

void PainelRede::publica(const EstadoSalao& e)
{
    m_estado = e;
    QByteArray json = estadoJson(e);
    if (json == m_json) return;
    m_json = std::move(json);
    const QString texto = QString::fromUtf8(m_json);
    for (QWebSocket* ws : std::as_const(m_paginas))
        ws->sendTextMessage(texto);
}

void PainelRede::novaPagina()
{
    while (m_servidor && m_servidor->hasPendingWebSocketConnections()) {
        QWebSocket* ws = m_servidor->nextPendingWebSocketConnection().release();
        if (!ws) break;
        ws->setParent(this);
        ws->setMaxAllowedIncomingFrameSize(1024);
        ws->setMaxAllowedIncomingMessageSize(1024);
        auto mensagens = std::make_shared<int>(0);
        auto conta = [this, ws, mensagens] {
            // A page has nothing to say on the live channel; one that talks too much is closed.
            if (++*mensagens > m_limites.mensagensPorPagina)
                ws->close(QWebSocketProtocol::CloseCodePolicyViolated);
        };
        connect(ws, &QWebSocket::textMessageReceived, this, conta);
        connect(ws, &QWebSocket::binaryMessageReceived, this, conta);
        connect(ws, &QWebSocket::disconnected, this, [this, ws] { paginaSaiu(ws); });
        connect(ws, &QWebSocket::pong, this, [this, ws] { m_calados.remove(ws); });
        m_paginas.append(ws);
        ws->sendTextMessage(QString::fromUtf8(m_json)); // the whole picture at once
    }
    emit paginasMudaram(paginas());
}

void PainelRede::paginaSaiu(QWebSocket* ws)
{
    if (!m_paginas.removeOne(ws)) return;
    m_calados.remove(ws);
    ws->deleteLater();
    emit paginasMudaram(paginas());
}

void PainelRede::pinga()
{
    // A phone that went to sleep or left the hall's network never says goodbye: a page that did
    // not answer the last ping is dropped, so it holds no connection.
    const QSet<QWebSocket*> calados = std::exchange(m_calados, {});
    for (QWebSocket* ws : calados)
        ws->abort();
    for (QWebSocket* ws : std::as_const(m_paginas))
        if (!calados.contains(ws)) {
            m_calados.insert(ws);
            ws->ping();
        }
}

QByteArray PainelRede::chave(const QHostAddress& a)
{
    bool v4 = false;
    const quint32 ip4 = a.toIPv4Address(&v4); // an IPv4-mapped IPv6 address is its IPv4 one
    if (v4) {
        QByteArray k(4, '\0');
        for (int i = 0; i < 4; ++i)
            k[i] = char((ip4 >> (24 - 8 * i)) & 0xFF);
        return k;
    }
    const Q_IPV6ADDR ip6 = a.toIPv6Address();
    // A phone takes new IPv6 addresses in its network at will: the network is the address.
    return QByteArray(reinterpret_cast<const char*>(ip6.c), 8);
}

void PainelRede::solta(const QByteArray& k)
{
    const auto it = m_porEndereco.find(k);
    if (it != m_porEndereco.end() && it->conexoes <= 0 && it->paginas <= 0) m_porEndereco.erase(it);
}

QHostAddress PainelRede::enderecoNaRede()
{
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto f = i.flags();
        if (!(f & QNetworkInterface::IsUp) || !(f & QNetworkInterface::IsRunning) ||
            (f & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry& a : i.addressEntries())
            if (a.ip().protocol() == QAbstractSocket::IPv4Protocol && !a.ip().isLoopback()) return a.ip();
    }
    return QHostAddress(QHostAddress::LocalHost);
}

QString PainelRede::endereco() const
{
    const bool qualquer = m_endereco == QHostAddress(QHostAddress::Any) ||
                          m_endereco == QHostAddress(QHostAddress::AnyIPv4) ||
                          m_endereco == QHostAddress(QHostAddress::AnyIPv6) || m_endereco.isNull();
    const QHostAddress a = qualquer ? enderecoNaRede() : m_endereco;
    return QStringLiteral("http://%1:%2/").arg(a.toString()).arg(porta());
}

} // namespace draw
