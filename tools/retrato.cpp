// Saves a picture of the main window, for checking its look by eye:
//   tombolaria-retrato PASTA SAIDA.png [ImagemEmissao|ImagemValida|...|abertura]
// Not built by default: cmake --build build --target tombolaria-retrato
#include "app/ProgramFolder.h"
#include "app/ui/TFormAbertura.h"
#include "app/ui/TMainForm.h"
#include "app/ui/TileRegistry.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() < 3) return 2;
    app::setProgramFolder(args.at(1));
    if (args.value(3) == QLatin1String("abertura")) {
        app::TFormAbertura splash;
        splash.show();
        QApplication::processEvents();
        return splash.grab().save(args.at(2)) ? 0 : 1;
    }
    app::installTileContents();
    app::TMainForm form;
    if (!form.FormCreate()) return 1;
    form.show();
    form.activateWindow();
    QTimer::singleShot(300, [&] {
        if (args.value(3) == QLatin1String("ImagemSortear"))
            form.ImagemSortearClick();
        else if (args.size() > 3)
            form.ImagemEmissaoClick(args.at(3));
        QApplication::processEvents();
        form.grab().save(args.at(2));
        QApplication::quit();
    });
    return application.exec();
}
