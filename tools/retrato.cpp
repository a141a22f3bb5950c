// Saves a picture of the main window, for checking its look by eye:
//   tombolaria-retrato PASTA SAIDA.png [ImagemEmissao|ImagemValida|...|abertura]
// or one of the layout designers at 1316 x 661: [TFormVar|TFormVarA5|TFormVarG|TFormVar23|TFormDVar]
// Not built by default: cmake --build build --target tombolaria-retrato
#include "app/ProgramFolder.h"
#include "app/ui/TFormAbertura.h"
#include "app/ui/TMainForm.h"
#include "app/ui/TileRegistry.h"
#include "emission/DesignerSpec.h"
#include "emission/ui/DesignerWindow.h"
#include "emission/ui/DesignerWindows.h"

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
        if (const emission::DesignerSpec* spec = emission::designerSpecFor(args.value(3))) {
            auto* designers = form.findChild<emission::ui::DesignerWindows*>();
            emission::ui::DesignerWindow* w = designers ? designers->window(spec->kind) : nullptr;
            if (!w) return QApplication::exit(1);
            w->resize(1316, 661);
            w->show();
            QApplication::processEvents();
            w->grab().save(args.at(2));
            QCoreApplication::exit(0); // without closing the windows, which would ask questions
            return;
        }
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
