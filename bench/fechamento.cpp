// The closing of a 99 999-card event (1 000 lots, 50 000 cards sold, 30 winners, 100 print runs)
// against the bare read of what it stands on: the validated set and the log of print runs read
// once in the same run. Prints the best of a few runs of each, the time of the PDF and the CSV
// files, the peak memory, and, last, "closing report, 99999 cards, ratio to bare read: X".
#include "fechamento/Fechamento.h"
#include "app/Startup.h"
#include "draw/RegistroSorteio.h"
#include "fechamento/Contas.h"
#include "fechamento/Emissoes.h"
#include "fechamento/TFormFechamento.h"
#include "report/Renderer.h"
#include "session/Session.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace
{

namespace sch = store::schemas;

void evento(const QString& folder)
{
    session::Session session(folder);
    app::Startup(folder, session.cards(), session.settings()).run();
    session.settings().close();
    // 100 runs of 1 000 cards each: the whole set printed once.
    for (int i = 0; i < 100; ++i)
        fechamento::Emissoes::anota(folder,
                                    {QDateTime(QDate(2026, 12, 1), QTime(10, 0)),
                                     QStringLiteral("12 cartelas por folha"), i * 1000 + 1,
                                     std::min(i * 1000 + 1000, 99999), 84, QStringLiteral("salão"), true},
                                    nullptr);
    // 1 000 lots of 50 cards: every other card from 1 on.
    auto v = store::WorkFile::open(QDir(folder).filePath(QLatin1String(sch::Validadas)));
    store::Transaction t(*v);
    for (int lote = 0; lote < 1000; ++lote)
        for (int k = 0; k < 50; ++k)
            v->insert({(lote * 50 + k) * 2 + 1, lote + 1, k + 1, QStringLiteral("01")});
    t.commit();
    fechamento::Contas c;
    c.preco = 500;
    c.premio[1] = 100000;
    c.grava(folder, nullptr);
    // A draw with 30 winners.
    draw::RegistroSorteio r;
    r.abre(folder, QDateTime(QDate(2026, 12, 1), QTime(22, 0)), nullptr);
    r.anota(QStringLiteral(
                "Início do sorteio: manual; rodadas: não; padrões: Linha; cartelas concorrentes: 50000; "
                "SHA-256 das cartelas: 00"),
            QDateTime::currentDateTime(), nullptr);
    for (int b = 1; b <= 40; ++b)
        r.anota(QStringLiteral("Pedra marcada: %1").arg(b, 2, 10, QLatin1Char('0')),
                QDateTime::currentDateTime(), nullptr);
    for (int w = 0; w < 30; ++w)
        r.anota(QStringLiteral("Ganhador: cartela %1, Linha 1, com %2 pedras").arg(w * 3001 + 1).arg(10 + w),
                QDateTime::currentDateTime(), nullptr);
    r.anota(QStringLiteral("Fim do sorteio"), QDateTime::currentDateTime(), nullptr);
    r.fecha();
}

double bare(const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    auto v = store::WorkFile::open(QDir(folder).filePath(QLatin1String(sch::Validadas)));
    qint64 sum = 0;
    v->forEach([&](const store::Record& r) {
        sum += r.value(0).toInt();
        return true;
    });
    std::vector<fechamento::Emissao> rows;
    fechamento::Emissoes::le(folder, &rows, nullptr);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (sum == 0 || rows.empty()) std::fprintf(stderr, "nothing read\n");
    return ms;
}

double ours(const QString& folder)
{
    QElapsedTimer timer;
    timer.start();
    const fechamento::Fechamento f = fechamento::Fechamento::monta(folder);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (f.vendidas != 50000 || f.premios.size() != 30 || f.somaVendedores() != f.vendidas)
        std::fprintf(stderr, "wrong closing: %lld sold, %zu prizes\n", f.vendidas, f.premios.size());
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    evento(dir.path());

    double best = 1e300, baseline = 1e300;
    for (int run = 0; run < 7; ++run) {
        baseline = std::min(baseline, bare(dir.path()));
        best = std::min(best, ours(dir.path()));
    }
    // The whole closing as the operator asks for it: figures, CSV files and the PDF.
    QElapsedTimer timer;
    timer.start();
    const fechamento::Fechamento f = fechamento::Fechamento::monta(dir.path());
    const app::Outcome csv = fechamento::gravaCsv(f, dir.path());
    const double csvMs = timer.nsecsElapsed() / 1e6;
    fechamento::TFormFechamento form;
    form.setFechamento(f, QDateTime::currentDateTime());
    report::Renderer renderer(form);
    QString error;
    const bool pdf = renderer.writePdf(QDir(dir.path()).filePath(QStringLiteral("fechamento.pdf")), &error);
    const double allMs = timer.nsecsElapsed() / 1e6;
    if (!csv.ok || !pdf) std::fprintf(stderr, "files not written: %s\n", qPrintable(error));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("closing figures: %.1f ms; bare read: %.1f ms\n", best, baseline);
    std::printf("figures and CSV files: %.1f ms; with the PDF (%d pages): %.1f ms; peak memory %ld MB\n",
                csvMs, renderer.pages(), allMs, usage.ru_maxrss / 1024);
    std::printf("closing report, 99999 cards, ratio to bare read: %.2f\n", best / baseline);
    return 0;
}
