#pragma once

#include "app/Outcome.h"
#include "app/Services.h"

#include <QStringList>
#include <QTextStream>
#include <functional>

namespace cli
{

// How the tool writes what the program tells the operator.
struct CliStyle {
    bool captions = true;      // "caption: text"; false: the text alone
    bool showQuestions = true; // print each question with its answer
};

// How the command-line tool tells the operator: messages go to standard error as the program's
// own texts ("caption: text", or the text alone); questions are answered from the verb's options
// and, unless kept quiet, printed with their answer ("caption: text Sim"). Operations hand their
// messages to print() and their questions to an asker(); for the parts of the program that still
// use the dialog service, the same object serves as one (inform and ask).
class CliDialogs : public app::DialogService
{
public:
    using Style = CliStyle;
    CliDialogs(QTextStream& err, bool answerYes, CliStyle style = CliStyle())
        : m_err(err), m_yes(answerYes), m_style(style)
    {
    }
    // Messages with one of these captions are results: they go to out, text only.
    void sendToOut(QTextStream* out, const QStringList& captions)
    {
        m_out = out;
        m_outCaptions = captions;
    }

    void print(const app::Message& message);
    void print(const app::Outcome& outcome);
    // Answers every question as the verb's --sim says.
    template <class Q> app::Asker<Q> asker()
    {
        return [this](Q, const app::Message& shown) { return answer(shown, m_yes); };
    }
    // Answers each question by its name: yes(question).
    template <class Q> app::Asker<Q> asker(std::function<bool(Q)> yes)
    {
        return [this, yes](Q q, const app::Message& shown) { return answer(shown, yes(q)); };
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
    bool answer(const app::Message& shown, bool yes);

    QTextStream& m_err;
    QTextStream* m_out = nullptr;
    QStringList m_outCaptions;
    bool m_yes;
    Style m_style;
    int m_count = 0;
    QString m_lastCaption;
};

// Installs a CliDialogs as the dialog service for the verb's run (none afterwards).
class CliDialogScope
{
public:
    CliDialogScope(QTextStream& err, bool answerYes, CliStyle style = CliStyle());
    ~CliDialogScope();
    CliDialogs& dialogs() { return *m_dialogs; }

private:
    CliDialogs* m_dialogs;
};

} // namespace cli
