#pragma once

#include "app/Services.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// Scripted stand-ins for the services: every message is recorded (text, caption, icon, kind)
// and answered from a script; the clock is virtual and never waits on the real time.
namespace testing_support
{

struct Message {
    QString text;
    QString caption;
    app::Icon icon = app::Icon::Information;
    bool question = false;
    app::Answer defaultButton = app::Answer::No;
};

// One progress window the program opened, with every update it got.
struct ProgressCall {
    QString caption;
    QString text;
    std::vector<std::pair<int, int>> updates; // done, total
    bool closed = false;
};

class ScriptedDialogs : public app::DialogService
{
public:
    std::vector<Message> messages;
    std::deque<bool> answers; // answers to ask(), in order; when empty: defaultAnswer
    bool defaultAnswer = false;
    std::deque<QString> files; // answers to the file choosers
    QStringList fileProposals; // the folder or file each chooser was opened on
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QFont>> fonts;
    std::function<void(const Message&)> onMessage; // called for each message, before answering
    std::vector<ProgressCall> progresses;
    int cancelAtUpdate = 0; // the n-th progress update (counted over all windows) answers Cancelar
    // Called at each progress update, before the pending events run as in the real window
    // (a click that arrives while the work goes on).
    std::function<void(int done, int total)> onProgress;

    void inform(const QString& text, const QString& caption, app::Icon icon) override;
    bool ask(const QString& text, const QString& caption, app::Answer defaultButton) override;
    QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& folder, const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) override;
    std::unique_ptr<app::Progress> progress(const QString& caption, const QString& text) override;

    QStringList texts() const;
    void clear() { messages.clear(); }
};

class ScriptedSound : public app::SoundService
{
public:
    QStringList played;      // every file passed to play() or playToEnd(), in order
    QStringList playedToEnd; // the ones played synchronously
    bool playing = false;
    void play(const QString& file) override;
    void playToEnd(const QString& file) override;
    bool isPlaying() const override { return playing; }
    void stop() override { playing = false; }
    QStringList spoken; // every text passed to speak(), in order (nothing is said)
    void speak(const QString& text) override { spoken << text; }
    int voicePrepared = 0; // calls of prepareVoice()
    void prepareVoice() override { ++voicePrepared; }
};

// Virtual time: waits advance the clock at once. aguarda() processes pending events once so
// re-entrant handlers still run.
class FakeClock : public app::TimeService
{
public:
    QDateTime current = QDateTime(QDate(2026, 12, 12), QTime(20, 0, 0, 0));
    qint64 ticks = 1000;
    std::vector<int> aguardaCalls;
    std::vector<int> plainWaits;
    bool processEvents = true;
    // Called at the start of each aguarda() with its milliseconds: what the operator does while
    // the program waits (a click delivered in the middle of the wait).
    std::function<void(int)> duranteAguarda;

    QDateTime now() override { return current; }
    qint64 tickMs() override { return ticks; }
    void aguarda(int ms) override;
    void waitWithoutEvents(int ms) override;
    void advance(int ms);
};

// Uniform integers from a script, then from a fixed-seed generator.
class ScriptedRandom : public app::RandomService
{
public:
    std::deque<int> values;
    app::SystemRandom fallback{12345};
    int uniform(int low, int high) override;
    // The seed of a recomputable electronic draw; none by default (the draw takes values above).
    QByteArray seed;
    QByteArray semente() override { return seed; }
};

// Installs scripted services for one test and puts silent ones back afterwards.
struct ServiceScope {
    ScriptedDialogs* dialogs;
    ScriptedSound* sound;
    FakeClock* clock;
    ScriptedRandom* random;
    ServiceScope();
    ~ServiceScope();
};

} // namespace testing_support
