#include "app/Environment.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtGlobal>
#include <unistd.h>

namespace app
{

void ensureRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    const QString path = QDir::tempPath() + QStringLiteral("/tombolaria-runtime-%1").arg(::getuid());
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path));
}

} // namespace app
