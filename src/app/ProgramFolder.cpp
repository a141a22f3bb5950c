#include "app/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace app
{

namespace
{
QString& folderSlot()
{
    static QString f = QDir::currentPath();
    return f;
}
} // namespace

QString programFolder()
{
    return folderSlot();
}

void setProgramFolder(const QString& folder)
{
    folderSlot() = QDir(folder).absolutePath();
}

QString programFile(const QString& name)
{
    return QDir(programFolder()).filePath(name);
}

QString findProgramFile(const QString& name)
{
    return findInFolder(programFolder(), name);
}

QString findInFolder(const QString& folder, const QString& name)
{
    const QString plain = QDir(folder).filePath(name);
    if (name.isEmpty() || QFileInfo::exists(plain)) return plain;
    const QFileInfo info(plain);
    const QDir dir = info.dir();
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries)
        if (e.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(e);
    return plain;
}

} // namespace app
