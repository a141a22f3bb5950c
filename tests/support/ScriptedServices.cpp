/*
 * Implements the scripted dialog, sound, clock and random services and the scope that installs
 * them. Each dialog call appends to a record the test inspects and takes its answer from the front
 * of a queue, falling back to a fixed default when the queue is empty. Progress windows write
 * their updates into the dialogs' progresses list by index. ServiceScope installs all four
 * services on construction and installs null for each on destruction.
 */
#include "support/ScriptedServices.h"

#include <QCoreApplication>

namespace testing_support
{

void ScriptedDialogs::inform(const QString& text, const QString& caption, app::Icon icon)
{
    // Informations are stored as non-questions with the default button set to No.
    messages.push_back(Message{text, caption, icon, false, app::Answer::No});
    if (onMessage) onMessage(messages.back());
}

bool ScriptedDialogs::ask(const QString& text, const QString& caption, app::Answer defaultButton)
{
    messages.push_back(Message{text, caption, app::Icon::Question, true, defaultButton});
    // onMessage runs before the answer is taken, so it can queue an answer for this very question.
    if (onMessage) onMessage(messages.back());
    if (answers.empty()) return defaultAnswer;
    const bool a = answers.front();
    answers.pop_front();
    return a;
}

QString ScriptedDialogs::chooseOpenFile(const QString&, const QString& folder, const QString&)
{
    // The folder is recorded even when no file is scripted; then an empty name is returned.
    fileProposals << folder;
    if (files.empty()) return {};
    QString f = files.front();
    files.pop_front();
    return f;
}

QString ScriptedDialogs::chooseSaveFile(const QString& c, const QString& d, const QString& f)
{
    // Save choosers share the open chooser's queue and fileProposals.
    return chooseOpenFile(c, d, f);
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor&, const QString&)
{
    // An empty queue gives nullopt, and a queued nullopt reads back the same way.
    if (colors.empty()) return std::nullopt;
    auto c = colors.front();
    colors.pop_front();
    return c;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont&, const QString&)
{
    if (fonts.empty()) return std::nullopt;
    auto f = fonts.front();
    fonts.pop_front();
    return f;
}

namespace
{
class ScriptedProgress : public app::Progress
{
public:
    ScriptedProgress(ScriptedDialogs& d, std::size_t index) : m_d(d), m_index(index) {}
    // The entry is found by index, not kept by reference, because later progress() calls can grow
    // the vector and move its elements.
    ~ScriptedProgress() override { m_d.progresses[m_index].closed = true; }
    bool update(int done, int total) override
    {
        m_d.progresses[m_index].updates.emplace_back(done, total);
        // Updates are counted across all windows: with cancelAtUpdate 3, the third update overall
        // returns false; 0 or less never cancels.
        int count = 0;
        for (const ProgressCall& p : m_d.progresses)
            count += int(p.updates.size());
        if (m_d.onProgress) m_d.onProgress(done, total);
        // Pending events run after onProgress, as they would in a live window.
        QCoreApplication::processEvents();
        return m_d.cancelAtUpdate <= 0 || count < m_d.cancelAtUpdate;
    }

private:
    ScriptedDialogs& m_d;
    std::size_t m_index;
};
} // namespace

std::unique_ptr<app::Progress> ScriptedDialogs::progress(const QString& caption, const QString& text)
{
    progresses.push_back({caption, text, {}, false});
    return std::make_unique<ScriptedProgress>(*this, progresses.size() - 1);
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Message& m : messages)
        out << m.text;
    return out;
}

void ScriptedSound::play(const QString& file)
{
    played << file;
    playing = true;
}

void ScriptedSound::playToEnd(const QString& file)
{
    played << file;
    playedToEnd << file;
}

void FakeClock::advance(int ms)
{
    ticks += ms;
    current = current.addMSecs(ms);
}

void FakeClock::aguarda(int ms)
{
    aguardaCalls.push_back(ms);
    // The clock moves before duranteAguarda runs, so the callback sees the time after the wait.
    advance(ms);
    if (duranteAguarda) duranteAguarda(ms);
    // Events are processed only when an application object exists.
    if (processEvents && QCoreApplication::instance()) QCoreApplication::processEvents();
}

void FakeClock::waitWithoutEvents(int ms)
{
    plainWaits.push_back(ms);
    // Unlike aguarda, no callback and no event processing.
    advance(ms);
}

int ScriptedRandom::uniform(int low, int high)
{
    // Scripted values are returned as given, without checking them against low and high.
    if (!values.empty()) {
        const int v = values.front();
        values.pop_front();
        return v;
    }
    return fallback.uniform(low, high);
}

ServiceScope::ServiceScope()
    : dialogs(new ScriptedDialogs), sound(new ScriptedSound), clock(new FakeClock), random(new ScriptedRandom)
{
    app::installDialogs(dialogs);
    app::installSound(sound);
    app::installClock(clock);
    app::installRandom(random);
}

ServiceScope::~ServiceScope()
{
    app::installDialogs(nullptr);
    app::installSound(nullptr);
    app::installClock(nullptr);
    app::installRandom(nullptr);
}

} // namespace testing_support
