/*
 * Holds one program folder's state. The folder is made absolute at construction, the other parts
 * are members handed out by reference, and only the validated set is opened lazily.
 */
#include "session/Session.h"

#include "app/ProgramFolder.h"

#include <QDir>

namespace session
{

Session::Session(const QString& folder)
    : m_folder(QDir(folder.isEmpty() ? QDir::currentPath() : folder).absolutePath())
{
}

Session::~Session() = default;

QString Session::file(const QString& name) const
{
    return app::findInFolder(m_folder, name);
}

app::SettingsRecord& Session::settings()
{
    return m_settings;
}

cards::CardTable& Session::cards()
{
    return m_cards;
}

validation::TableVali* Session::validated()
{
    // A failed open leaves the pointer empty, so the next call tries again.
    if (!m_validated) m_validated = validation::TableVali::open(m_folder);
    return m_validated.get();
}

void Session::closeValidated()
{
    m_validated.reset();
}

draw::TiposPer& Session::customPattern()
{
    return m_customPattern;
}

draw::Sorteio& Session::draw()
{
    return m_draw;
}

} // namespace session
