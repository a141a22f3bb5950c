// Saves a picture of the main window, for checking its look by eye:
//   tombolaria-retrato PASTA SAIDA.png [ImagemEmissao|ImagemValida|...|abertura] [ABA]
// or one of the layout designers at 1316 x 661: [TFormVar|TFormVarA5|TFormVarG|TFormVar23|TFormDVar]
// or the company bingo panel over it after an emission of its model: [PanelBE]
// or a standard window: [impressora|salvar|progresso] (the printer dialog, the file dialog that
// saves a PDF, the progress window of a long print).
// Not built by default: cmake --build build --target tombolaria-retrato
#include "app/Environment.h"
#include "app/ProgramFolder.h"
#include "app/ui/MessageBoxes.h"
#include "app/ui/QtServices.h"
#include "emission/DesignerParams.h"
#include "emission/EmissionRequest.h"
#include "emission/Questions.h"
#include "emission/ui/DesignerWindow.h"
#include "emission/ui/DesignerWindows.h"
#include "emission/ui/EmissionPanel.h"
#include "session/Session.h"
#include "shell/TFormAbertura.h"
#include "shell/TMainForm.h"
#include "shell/TileContents.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    app::installQtTranslations();
    const QStringList args = application.arguments();
    if (args.size() < 3) return 2;
    session::Session session(args.at(1));
    if (args.value(3) == QLatin1String("progresso")) {
        // The progress window of a long print, a third of the way.
        app::QtDialogs dialogs;
        auto progress =
            dialogs.progress(QStringLiteral("12 cartelas por folha"), QStringLiteral("Imprimindo a folha"));
        progress->update(37, 100);
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("JanelaProgresso"))
                return w->grab().save(args.at(2)) ? 0 : 1;
        return 1;
    }
    if (args.value(3) == QLatin1String("impressora") || args.value(3) == QLatin1String("salvar")) {
        // The standard dialogs as the program opens them.
        QPrinter printer(QPrinter::HighResolution);
        QPrintDialog print(&printer);
        print.setWindowTitle(QStringLiteral("Impressora"));
        QFileDialog save(nullptr, QStringLiteral("Salvar como PDF"), args.at(1),
                         QStringLiteral("Arquivos PDF (*.pdf)"));
        save.setAcceptMode(QFileDialog::AcceptSave);
        save.setOption(QFileDialog::DontUseNativeDialog);
        QDialog& d = args.value(3) == QLatin1String("impressora") ? static_cast<QDialog&>(print) : save;
        d.show();
        QTimer::singleShot(300, [&] {
            d.grab().save(args.at(2));
            QCoreApplication::exit(0); // no closing of windows: the main window would ask first
        });
        return application.exec();
    }
    if (args.value(3) == QLatin1String("abertura")) {
        shell::TFormAbertura splash;
        splash.show();
        QApplication::processEvents();
        return splash.grab().save(args.at(2)) ? 0 : 1;
    }
    shell::installTileContents(session);
    shell::TMainForm form(session);
    if (!form.FormCreate()) return 1;
    form.show();
    form.activateWindow();
    QTimer::singleShot(300, [&] {
        if (const emission::DesignerParams* params = emission::designerParamsFor(args.value(3))) {
            auto* designers = form.findChild<emission::ui::DesignerWindows*>();
            emission::ui::DesignerWindow* w = designers ? designers->window(params->kind) : nullptr;
            if (!w) return QApplication::exit(1);
            w->resize(1316, 661);
            w->show();
            QApplication::processEvents();
            w->grab().save(args.at(2));
            QCoreApplication::exit(0); // without closing the windows, which would ask questions
            return;
        }
        if (args.value(3) == QLatin1String("PanelBE")) {
            emission::EmissionInput in;
            in.modelName = QStringLiteral("Bingo Empresarial");
            in.start = QStringLiteral("1");
            in.quantity = QStringLiteral("2");
            auto* panel = form.findChild<emission::ui::EmissionPanel*>();
            if (!panel) return QApplication::exit(1);
            app::showOutcome(
                emission::ButtonOKClick(panel->emissao(), in, app::askInBox(&emission::defaultAnswer)));
        } else if (args.value(3) == QLatin1String("ImagemSortear"))
            form.ImagemSortearClick();
        else if (args.size() > 3)
            form.ImagemEmissaoClick(args.at(3));
        // A fifth argument: the page of the tile's tab control to show (0, 1, ...).
        if (args.size() > 4)
            if (auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("PageControl1")))
                tabs->setCurrentIndex(args.at(4).toInt());
        QApplication::processEvents();
        form.grab().save(args.at(2));
        QCoreApplication::exit(0); // no closing of windows: the main window would ask first
    });
    return application.exec();
}
