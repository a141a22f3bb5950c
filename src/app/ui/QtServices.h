#pragma once

#include "app/Services.h"

#include <QPointer>

class QSoundEffect;
class QTextToSpeech;

// The real services of the program: message boxes and choosers of Qt Widgets, and WAV playback
// with Qt Multimedia. main() installs them; tests install scripted ones instead.
namespace app
{

class QtDialogs : public DialogService
{
public:
    void inform(const QString& text, const QString& caption, Icon icon) override;
    bool ask(const QString& text, const QString& caption, Answer defaultButton) override;
    QString chooseOpenFile(const QString& caption, const QString& folder, const QString& filter) override;
    QString chooseSaveFile(const QString& caption, const QString& folder, const QString& filter) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) override;
    std::unique_ptr<Progress> progress(const QString& caption, const QString& text) override;
};

// Plays WAV files of the program folder (a bare name is looked up there without regard to
// letter case). A missing or unreadable file is skipped without a word.
class QtSound : public SoundService
{
public:
    // folder: where a sound named without a folder is looked for (the program folder).
    explicit QtSound(const QString& folder);
    ~QtSound() override;
    void play(const QString& file) override;
    void playToEnd(const QString& file) override;
    bool isPlaying() const override;
    void stop() override;
    // Through Qt's text-to-speech engine with a Portuguese voice (speech-dispatcher and
    // espeak-ng on Linux); a machine without one says nothing.
    void speak(const QString& text) override;
    void prepareVoice() override;

private:
    QSoundEffect* load(const QString& file);
    QString m_folder;
    QPointer<QSoundEffect> m_effect;
    QTextToSpeech* m_voz = nullptr;
    bool m_vozPronta = false;
};

// Installs the real dialogs, sound, clock and random generator.
void installRealServices(const QString& folder);

} // namespace app
