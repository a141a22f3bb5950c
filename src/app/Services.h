#pragma once

#include <QByteArray>

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QString>
#include <memory>
#include <optional>

// The seams between windows and the world: message boxes and choosers, sound, the clock and
// the random generator. Windows never call QMessageBox, QSoundEffect, the system clock or a
// random generator directly; the program installs the real services and tests install
// scripted ones that record every call and answer from a script.
namespace app
{

enum class Icon { Information, Question, Warning, Error };
enum class Answer { Yes, No };

// Long work shown to the operator: a window telling how far it is, with "Cancelar". While it
// is shown the screen stays painted and the other windows take no input.
class Progress
{
public:
    virtual ~Progress() = default;
    // done of total steps finished; false once the operator asked to cancel.
    virtual bool update(int done, int total) = 0;
};

class DialogService
{
public:
    virtual ~DialogService() = default;
    // A message box with one OK button.
    virtual void inform(const QString& text, const QString& caption, Icon icon = Icon::Information) = 0;
    // A question with Yes and No; the default button is given. True means Yes.
    virtual bool ask(const QString& text, const QString& caption, Answer defaultButton = Answer::No) = 0;
    // File choosers: "" when cancelled. filter as in Qt ("Planilhas (*.xlsx *.ods)").
    virtual QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual QString chooseSaveFile(const QString& caption, const QString& folder, const QString& filter) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) = 0;
    // Starts showing long work: caption of the window, text before "N de M" (for example
    // "Imprimindo a folha"). The window goes away with the returned object. The default shows
    // nothing and never cancels.
    virtual std::unique_ptr<Progress> progress(const QString& caption, const QString& text);
};

class SoundService
{
public:
    virtual ~SoundService() = default;
    // Starts playing a WAV file and returns at once; a missing or unreadable file is skipped.
    virtual void play(const QString& file) = 0;
    // Plays a WAV file to its end before returning.
    virtual void playToEnd(const QString& file) = 0;
    virtual bool isPlaying() const = 0;
    virtual void stop() = 0;
    // Says a text aloud in Portuguese (a ball called by its letter and number) and returns at
    // once; without a voice on the machine nothing is said.
    virtual void speak(const QString& text) = 0;
    // Gets the voice ready (the engine takes a moment to start), so that the first ball said does
    // not keep the screen waiting. Called when the operator asks for the voice.
    virtual void prepareVoice() {}
};

class TimeService
{
public:
    virtual ~TimeService() = default;
    virtual QDateTime now() = 0;
    // A millisecond tick count.
    virtual qint64 tickMs() = 0;
    // Waits at least ms milliseconds while processing window events (re-entrant).
    virtual void aguarda(int ms) = 0;
    // Waits at least ms milliseconds without processing window events.
    virtual void waitWithoutEvents(int ms) = 0;
};

class RandomService
{
public:
    virtual ~RandomService() = default;
    // A uniform integer in [low, high], both included.
    virtual int uniform(int low, int high) = 0;
    // The 256-bit seed of a draw anyone can recompute, from the system's secure source; empty
    // when the draw is to take its balls from uniform() instead (scripted tests).
    virtual QByteArray semente();
};

// The installed services. The program installs the real ones at start; tests install scripted
// ones. Each setter takes ownership and returns the previous one's pointer replaced.
DialogService& dialogs();
SoundService& sound();
TimeService& clock();
RandomService& random();

void installDialogs(DialogService* service);
void installSound(SoundService* service);
void installClock(TimeService* service);
void installRandom(RandomService* service);

// Waits ms milliseconds while processing window events (through the installed clock).
void Aguarda(int ms);

// Services that need no screen: the real clock (QEventLoop-based waits), a random generator
// seeded unpredictably, silent sound and dialogs that answer No (used by the command-line tool).
class SystemClock : public TimeService
{
public:
    QDateTime now() override;
    qint64 tickMs() override;
    void aguarda(int ms) override;
    void waitWithoutEvents(int ms) override;
};

class SystemRandom : public RandomService
{
public:
    SystemRandom();
    explicit SystemRandom(quint64 seed);
    int uniform(int low, int high) override;

private:
    quint64 m_state;
};

} // namespace app
