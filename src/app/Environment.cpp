/*
 * Prepares the process around Qt: a fallback runtime folder named with the user id when
 * XDG_RUNTIME_DIR is unset, and Qt's Brazilian Portuguese translations with a matching default
 * locale.
 */
#include "app/Environment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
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

bool installQtTranslations()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool any = false;
    for (const char* name : {"qtbase_pt_BR", "qtmultimedia_pt_BR"}) {
        // Each translator is parented to the application so it lives as long as it stays
        // installed; one that fails to load or install is deleted at once.
        auto* t = new QTranslator(QCoreApplication::instance());
        if (t->load(QLatin1String(name), folder) && QCoreApplication::installTranslator(t))
            any = true;
        else
            delete t;
    }
    // The locale is set whether or not any translation loaded.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    return any;
}

} // namespace app
