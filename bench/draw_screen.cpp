// Drives the real draw screen with 99 999 competing cards (the built-in set plus a generated
// complement file) and every pattern in play, and measures the time from asking for a ball to
// the board, the last-ball display, the draw order and the counts showing it, for balls 25 to 40.
// The draw writes as it goes: the ball's line into its record (synced) and the ball into
// "Pedras.cds" before it is shown, and after each pass the winners list, the near-full table and
// the result list; the whole turn of a ball is printed too, and at the end the rows those files
// hold and the time of the last write of the partial results when the draw ends. The baseline,
// measured in the same process, is a bare repaint of the board after one ball changes its look.
//
// Disk syncs are counted here: this program's own fsync and fdatasync stand in front of the C
// library's for every library of the process (SQLite's included), count each call, and on every
// other ball from the 25th on wait 10 ms first, as a hall laptop's hard disk takes to sync. It
// prints the syncs of each ball (median over the 40), those before the ball shows, and the time
// from asking for a ball to the screen with those slow syncs. The end of the draw, which writes
// the partial results, is compared with a bare insert of the same rows (SQLite's own interface,
// one prepared statement, one transaction, a new file; the median of three runs just before it).
//
//   bench_draw_screen [--tamanho LxA] [--retrato PREFIXO]
//
// With --retrato the screen is saved mid-draw as PREFIXO-tela.png (and the winners window and
// the card check as PREFIXO-venc.png, PREFIXO-conf.png); run it under a virtual display
// (xvfb-run) to see what a projector would show.
#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "cards/CardTable.h"
#include "draw/Sorteio.h"
#include "draw/TiposPer.h"
#include "draw/ui/PainelPedras.h"
#include "draw/ui/PanelSorteio.h"
#include "draw/ui/TFormConf.h"
#include "draw/ui/TFormVenc.h"
#include "session/Session.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <dlfcn.h>
#include <random>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{

std::atomic<long> syncs{0};
std::atomic<bool> syncsLentos{false}; // each sync waits 10 ms, as a hall laptop's disk

int contaSync(bool soDados, int fd)
{
    using Real = int (*)(int);
    static const Real fsyncReal = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    static const Real fdatasyncReal = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fdatasync"));
    ++syncs;
    if (syncsLentos) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return (soDados ? fdatasyncReal : fsyncReal)(fd);
}

} // namespace

extern "C" int fsync(int fd)
{
    return contaSync(false, fd);
}

extern "C" int fdatasync(int fd)
{
    return contaSync(true, fd);
}

