// A ball reaching a stadium of phones. The relay (scripts/relay.sh: nginx with its nchan module,
// on the project's configuration) with 10 000 live pages, and the program's own board with 1 000,
// each fed 40 balls; a ball is timed from its publication to its arrival at every page. The pages
// are held by an epoll client in this process (bare sockets doing the WebSocket handshake), spread
// over loopback source addresses (127.0.x.y) as phones are over a hall's network, so that the
// board's per-address limits let them in. The baseline is a ball reaching a single page of the
// relay, measured in the same run. Loopback only; every wait is bounded.
#include "cards/CardTable.h"
#include "draw/EstadoSalao.h"
#include "draw/Opcoes.h"
#include "draw/PainelRede.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <string>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int Bolas = 40;
constexpr const char* Segredo = "segredo-da-medida";

double agoraMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double p95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(double(v.size()) * 0.95))];
}

// The state with the first b balls of a fixed order.
QByteArray estadoCom(int b)
{
    draw::EstadoSalao e;
    e.titulo = QStringLiteral("Bingo beneficente do estádio");
    e.emSorteio = true;
    e.padroes = draw::padroesEmJogo(draw::Opcoes{});
    for (int i = 1; i <= b; ++i)
        e.pedras.push_back((i * 37) % 75 + 1);
    e.ultima = e.pedras.empty() ? 0 : e.pedras.back();
    return draw::estadoJson(e);
}

// One live page held by the client.
struct Pagina {
    int fd = -1;
    bool enviado = false; // the handshake went out
    bool aberta = false;  // the server answered 101
    std::string buf;
    int sorteadas = -1; // balls in the newest state received
    double chegada = 0; // when the awaited state arrived
};

class Cliente
{
public:
    Cliente() : m_ep(epoll_create1(0)) {}
    ~Cliente()
    {
        fecha();
        ::close(m_ep);
    }

    // Opens n pages on 127.0.0.1:porta, porEndereco from each source address, in groups that
    // the server can take; true when every page is open and holds a first state.
    bool abre(quint16 porta, int n, int porEndereco, int grupo)
    {
        m_paginas.resize(size_t(n));
        for (int i = 0; i < n; i += grupo) {
            for (int k = i; k < std::min(n, i + grupo); ++k)
                if (!conecta(m_paginas[size_t(k)], porta, k / porEndereco)) return false;
            const int ate = std::min(n, i + grupo);
            if (!espera(
                    [&] {
                        for (int k = i; k < ate; ++k)
                            if (m_paginas[size_t(k)].sorteadas < 0) return false;
                        return true;
                    },
                    30000)) {
                int abertas = 0;
                for (const Pagina& p : m_paginas)
                    abertas += p.sorteadas >= 0 ? 1 : 0;
                std::fprintf(stderr, "only %d of %d pages opened\n", abertas, n);
                return false;
            }
        }
        return true;
    }

    // Publishes each ball with publica(b) and collects, per ball and page, the milliseconds to
    // its arrival.
    std::vector<double> mede(const std::function<void(int)>& publica)
    {
        std::vector<double> ms;
        for (int b = 1; b <= Bolas; ++b) {
            const double t0 = agoraMs();
            publica(b);
            if (!espera(
                    [&] {
                        return std::all_of(m_paginas.begin(), m_paginas.end(),
                                           [&](const Pagina& p) { return p.sorteadas >= b; });
                    },
                    30000)) {
                std::fprintf(stderr, "ball %d did not reach every page\n", b);
                return {};
            }
            for (const Pagina& p : m_paginas)
                ms.push_back(p.chegada - t0);
        }
        return ms;
    }

    // A socket this client only drains and closes (a publisher's POST).
    void vigia(int fd)
    {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = (uint64_t(1) << 32) | uint32_t(fd);
        epoll_ctl(m_ep, EPOLL_CTL_ADD, fd, &ev);
    }

