/*
 * Holds one installed instance of each service in a function-local slot that starts with a
 * screenless default; the accessors hand out references to it, and the install functions replace
 * it, falling back to the default on null. The defaults answer No, cancel every chooser, stay
 * silent and never cancel progress.
 */
#include "app/Services.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>
#include <memory>

namespace app
{

namespace
{

// Every question answers No whatever the default button, and every chooser reports a cancel (an
// empty string or no value).
class NullDialogs : public DialogService
{
public:
    void inform(const QString&, const QString&, Icon) override {}
    bool ask(const QString&, const QString&, Answer) override { return false; }
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&, const QString&) override { return std::nullopt; }
};

class NullSound : public SoundService
{
public:
    void play(const QString&) override {}
    void playToEnd(const QString&) override {}
    bool isPlaying() const override { return false; }
    void stop() override {}
    void speak(const QString&) override {}
};

class SilentProgress : public Progress
{
public:
    bool update(int, int) override { return true; }
};

// Each slot is created on first use, so a service can be read before anything is installed.
std::unique_ptr<DialogService>& dialogSlot()
{
    static std::unique_ptr<DialogService> s = std::make_unique<NullDialogs>();
    return s;
}
std::unique_ptr<SoundService>& soundSlot()
{
    static std::unique_ptr<SoundService> s = std::make_unique<NullSound>();
    return s;
}
std::unique_ptr<TimeService>& clockSlot()
{
    static std::unique_ptr<TimeService> s = std::make_unique<SystemClock>();
    return s;
}
std::unique_ptr<RandomService>& randomSlot()
{
    static std::unique_ptr<RandomService> s = std::make_unique<SystemRandom>();
    return s;
}

QElapsedTimer& monotonic()
{
    // Started on first use: tickMs counts from the first tick read, not from program start.
    static QElapsedTimer t = [] {
        QElapsedTimer e;
        e.start();
        return e;
    }();
    return t;
}

} // namespace

DialogService& dialogs()
{
    return *dialogSlot();
}
SoundService& sound()
{
    return *soundSlot();
}
TimeService& clock()
{
    return *clockSlot();
}
RandomService& random()
{
    return *randomSlot();
}

void installDialogs(DialogService* s)
{
    // A null argument puts the default back; reset deletes the service installed before.
    dialogSlot().reset(s ? s : new NullDialogs);
}
void installSound(SoundService* s)
{
    soundSlot().reset(s ? s : new NullSound);
}
void installClock(TimeService* s)
{
    clockSlot().reset(s ? s : new SystemClock);
}
void installRandom(RandomService* s)
{
    randomSlot().reset(s ? s : new SystemRandom);
}

void Aguarda(int ms)
{
    clock().aguarda(ms);
}

QDateTime SystemClock::now()
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::tickMs()
{
    return monotonic().elapsed();
}

void SystemClock::aguarda(int ms)
{
    // Events keep flowing (clicks, timers, repaints) until the time is up; the loop waits for
    // events instead of spinning.
    const qint64 end = tickMs() + ms;
    // Without an application object there is no event loop to run, so the thread just sleeps; a
    // negative ms sleeps zero.
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(std::max(0, ms)));
        return;
    }
    // A fresh loop each round, quit by a timer for the time still left; the while re-checks the
    // tick, so a timer that fires early only starts another round. A zero or negative ms never
    // enters the loop.
    while (tickMs() < end) {
        QEventLoop loop;
        QTimer::singleShot(int(end - tickMs()), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

void SystemClock::waitWithoutEvents(int ms)
{
    if (ms > 0) QThread::msleep(ulong(ms));
}

// The seed mixes the system's entropy source with the clock, so two starts never draw alike.
QByteArray RandomService::semente()
{
    QByteArray s(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(s.data()), 8);
    return s;
}

SystemRandom::SystemRandom()
    : m_state(QRandomGenerator::system()->generate64() ^ quint64(QDateTime::currentMSecsSinceEpoch()))
{
}

SystemRandom::SystemRandom(quint64 seed) : m_state(seed) {}

int SystemRandom::uniform(int low, int high)
{
    // An empty or reversed range gives low: uniform(5, 3) returns 5.
    if (high <= low) return low;
    const quint64 n = quint64(high - low) + 1;
    // limit is the largest multiple of n not above UINT64_MAX; draws at or above it are redrawn,
    // so every remainder mod n is equally likely. For n = 75 (1 to 75) fewer than one draw in
    // 10^17 is redrawn.
    const quint64 limit = UINT64_MAX - UINT64_MAX % n;
    quint64 z;
    do { // splitmix64
        z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
    } while (z >= limit);
    return low + int(z % n);
}

std::unique_ptr<Progress> DialogService::progress(const QString&, const QString&)
{
    return std::make_unique<SilentProgress>();
}

} // namespace app
