#include "app/DefaultFolder.h"
#include "app/Environment.h"
#include "app/Messages.h"
#include "app/ProgramFolder.h"
#include "app/ProgramHelp.h"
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
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--ajuda") == 0 || std::strcmp(argv[i], "--help") == 0) {
            std::fputs(app::programHelp().toUtf8().constData(), stdout);
            return 0;
        }
    }
    app::ensureRuntimeFolder();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tombolaria"));
    QGuiApplication::setDesktopFileName(QStringLiteral("tombolaria"));
    app::installQtTranslations();

    // --pasta PASTA: the program folder; the current folder otherwise.
    const QStringList args = application.arguments();
    const int p = args.indexOf(QStringLiteral("--pasta"));
    if (p >= 0 && (p + 1 >= args.size() || !QDir(args.at(p + 1)).exists())) {
        QTextStream(stderr) << "Uso: tombolaria [--pasta PASTA] (a pasta precisa existir)\n";
        return 2;
    }
    // Without --pasta: the current folder, or the user's data folder for the installed program.
    app::DefaultFolder chosen;
    if (p >= 0)
        chosen.path = args.at(p + 1);
    else
        chosen = app::defaultProgramFolder(QCoreApplication::applicationDirPath());
    if (!chosen.ok) {
        app::installRealServices(QString());
        app::dialogs().inform(chosen.message, app::errorCaption(), app::Icon::Error);
        return 1;
    }
    session::Session session(chosen.path);

    // One program per folder: a second start on the same folder ends at once, silently.
    QLockFile instance(QDir(session.folder()).filePath(QLatin1String(app::Startup::LockFileName)));
    instance.setStaleLockTime(0);
    // A folder where the lock cannot even be made is told by the start-up preparation.
    if (!instance.tryLock(0) && instance.error() == QLockFile::LockFailedError) return 0;

    QApplication::setApplicationDisplayName(QStringLiteral(" Tombolaria "));
    app::installRealServices(session.folder());
    report::ui::installPreviewWindow(session.folder());
    shell::installTileContents(session);
    // The start that made the user's data folder says where the working files are.
    if (!chosen.message.isEmpty()) app::dialogs().inform(chosen.message, QStringLiteral("Pasta do programa"));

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