    void fecha()
    {
        for (Pagina& p : m_paginas)
            if (p.fd >= 0) ::close(p.fd);
        m_paginas.clear();
    }

private:
    bool conecta(Pagina& p, quint16 porta, int endereco)
    {
        p.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        if (p.fd < 0) {
            std::perror("socket");
            return false;
        }
        sockaddr_in origem{};
        origem.sin_family = AF_INET;
        origem.sin_addr.s_addr = htonl(0x7F000000u + 0x0100u + uint32_t(endereco)); // 127.0.1.0 onwards
        if (::bind(p.fd, reinterpret_cast<sockaddr*>(&origem), sizeof origem) != 0) {
            std::perror("bind");
            return false;
        }
        sockaddr_in destino{};
        destino.sin_family = AF_INET;
        destino.sin_port = htons(porta);
        destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(p.fd, reinterpret_cast<sockaddr*>(&destino), sizeof destino) != 0 &&
            errno != EINPROGRESS) {
            std::perror("connect");
            return false;
        }
        epoll_event ev{};
        ev.events = EPOLLIN | EPOLLOUT;
        ev.data.u64 = uint64_t(&p - m_paginas.data());
        return epoll_ctl(m_ep, EPOLL_CTL_ADD, p.fd, &ev) == 0;
    }

    template <class F> bool espera(F pronto, int prazoMs)
    {
        const double fim = agoraMs() + prazoMs;
        while (!pronto()) {
            if (agoraMs() > fim) return false;
            roda(5);
        }
        return true;
    }

    void roda(int ms)
    {
        epoll_event evs[512];
        const int n = epoll_wait(m_ep, evs, 512, ms);
        const double t = agoraMs();
        for (int i = 0; i < n; ++i) {
            if (evs[i].data.u64 >> 32) { // a publisher's answer: read and let go
                const int fd = int(uint32_t(evs[i].data.u64));
                char lixo[4096];
                const ssize_t r = ::read(fd, lixo, sizeof lixo);
                if (r <= 0) ::close(fd);
                continue;
            }
            Pagina& p = m_paginas[size_t(evs[i].data.u64)];
            if ((evs[i].events & EPOLLOUT) && !p.enviado) {
                static const char pedido[] =
                    "GET /ao-vivo HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                    "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                    "Sec-WebSocket-Version: 13\r\n\r\n";
                if (::write(p.fd, pedido, sizeof pedido - 1) == ssize_t(sizeof pedido - 1)) p.enviado = true;
                epoll_event ev{};
                ev.events = EPOLLIN;
                ev.data.u64 = evs[i].data.u64;
                epoll_ctl(m_ep, EPOLL_CTL_MOD, p.fd, &ev);
            }
            if (evs[i].events & (EPOLLIN | EPOLLHUP | EPOLLERR)) le(p, t);
        }
    }

    void le(Pagina& p, double t)
    {
        char bloco[65536];
        for (;;) {
            const ssize_t r = ::read(p.fd, bloco, sizeof bloco);
            if (r <= 0) break;
            p.buf.append(bloco, size_t(r));
        }
        if (!p.aberta) {
            const size_t fim = p.buf.find("\r\n\r\n");
            if (fim == std::string::npos) return;
            if (p.buf.compare(0, 12, "HTTP/1.1 101") != 0) {
                std::fprintf(stderr, "page refused: %.40s\n", p.buf.c_str());
                p.buf.clear();
                return;
            }
            p.aberta = true;
            p.buf.erase(0, fim + 4);
        }
        // The server's frames: unmasked, a text frame per state, pings answered.
        size_t pos = 0;
        while (p.buf.size() - pos >= 2) {
            const auto b0 = uint8_t(p.buf[pos]), b1 = uint8_t(p.buf[pos + 1]);
            uint64_t tam = b1 & 0x7F;
            size_t cab = 2;
            if (tam == 126) {
                if (p.buf.size() - pos < 4) break;
                tam = (uint64_t(uint8_t(p.buf[pos + 2])) << 8) | uint8_t(p.buf[pos + 3]);
                cab = 4;
            } else if (tam == 127) {
                if (p.buf.size() - pos < 10) break;
                tam = 0;
                for (int k = 0; k < 8; ++k)
                    tam = (tam << 8) | uint8_t(p.buf[pos + 2 + size_t(k)]);
                cab = 10;
            }
            if (p.buf.size() - pos < cab + tam) break;
            const int op = b0 & 0x0F;
            const char* dados = p.buf.data() + pos + cab;
            if (op == 1) {
                static const char chave[] = "\"sorteadas\":";
                const char* s = static_cast<const char*>(memmem(dados, tam, chave, sizeof chave - 1));
                if (s) {
                    const int n = std::atoi(s + sizeof chave - 1);
                    if (n > p.sorteadas) {
                        p.sorteadas = n;
                        p.chegada = t;
                    }
                }
            } else if (op == 9 && tam <= 125) { // a ping: its pong, masked as a client's frames are
                std::string pong{char(0x8A), char(0x80 | tam), 0, 0, 0, 0};
                pong.append(dados, tam);
                ssize_t escrito = ::write(p.fd, pong.data(), pong.size());
                (void)escrito;
            }
            pos += cab + tam;
        }
        p.buf.erase(0, pos);
    }

    int m_ep;
    std::vector<Pagina> m_paginas;
};

// A POST of a state to the relay's publisher, not waiting for its answer (the client drains it).
bool postaNoRelay(Cliente& cliente, quint16 porta, const QByteArray& json)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in destino{};
    destino.sin_family = AF_INET;
    destino.sin_port = htons(porta);
    destino.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::connect(fd, reinterpret_cast<sockaddr*>(&destino), sizeof destino) != 0) return false;
    const int um = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &um, sizeof um);
    const QByteArray pedido =
        "POST /painel/publica HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
        "X-Segredo: " +
        QByteArray(Segredo) + "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(json.size()) +
        "\r\n\r\n" + json;
    if (::write(fd, pedido.constData(), size_t(pedido.size())) != pedido.size()) {
        ::close(fd);
        return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    cliente.vigia(fd);
    return true;
}

