/*
 * Implements the command-line dialog service. Messages are counted and written as text, and
 * questions are answered from a fixed flag and optionally echoed with "Sim" or "Não". A scope
 * object installs one such service for its lifetime.
 */
#include "cli/CliDialogs.h"

namespace cli
{

void CliDialogs::print(const app::Message& m)
{
    ++m_count;
    m_lastCaption = m.caption;
    // A caption registered with sendToOut sends the message to the result stream as text only,
    // ignoring the caption style.
    if (m_out && m_outCaptions.contains(m.caption)) {
        *m_out << m.text << "\n";
        m_out->flush();
        return;
    }
    if (m_style.captions) m_err << m.caption << ": ";
    m_err << m.text << "\n";
    m_err.flush();
}

void CliDialogs::print(const app::Outcome& outcome)
{
    for (const app::Message& m : outcome.messages)
        print(m);
}

bool CliDialogs::answer(const app::Message& shown, bool yes)
{
    ++m_count;
    m_lastCaption = shown.caption;
    if (m_style.showQuestions) {
        if (m_style.captions) m_err << shown.caption << ": ";
        m_err << shown.text << (yes ? " Sim\n" : " Não\n");
        m_err.flush();
    }
    return yes;
}

void CliDialogs::inform(const QString& text, const QString& caption, app::Icon icon)
{
    print(app::Message{text, caption, icon});
}

// The default button is ignored; the answer is always the constructor's answerYes.
bool CliDialogs::ask(const QString& text, const QString& caption, app::Answer)
{
    return answer(app::Message{text, caption, app::Icon::Question}, m_yes);
}

CliDialogScope::CliDialogScope(QTextStream& err, bool answerYes, CliStyle style)
    : m_dialogs(new CliDialogs(err, answerYes, style))
{
    app::installDialogs(m_dialogs);
}

CliDialogScope::~CliDialogScope()
{
    app::installDialogs(nullptr);
}

} // namespace cli
