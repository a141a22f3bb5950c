#pragma once

#include "app/Services.h"

#include <QStringList>
#include <QTextStream>

namespace cli
{

// The dialog service of the command-line tool: messages go to standard error as the program's
// own texts; questions are answered Yes only when the verb was given --sim.
class CliDialogs : public app::DialogService
{
public:
    CliDialogs(QTextStream& err, bool answerYes) : m_err(err), m_yes(answerYes) {}
    // Messages with one of these captions are results: they go to out, text only.
    void sendToOut(QTextStream* out, const QStringList& captions)
    {
        m_out = out;
        m_outCaptions = captions;
    }
    void inform(const QString& text, const QString& caption, app::Icon icon) override;
    bool ask(const QString& text, const QString& caption, app::Answer defaultButton) override;
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, const QString&) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont&, const QString&) override { return std::nullopt; }

    int messages() const { return m_count; }
    QString lastCaption() const { return m_lastCaption; }

private:
    QTextStream& m_err;
    QTextStream* m_out = nullptr;
    QStringList m_outCaptions;
    bool m_yes;
    int m_count = 0;
    QString m_lastCaption;
};

// Installs CliDialogs for the verb's run (the previous service comes back afterwards).
class CliDialogScope
{
public:
    CliDialogScope(QTextStream& err, bool answerYes);
    ~CliDialogScope();
    CliDialogs& dialogs() { return *m_dialogs; }

private:
    CliDialogs* m_dialogs;
};

} // namespace cli