// The relay as scripts/relay.sh starts it, stopped at the end.
class Relay
{
public:
    bool inicia(quint16 porta)
    {
        m_proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_proc.start(QStringLiteral("bash"), {QStringLiteral(TOMBOLARIA_SOURCE_DIR "/scripts/relay.sh"),
                                              "--porta", QString::number(porta), "--segredo", Segredo,
                                              "--endereco", "127.0.0.1", "--pasta", m_pasta.path()});
        const double fim = agoraMs() + 20000;
        while (agoraMs() < fim) {
            if (m_proc.state() == QProcess::NotRunning) return false;
            if (QFile::exists(m_pasta.filePath("nginx.pid"))) {
                QThread::msleep(300);
                return true;
            }
            m_proc.waitForFinished(100);
        }
        return false;
    }
    ~Relay()
    {
        m_proc.terminate();
        if (!m_proc.waitForFinished(10000)) {
            QFile pid(m_pasta.filePath("nginx.pid"));
            if (pid.open(QIODevice::ReadOnly)) ::kill(pid_t(pid.readAll().trimmed().toInt()), SIGTERM);
            m_proc.kill();
            m_proc.waitForFinished(5000);
        }
    }

private:
    QTemporaryDir m_pasta;
    QProcess m_proc;
};

quint16 portaLivre()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    ::close(fd);
    return ntohs(a.sin_port);
}

// Ball latencies through the relay to n pages.
std::vector<double> viaRelay(quint16 porta, int n)
{
    Cliente cliente;
    if (!postaNoRelay(cliente, porta, estadoCom(0))) return {};
    if (!cliente.abre(porta, n, 100, 1000)) return {};
    return cliente.mede([&](int b) { postaNoRelay(cliente, porta, estadoCom(b)); });
}

} // namespace

int main(int argc, char** argv)
{
    // 10 000 pages here, each one socket: as many files as the system lets this process have.
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
        lim.rlim_cur = lim.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lim);
    }
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    const int phonesRelay = 10000, phonesOwn = 1000;
    if (lim.rlim_cur < rlim_t(phonesRelay + 200)) {
        std::fprintf(stderr, "this process may open only %llu files; %d pages need more\n",
                     static_cast<unsigned long long>(lim.rlim_cur), phonesRelay);
        return 1;
    }

    std::vector<double> base, relay;
    {
        Relay nginx;
        const quint16 porta = portaLivre();
        if (!nginx.inicia(porta)) {
            std::fprintf(stderr,
                         "the relay did not start (scripts/relay.sh; nginx-light and libnginx-mod-nchan)\n");
            return 1;
        }
        base = viaRelay(porta, 1);
        relay = viaRelay(porta, phonesRelay);
    }
    if (base.empty() || relay.empty()) return 1;

    // The program's own board, in a thread of its own as in the program; pages from 125 addresses
    // (8 each, its per-address limit), opened a few hundred at a time.
    cards::CardTable tabela;
    tabela.loadBuiltin();
    QThread servidor;
    servidor.start();
    QObject contexto;
    contexto.moveToThread(&servidor);
    draw::PainelRede* painel = nullptr;
    QMetaObject::invokeMethod(
        &contexto,
        [&] {
            painel = new draw::PainelRede(tabela);
            painel->liga(QHostAddress::LocalHost, 0);
        },
        Qt::BlockingQueuedConnection);
    std::vector<double> proprio;
    {
        Cliente cliente;
        if (cliente.abre(painel->porta(), phonesOwn, draw::PainelRede::Limites{}.paginasPorEndereco, 200)) {
            proprio = cliente.mede([&](int b) {
                QMetaObject::invokeMethod(&contexto, [painel, b] {
                    draw::EstadoSalao e;
                    e.titulo = QStringLiteral("Bingo beneficente do estádio");
                    e.emSorteio = true;
                    e.padroes = draw::padroesEmJogo(draw::Opcoes{});
                    for (int i = 1; i <= b; ++i)
                        e.pedras.push_back((i * 37) % 75 + 1);
                    e.ultima = e.pedras.back();
                    painel->publica(e);
                });
            });
        }
    }
    QMetaObject::invokeMethod(
        &contexto, [&] { delete painel; }, Qt::BlockingQueuedConnection);
    servidor.quit();
    servidor.wait();
    if (proprio.empty()) return 1;

    std::printf("baseline: ball to 1 phone via relay, ms p95: %.2f\n", p95(base));
    std::printf("ratio 10000 phones / 1 phone via relay (p95): %.1f\n",
                p95(base) > 0 ? p95(relay) / p95(base) : 0.0);
    std::printf("ball to %d phones via relay, ms p95: %.1f\n", phonesRelay, p95(relay));
    std::printf("ball to %d phones, own server, ms p95: %.1f\n", phonesOwn, p95(proprio));
    return 0;
}
