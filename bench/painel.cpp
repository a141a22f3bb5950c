// A ball reaching the players' phones: 500 pages connected to the live channel on the loopback
// address, each ball published by the draw and timed until every page has received it. The
// baseline is the same ball reaching a single page, measured in the same process. The pages run
// in this process too, on the same thread as the board, so each figure also counts the time
// every page takes to read its message (phones would do that side by side).
#include "cards/CardTable.h"
#include "draw/EstadoSalao.h"
#include "draw/Opcoes.h"
#include "draw/PainelRede.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QWebSocket>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sys/resource.h>
#include <vector>

namespace
{

constexpr int Bolas = 40;

double p95(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(v.size() * 0.95))];
}

// Until cond holds (or 30 s pass), handling events.
template <class F> bool ate(F cond)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > 30000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Milliseconds from publishing each ball to its arrival at every page, for n pages.
std::vector<double> mede(draw::PainelRede& painel, int n)
{
    std::vector<std::unique_ptr<QWebSocket>> paginas;
    std::vector<int> recebidas(size_t(n), 0);
    std::vector<double> chegadas(size_t(n), 0);
    QElapsedTimer relogio;
    relogio.start();
    for (int i = 0; i < n; ++i) {
        auto ws = std::make_unique<QWebSocket>();
        QObject::connect(ws.get(), &QWebSocket::textMessageReceived, [&, i](const QString&) {
            ++recebidas[size_t(i)];
            chegadas[size_t(i)] = double(relogio.nsecsElapsed()) / 1e6;
        });
        ws->open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ao-vivo").arg(painel.porta())));
        paginas.push_back(std::move(ws));
    }
    // Every page connected and holding the whole picture.
    if (!ate([&] { return std::all_of(recebidas.begin(), recebidas.end(), [](int r) { return r >= 1; }); })) {
        std::fprintf(stderr, "only %d pages connected\n", painel.paginas());
        return {};
    }
    std::vector<double> ms;
    draw::EstadoSalao e;
    e.titulo = QStringLiteral("Bingo beneficente");
    e.emSorteio = true;
    e.padroes = draw::padroesEmJogo(draw::Opcoes{});
    for (int b = 1; b <= Bolas; ++b) {
        e.pedras.push_back((b * 37) % 75 + 1);
        e.ultima = e.pedras.back();
        const int esperadas = b + 1;
        const double t0 = double(relogio.nsecsElapsed()) / 1e6;
        painel.publica(e);
        if (!ate([&] {
                return std::all_of(recebidas.begin(), recebidas.end(), [&](int r) { return r >= esperadas; });
            })) {
            std::fprintf(stderr, "ball %d did not reach every page\n", b);
            return {};
        }
        for (double c : chegadas)
            ms.push_back(c - t0);
    }
    for (auto& ws : paginas)
        ws->close();
    ate([&] { return painel.paginas() == 0; });
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    // 500 pages and their 500 connections on one machine need more than the usual 1024 files.
    rlimit lim{};
    if (getrlimit(RLIMIT_NOFILE, &lim) == 0 && lim.rlim_cur < lim.rlim_max) {
        lim.rlim_cur = lim.rlim_max;
        setrlimit(RLIMIT_NOFILE, &lim);
    }
    QCoreApplication app(argc, argv);
    cards::CardTable tabela;
    tabela.loadBuiltin();
    draw::PainelRede painel(tabela);
    if (!painel.liga(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "the board did not listen\n");
        return 1;
    }
    const std::vector<double> um = mede(painel, 1);
    const std::vector<double> quinhentos = mede(painel, 500);
    if (um.empty() || quinhentos.empty()) return 1;
    const double base = p95(um), alvo = p95(quinhentos);
    std::printf("baseline: ball to 1 phone, ms p95: %.2f\n", base);
    std::printf("ratio 500 phones / 1 phone (p95): %.1f\n", base > 0 ? alvo / base : 0.0);
    std::printf("ball to 500 phones, ms p95: %.2f\n", alvo);
    return 0;
}
