#include "app/ui/QtServices.h"

#include "app/ProgramFolder.h"

#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontInfo>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSoundEffect>
#include <QTextToSpeech>
#include <QTimer>
#include <QUrl>

namespace app
{

namespace
{

QWidget* parentWindow()
{
    return QApplication::activeWindow();
}

QMessageBox::Icon boxIcon(Icon icon)
{
    switch (icon) {
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Warning:
        return QMessageBox::Warning;
    case Icon::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

QString resolve(const QString& folder, const QString& file)
{
    if (file.isEmpty()) return QString();
    return QFileInfo(file).isAbsolute() ? file : findInFolder(folder, file);
}

} // namespace

void QtDialogs::inform(const QString& text, const QString& caption, Icon icon)
{
    QMessageBox box(boxIcon(icon), caption, text, QMessageBox::Ok, parentWindow());
    box.exec();
}

bool QtDialogs::ask(const QString& text, const QString& caption, Answer defaultButton)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No, parentWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    box.setDefaultButton(defaultButton == Answer::Yes ? QMessageBox::Yes : QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::chooseOpenFile(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parentWindow(), caption, folder, filter);
}

QString QtDialogs::chooseSaveFile(const QString& caption, const QString& folder, const QString& filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), caption, folder, filter);
}

std::optional<QColor> QtDialogs::chooseColor(const QColor& initial, const QString& caption)
{
    const QColor c = QColorDialog::getColor(initial, parentWindow(), caption);
    if (!c.isValid()) return std::nullopt;
    return c;
}

std::optional<QFont> QtDialogs::chooseFont(const QFont& initial, const QString& caption)
{
    // The dialog lists the installed families only. A stored family the machine lacks ("Arial"
    // where only its metric twin is installed) would open on the dialog's own default, plain:
    // it opens instead on the family that prints in its place, with the stored size and style,
    // and the stored name comes back when the operator keeps that family.
    const QString standIn = QFontInfo(initial).family();
    QFont shown = initial;
    shown.setFamilies({standIn});
    QFontDialog d(shown, parentWindow());
    d.setObjectName(QStringLiteral("DialogoFonte"));
    d.setWindowTitle(caption);
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    QFont f = d.selectedFont();
    if (f.family() == standIn) f.setFamilies({initial.family()});
    return f;
}

namespace
{
// A window with the count of steps done and "Cancelar", modal to the whole program so that no
// click reaches another window while the work runs; each update lets the screen repaint.
class ProgressWindow : public Progress
{
public:
    ProgressWindow(const QString& caption, const QString& text) : m_text(text), m_dialog(parentWindow())
    {
        m_dialog.setObjectName(QStringLiteral("JanelaProgresso"));
        m_dialog.setWindowTitle(caption);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setCancelButtonText(QStringLiteral("Cancelar"));
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setMinimumDuration(0);
        m_dialog.setMinimumWidth(360);
    }
    bool update(int done, int total) override
    {
        // A total of 0: the work is being counted; the bar just shows that something runs.
        if (m_dialog.maximum() != total) m_dialog.setMaximum(total);
        m_dialog.setLabelText(total > 0 ? QStringLiteral("%1 %2 de %3").arg(m_text).arg(done).arg(total)
                                        : QStringLiteral("Preparando..."));
        m_dialog.setValue(std::min(done, total));
        QApplication::processEvents();
        return !m_dialog.wasCanceled();
    }

private:
    QString m_text;
    QProgressDialog m_dialog;
};
} // namespace

std::unique_ptr<Progress> QtDialogs::progress(const QString& caption, const QString& text)
{
    return std::make_unique<ProgressWindow>(caption, text);
}

QtSound::QtSound(const QString& folder) : m_folder(folder) {}

QtSound::~QtSound()
{
    delete m_effect;
    delete m_voz;
}

void QtSound::speak(const QString& text)
{
    prepareVoice();
    if (m_voz->state() == QTextToSpeech::Error) return;
    m_voz->say(text);
}

void QtSound::prepareVoice()
{
    if (!m_vozPronta) {
        m_vozPronta = true;
        m_voz = new QTextToSpeech;
        // Brazilian Portuguese when the engine has it, any Portuguese otherwise.
        QLocale escolhido;
        bool achou = false;
        for (const QLocale& l : m_voz->availableLocales())
            if (l.language() == QLocale::Portuguese && (!achou || l.territory() == QLocale::Brazil)) {
                escolhido = l;
                achou = true;
            }
        if (achou)
            m_voz->setLocale(escolhido);
        else
            m_voz->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    }
}

QSoundEffect* QtSound::load(const QString& file)
{
    const QString path = resolve(m_folder, file);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable()) return nullptr;
    if (m_effect) {
        m_effect->stop();
        delete m_effect;
    }
    m_effect = new QSoundEffect;
    m_effect->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    return m_effect;
}

void QtSound::play(const QString& file)
{
    QSoundEffect* effect = load(file);
    if (!effect) return;
    if (effect->status() == QSoundEffect::Ready) {
        effect->play();
        return;
    }
    // The file loads in the background; it plays as soon as it is ready, and an unreadable
    // one is dropped.
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Ready) effect->play();
    });
}

void QtSound::playToEnd(const QString& file)
{
    QSoundEffect* effect = load(file);
    if (!effect) return;
    QEventLoop loop;
    QObject::connect(effect, &QSoundEffect::statusChanged, &loop, [effect, &loop] {
        if (effect->status() == QSoundEffect::Ready)
            effect->play();
        else if (effect->status() == QSoundEffect::Error)
            loop.quit();
    });
    QObject::connect(effect, &QSoundEffect::playingChanged, &loop, [effect, &loop] {
        if (!effect->isPlaying()) loop.quit();
    });
    // A sound that never reports its end does not hold the program.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (effect->status() == QSoundEffect::Ready)
        effect->play();
    else if (effect->status() == QSoundEffect::Error)
        return;
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

bool QtSound::isPlaying() const
{
    return m_effect && m_effect->isPlaying();
}

void QtSound::stop()
{
    if (m_effect) m_effect->stop();
}

void installRealServices(const QString& folder)
{
    installDialogs(new QtDialogs);
    installSound(new QtSound(folder));
    installClock(new SystemClock);
    installRandom(new SystemRandom);
}

} // namespace app