namespace
{

// A bare insert of the partial results into a new file: the floor for the end of the draw.
double insercaoCrua(const QString& path, const std::vector<draw::LinhaPar>& rows)
{
    QFile::remove(path);
    QElapsedTimer t;
    t.start();
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(
        db,
        "CREATE TABLE registros (Tipo TEXT, cartela TEXT, Lote INTEGER, Lan INTEGER, pedras INTEGER, "
        "Acertos INTEGER, Falta TEXT, decres INTEGER)",
        nullptr, nullptr, nullptr);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO registros VALUES (?,?,?,?,?,?,?,?)", -1, &st, nullptr);
    for (const draw::LinhaPar& l : rows) {
        const QByteArray tipo = l.tipo.toUtf8(), cartela = l.cartela.toUtf8(), falta = l.falta.toUtf8();
        sqlite3_bind_text(st, 1, tipo.constData(), int(tipo.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, cartela.constData(), int(cartela.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 3, l.lote);
        sqlite3_bind_int(st, 4, l.lan);
        sqlite3_bind_int(st, 5, l.pedras);
        sqlite3_bind_int(st, 6, l.acertos);
        sqlite3_bind_text(st, 7, falta.constData(), int(falta.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 8, l.decres);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const double ms = t.nsecsElapsed() / 1e6;
    QFile::remove(path);
    return ms;
}

class YesDialogs : public app::DialogService
{
public:
    void inform(const QString& text, const QString&, app::Icon) override
    {
        std::fprintf(stderr, "mensagem: %s\n", qPrintable(text));
    }
    bool ask(const QString&, const QString& caption, app::Answer) override
    {
        // Confirm the competing cards; never take up an earlier draw.
        return caption != QLatin1String("Inserção das pedras do último sorteio");
    }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&, const QString&) override { return std::nullopt; }
};

// Pauses and picture waits take no real time here: events are processed once and time moves on.
class NoWaitClock : public app::SystemClock
{
public:
    void aguarda(int) override { QCoreApplication::processEvents(); }
    void waitWithoutEvents(int) override {}
};

// Draws the balls of a fixed list: the rank of the next ball among those not drawn yet.
class FixedBalls : public app::RandomService
{
public:
    FixedBalls(const draw::Sorteio& s, std::vector<int> balls) : m_s(s), m_balls(std::move(balls)) {}
    int uniform(int low, int high) override
    {
        while (m_next < m_balls.size()) {
            const int b = m_balls[m_next++];
            if (m_s.pedraSorteada(b)) continue;
            int r = 0;
            for (int x = 1; x <= b; ++x)
                if (!m_s.pedraSorteada(x)) ++r;
            return std::clamp(r, low, high);
        }
        return low;
    }

private:
    const draw::Sorteio& m_s;
    std::vector<int> m_balls;
    std::size_t m_next = 0;
};

QByteArray randomCard(std::mt19937& rng)
{
    QByteArray rec;
    for (int c = 0; c < 5; ++c) {
        std::vector<int> col(15);
        for (int i = 0; i < 15; ++i)
            col[size_t(i)] = c * 15 + i + 1;
        std::shuffle(col.begin(), col.end(), rng);
        for (int i = 0; i < (c == 2 ? 4 : 5); ++i)
            rec += QByteArray::number(col[size_t(i)] + 100).mid(1);
    }
    return rec;
}

bool prepareFolder(const QString& folder, draw::TiposPer& pattern)
{
    std::mt19937 rng(20261213);
    {
        auto compl91 =
            store::WorkFile::create(folder + "/" + store::schemas::Compl91, store::schemas::complemento());
        if (!compl91) return false;
        store::Transaction t(*compl91);
        for (int n = 9000; n <= 99999; ++n)
            compl91->insert({n, QString::fromLatin1(randomCard(rng))});
        if (!t.commit()) return false;
    }
    {
        auto vali =
            store::WorkFile::create(folder + "/" + store::schemas::Validadas, store::schemas::validadas());
        if (!vali) return false;
        store::Transaction t(*vali);
        store::Record r(int(store::schemas::validadas().size()));
        for (int n = 1; n <= 99999; ++n) {
            r[0] = n;
            vali->insert(r);
        }
        if (!t.commit()) return false;
    }
    pattern.open(folder);
    std::array<bool, 24> corners{};
    corners[0] = corners[4] = corners[19] = corners[23] = true;
    pattern.grava(QStringLiteral("Quatro cantos"), corners);
    return true;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

template <class T> T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QLatin1String(name));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QSize size(1316, 661);
    QString retrato;
    const QStringList args = application.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--tamanho")) {
            const QStringList wh = args[i + 1].split(u'x');
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        }
        if (args[i] == QLatin1String("--retrato")) retrato = args[i + 1];
    }

    QTemporaryDir dir;
    session::Session session(dir.path());
    QElapsedTimer prep;
    prep.start();
    if (!prepareFolder(dir.path(), session.customPattern())) {
        std::fprintf(stderr, "could not prepare the program folder\n");
        return 1;
    }
    session.cards().fill(dir.path());
    std::printf("cards in the table: %d (prepared in %lld ms)\n", session.cards().existingCount(),
                prep.elapsed());

    // The same 40 balls every run.
    std::vector<int> balls(75);
    for (int i = 0; i < 75; ++i)
        balls[size_t(i)] = i + 1;
    std::shuffle(balls.begin(), balls.end(), std::mt19937(7));
    balls.resize(40);

    draw::Sorteio& engine = session.draw();
    app::installDialogs(new YesDialogs);
    app::installClock(new NoWaitClock);
    app::installRandom(new FixedBalls(engine, balls));

    draw::ui::PanelSorteio panel(session);
    panel.resize(size);
    panel.show();
    if (!panel.abre()) return 1;
    QApplication::processEvents();
    std::printf("competing cards: %zu\n", engine.concorrentes().size());

    if (!retrato.isEmpty()) {
        child<QCheckBox>(&panel, "CBHabilita")->click();
        QApplication::processEvents();
        panel.grab().save(retrato + QStringLiteral("-inicio.png"));
        child<QCheckBox>(&panel, "CBHabilita")->click();
    }
    child<QPushButton>(&panel, "ButtonEletronico")->click();
    if (!retrato.isEmpty()) {
        QApplication::processEvents();
        panel.grab().save(retrato + QStringLiteral("-eletronico.png"));
    }
    // Every pattern in play and kept in play after its first win.
    child<QCheckBox>(&panel, "CBSorteado")->click();
    for (const char* cb : {"CBTe", "CBCruz", "CBXis", "CBJanelao", "CBJanelinha", "CBAranha", "CBDia",
                           "CBBin", "CBPorta", "CBEle", "CBU", "CBCantos", "CBDuasLCD", "CBPer", "CBPedras"})
        child<QCheckBox>(&panel, cb)->click();
    child<QLineEdit>(&panel, "EditPedras")->setText(QStringLiteral("20"));
    child<QCheckBox>(&panel, "CBLinha")->click();
    child<QRadioButton>(&panel, "RBQL")->click();
    child<QPushButton>(&panel, "ButtonSaiLin")->click();
    child<QCheckBox>(&panel, "CBColuna")->click();
    child<QRadioButton>(&panel, "RBQC")->click();
    child<QPushButton>(&panel, "ButtonSaiCol")->click();
    child<QCheckBox>(&panel, "CBArmadas")->click();
    child<QCheckBox>(&panel, "CheckCV")->setChecked(false); // the winners window would cover the screen
    child<QRadioButton>(&panel, "RBPedraaPedra")->click();
    QApplication::processEvents();

    QElapsedTimer clock;
    qint64 shownAt = 0;
    long syncsAoMostrar = 0;
    QObject::connect(&panel, &draw::ui::PanelSorteio::pedraApresentada, [&] {
        shownAt = clock.nsecsElapsed();
        syncsAoMostrar = syncs;
    });
    std::vector<double> toScreen, passes, turns, toScreenLento, syncsPorPedra, syncsAntes;
    auto* alea = child<QPushButton>(&panel, "ButtonAlea");
    for (int i = 1; i <= 40; ++i) {
        QApplication::processEvents();
        const bool lento = i >= 25 && i % 2 == 0;
        syncsLentos = lento;
        const long antes = syncs;
        clock.start();
        shownAt = 0;
        panel.ButtonAleaClick();
        const qint64 end = clock.nsecsElapsed();
        syncsLentos = false;
        syncsPorPedra.push_back(double(syncs - antes));
        syncsAntes.push_back(double(syncsAoMostrar - antes));
        if (lento) {
            toScreenLento.push_back(shownAt / 1e6);
        } else if (i >= 25) {
            toScreen.push_back(shownAt / 1e6);
            passes.push_back((end - shownAt) / 1e6);
            turns.push_back(end / 1e6);
        }
        if (!alea->isEnabled() && engine.qtdSorteadas() < 75) alea->setEnabled(true);
    }
    std::printf("syncs per ball: %.1f\n", median(syncsPorPedra));
    std::printf("syncs before the ball shows: %.1f\n", median(syncsAntes));
    std::printf("ball to screen with 10 ms syncs, ms median: %.2f\n", median(toScreenLento));
    std::printf("balls drawn: %d, winners: %zu, memo lines: %d\n", engine.qtdSorteadas(),
                engine.ganhadores().size(), engine.linhasMemo());
    std::printf("pass, results and their writes after the ball is shown, ms median: %.2f\n", median(passes));
    std::printf("whole turn of a ball (shown, pass, writes), ms median: %.2f\n", median(turns));
    auto rowsOnDisk = [&](const char* name) {
        auto f = store::WorkFile::open(dir.filePath(QLatin1String(name)));
        return f ? f->count() : -1;
    };
    std::printf("on disk after the last ball: %s %lld rows, %s %lld rows, %s %lld rows\n",
                store::schemas::Pedras, rowsOnDisk(store::schemas::Pedras), store::schemas::Ganhadoras,
                rowsOnDisk(store::schemas::Ganhadoras), store::schemas::Sorteadas,
                rowsOnDisk(store::schemas::Sorteadas));

    // Baseline: one ball's look changed and the board repainted, nothing else.
    draw::ui::PainelPedras* board = panel.board();
    std::vector<double> bare;
    for (int i = 0; i < 16; ++i) {
        QApplication::processEvents();
        const int b = 75 - i;
        const draw::AparenciaCelula before = board->pedra(b)->look();
        clock.start();
        board->setLook(b, before == draw::AparenciaCelula::Ultima ? draw::AparenciaCelula::Sorteada
                                                                  : draw::AparenciaCelula::Ultima);
        board->repaint();
        bare.push_back(clock.nsecsElapsed() / 1e6);
        board->setLook(b, before);
    }
    board->repaint();

    if (!retrato.isEmpty()) {
        child<QCheckBox>(&panel, "CheckCV")->setChecked(true);
        QApplication::processEvents();
        panel.grab().save(retrato + QStringLiteral("-tela.png"));
        panel.formVenc()->apresenta();
        panel.formVenc()->vaiPara(int(panel.formVenc()->linhas().size()) - 1);
        QApplication::processEvents();
        panel.formVenc()->grab().save(retrato + QStringLiteral("-venc.png"));
        panel.formConf()->abre();
        auto* edit = child<QLineEdit>(panel.formConf(), "EditConf");
        edit->setText(QStringLiteral("42"));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(edit, &enter);
        QApplication::processEvents();
        panel.formConf()->grab().save(retrato + QStringLiteral("-conf.png"));
    }

    // The end of the draw writes the partial results, the one table left for it.
    const qint64 parcial = engine.parcialPendente();
    // Both writes start with nothing of the draw's waiting to go out to the disk.
    // The bare insert, the median of three runs (a disk's time varies from one write to the next).
    const std::vector<draw::LinhaPar> linhasPar = engine.tabelaPar();
    std::vector<double> cruas;
    for (int i = 0; i < 3; ++i) {
        ::sync();
        cruas.push_back(insercaoCrua(dir.filePath(QStringLiteral("crua.cds")), linhasPar));
    }
    const double crua = median(cruas);
    ::sync();
    bool busyShot = false;
    if (!retrato.isEmpty()) {
        auto* bar = child<QProgressBar>(&panel, "BarraGravando");
        QObject::connect(bar, &QProgressBar::valueChanged, [&](int v) {
            if (busyShot || v < bar->maximum() / 2) return;
            busyShot = true;
            panel.grab().save(retrato + QStringLiteral("-gravando.png"));
        });
    }
    clock.start();
    panel.ButtonFimClick(); // "Encerra mesmo o sorteio?" answered Yes
    const double fim = clock.nsecsElapsed() / 1e6;
    std::printf("end of the draw with %s (%lld rows), ms: %.1f\n", store::schemas::Parcial, parcial, fim);
    std::printf("bare insert of the same rows, ms: %.1f\n", crua);
    std::printf("end of draw, ratio to bare insert: %.2f\n", crua > 0 ? fim / crua : 0.0);
    // The messages of the end's writes went to standard error through the screen's message boxes.

    const double m = median(toScreen), base = median(bare);
    std::printf("bare board repaint, ms median: %.3f\n", base);
    std::printf("ratio ball to screen / bare board repaint: %.2f\n", base > 0 ? m / base : 0.0);
    std::printf("ball to screen, ms median: %.2f\n", m);
    return 0;
}
