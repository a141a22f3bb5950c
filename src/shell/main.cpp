#include "app/Environment.h"
#include "app/ProgramFolder.h"
#include "app/Startup.h"
#include "app/ui/QtServices.h"
#include "report/ui/PreviewWindow.h"
#include "session/Session.h"
#include "shell/TFormAbertura.h"
#include "shell/TMainForm.h"
#include "shell/TileContents.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QTextStream>

int main(int argc, char** argv)
{
    app::ensureRuntimeFolder();
    QApplication application(argc, argv);
    app::installQtTranslations();

    // --pasta PASTA: the program folder; the current folder otherwise.
    const QStringList args = application.arguments();
    const int p = args.indexOf(QStringLiteral("--pasta"));
    if (p >= 0 && (p + 1 >= args.size() || !QDir(args.at(p + 1)).exists())) {
        QTextStream(stderr) << "Uso: tombolaria [--pasta PASTA] (a pasta precisa existir)\n";
        return 2;
    }
    session::Session session(p >= 0 ? args.at(p + 1) : QString());

    // One program per folder: a second start on the same folder ends at once, silently.
    QLockFile instance(QDir(session.folder()).filePath(QLatin1String(app::Startup::LockFileName)));
    instance.setStaleLockTime(0);
    // A folder where the lock cannot even be made is told by the start-up preparation.
    if (!instance.tryLock(0) && instance.error() == QLockFile::LockFailedError) return 0;

    QApplication::setApplicationDisplayName(QStringLiteral(" Tombolaria "));
    app::installRealServices(session.folder());
    report::ui::installPreviewWindow(session.folder());
    shell::installTileContents(session);

    auto* splash = new shell::TFormAbertura;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    auto* main = new shell::TMainForm(session);
    main->setAttribute(Qt::WA_DeleteOnClose);
    const bool prepared = main->FormCreate();
    splash->close();
    delete splash;
    if (!prepared) {
        delete main;
        return 1;
    }
    main->show();
    return application.exec();
}
