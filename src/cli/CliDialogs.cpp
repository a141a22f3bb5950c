#include "cli/CliDialogs.h"

namespace cli
{

void CliDialogs::inform(const QString& text, const QString& caption, app::Icon)
{
    ++m_count;
    m_lastCaption = caption;
    if (m_out && m_outCaptions.contains(caption)) {
        *m_out << text << "\n";
        m_out->flush();
        return;
    }
    m_err << caption << ": " << text << "\n";
    m_err.flush();
}

bool CliDialogs::ask(const QString& text, const QString& caption, app::Answer)
{
    ++m_count;
    m_lastCaption = caption;
    m_err << caption << ": " << text << (m_yes ? " Sim\n" : " Não\n");
    m_err.flush();
    return m_yes;
}

CliDialogScope::CliDialogScope(QTextStream& err, bool answerYes) : m_dialogs(new CliDialogs(err, answerYes))
{
    app::installDialogs(m_dialogs);
}

CliDialogScope::~CliDialogScope()
{
    app::installDialogs(nullptr);
}

} // namespace cli
