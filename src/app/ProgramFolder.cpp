/*
 * Finds a file in a folder by name, ignoring letter case when the exact name is absent.
 */
#include "app/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace app
{

QString findInFolder(const QString& folder, const QString& name)
{
    const QString plain = QDir(folder).filePath(name);
    // An empty name or an exact match skips the folder listing.
    if (name.isEmpty() || QFileInfo::exists(plain)) return plain;
    const QFileInfo info(plain);
    const QDir dir = info.dir();
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return plain;
}

} // namespace app
