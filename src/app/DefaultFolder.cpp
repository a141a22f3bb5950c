/*
 * Picks the folder for working files. An executable that does not run from an installed bin folder
 * gets the current folder; an installed one gets the writable application-data location, created
 * when absent, with a Portuguese message for the operator whether creation worked or failed.
 */
#include "app/DefaultFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>

namespace app
{

bool runsInstalled(const QString& executableFolder)
{
    const QFileInfo folder(executableFolder);
    // Both tests must hold, so a build tree whose executable folder is also named bin still counts
    // as not installed because of its cache file.
    return folder.fileName() == QLatin1String("bin") &&
           !QFileInfo::exists(QDir(executableFolder).filePath(QStringLiteral("CMakeCache.txt")));
}

DefaultFolder defaultProgramFolder(const QString& executableFolder)
{
    DefaultFolder d;
    if (!runsInstalled(executableFolder)) {
        d.path = QDir::currentPath();
        return d;
    }
    d.path = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath();
    // An existing folder returns with an empty message, so the operator hears about the folder
    // only on the start that made it.
    if (QFileInfo(d.path).isDir()) return d;
    // errno is cleared first, so a failure that leaves it untouched gets only the plain sentence,
    // with nothing appended.
    errno = 0;
    if (!QDir().mkpath(d.path)) {
        const int error = errno;
        d.ok = false;
        d.message = QStringLiteral("Não foi possível criar a pasta do programa %1.")
                        .arg(QDir::toNativeSeparators(d.path));
        if (error == EACCES || error == EPERM || error == EROFS)
            d.message += QStringLiteral(" A pasta acima dela não aceita gravação.");
        else if (error == ENOSPC)
            d.message += QStringLiteral(" O disco está cheio.");
        else if (error != 0)
            d.message += QLatin1Char(' ') + QString::fromLocal8Bit(std::strerror(error));
        return d;
    }
    d.message = QStringLiteral("Os arquivos de trabalho ficam na pasta %1. Para usar outra pasta, inicie com "
                               "--pasta PASTA.")
                    .arg(QDir::toNativeSeparators(d.path));
    return d;
}

} // namespace app
