#include "report/ui/PreviewWindow.h"

#include "app/Messages.h"
#include "app/OutputFile.h"
#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/ui/Janelas.h"
#include "app/ui/MessageBoxes.h"
#include "report/PreviewService.h"
#include "report/Renderer.h"
#include "report/Report.h"
#include "report/ui/OperatorProgress.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

namespace report::ui
{

namespace
{
// Paints the report on the printer; with a progress, the operator may cancel: a print job is
// then aborted, a preview keeps the pages painted so far. True when every page was painted.
bool paintOn(Report& report, QPrinter& printer, int pageLimit, Renderer::Progress progress = {},
             bool abortWhenCancelled = true, int* pages = nullptr)
{
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    Renderer r(report);
    r.setPageLimit(pageLimit);
    r.setProgress(std::move(progress));
    const int painted =
        r.run(&painter, printer.resolution() / PageSetup::UnitsPerInch, [&] { return printer.newPage(); });
    if (pages) *pages = painted;
    if (r.cancelled() && abortWhenCancelled) {
        printer.abort();
        return false;
    }
    return painter.end() && !r.cancelled();
}

void prepare(Report& report, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(report.page.layout());
    printer.setDocName(documentName(report));
}

// The printer dialog. Printing to a file proposes the report's name in the program folder, as
// "Salvar PDF" does, never the file of the previous job, which an OK would overwrite.
bool choosePrinterIn(Report& report, QPrinter& printer, const QString& folder, QWidget* owner)
{
    prepare(report, printer);
    const QString file =
        QDir(folder.isEmpty() ? QDir::currentPath() : folder).absoluteFilePath(defaultPdfName(report));
    if (printer.outputFormat() == QPrinter::PdfFormat) printer.setOutputFileName(file);
    QPrintDialog d(&printer, owner);
    d.setObjectName(QStringLiteral("DialogoImpressora"));
    d.setWindowTitle(QStringLiteral("Impressora"));
    // The file box also when a printer was chosen last time (the dialog would propose the
    // current folder's "print.pdf" or the home folder).
    if (auto* box = d.findChild<QLineEdit*>(QStringLiteral("filename"))) box->setText(file);
    return d.exec() == QDialog::Accepted;
}

class WindowPreviewer : public PreviewService
{
public:
    explicit WindowPreviewer(const QString& pdfFolder) : m_pdfFolder(pdfFolder) {}
    void preview(Report& report, int pageLimit, PreviewPurpose purpose) override
    {
        PreviewWindow w(report, pageLimit, &m_printer, app::ui::dono(), purpose);
        w.setPdfFolder(m_pdfFolder);
        w.exec();
    }
    bool choosePrinter(Report& report) override
    {
        return choosePrinterIn(report, m_printer, m_pdfFolder, app::ui::dono());
    }
    bool print(Report& report) override { return PreviewWindow::printReport(report, m_printer); }

private:
    QString m_pdfFolder;
    QPrinter m_printer{QPrinter::HighResolution};
};
} // namespace

PreviewWindow::PreviewWindow(Report& report, int pageLimit, QPrinter* printer, QWidget* parent,
                             PreviewPurpose purpose)
    : QDialog(parent), m_report(report), m_pageLimit(pageLimit), m_printer(printer)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(documentName(report));
    resize(900, 1000);
    app::ui::ajustaSobreDono(this); // a laptop screen is lower than the page
    prepare(report, *printer);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    m_view = new QPrintPreviewWidget(printer, this);
    m_view->setObjectName(QStringLiteral("Visualizacao"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* p) {
        // A whole list can be long to lay out: the progress tells how far it is.
        paintOn(m_report, *p, m_pageLimit,
                m_pageLimit > 0
                    ? Renderer::Progress()
                    : operatorProgress(documentName(m_report), QStringLiteral("Preparando a página")),
                false);
    });

    auto add = [&](const QString& name, const QString& text, auto fn) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
    if (purpose == PreviewPurpose::Report)
        add(QStringLiteral("ButtonImprimir"), QStringLiteral("Imprimir"), [this] { printAll(); });
    add(QStringLiteral("ButtonPdf"), QStringLiteral("Salvar PDF"), [this] { savePdf(); });
    bar->addSeparator();
    add(QStringLiteral("ButtonZoomMais"), QStringLiteral("Ampliar"), [this] { m_view->zoomIn(); });
    add(QStringLiteral("ButtonZoomMenos"), QStringLiteral("Reduzir"), [this] { m_view->zoomOut(); });
    add(QStringLiteral("ButtonPagina"), QStringLiteral("Página inteira"), [this] { m_view->fitInView(); });
    bar->addSeparator();
    QAction* close = add(QStringLiteral("ButtonFechar"), QStringLiteral("Fechar"), [this] { accept(); });
    close->setShortcut(Qt::Key_Escape);
    layout->addWidget(bar);
    layout->addWidget(m_view, 1);
}

bool PreviewWindow::printReport(Report& report, QPrinter& printer)
{
    const QString target = printer.outputFileName();
    int pages = 0;
    const bool ok = printWhole(report, printer, &pages);
    // A run cancelled on a printer may have printed some sheets; one to a file left nothing.
    if (ok || target.isEmpty())
        tellRunEnded(report, target.isEmpty() ? printer.printerName() : target, pages, ok);
    return ok;
}

bool PreviewWindow::printWhole(Report& report, QPrinter& printer, int* pages)
{
    prepare(report, printer);
    Renderer::Progress progress =
        operatorProgress(documentName(report), QStringLiteral("Imprimindo a folha"));
    // Printing to a file goes under a temporary name, put in place once complete.
    const QString target = printer.outputFileName();
    if (target.isEmpty()) return paintOn(report, printer, 0, std::move(progress), true, pages);
    const QString partial = app::temporaryNameFor(target);
    printer.setOutputFileName(partial);
    const bool ok = paintOn(report, printer, 0, std::move(progress), true, pages);
    printer.setOutputFileName(target);
    if (!ok) {
        QFile::remove(partial);
        return false;
    }
    // A PDF that stops short of its end found no room on the disk.
    QString reason;
    if (app::placeFinishedFile(
            partial, target,
            printer.outputFormat() == QPrinter::PdfFormat ? QByteArray("%%EOF") : QByteArray(), &reason))
        return true;
    app::showFileCreateError(QFileInfo(target).fileName(), reason);
    return false;
}

void PreviewWindow::printAll()
{
    if (choosePrinterIn(m_report, *m_printer, m_pdfFolder, this)) printReport(m_report, *m_printer);
}

void PreviewWindow::savePdf()
{
    QString path = app::dialogs().chooseSaveFile(QStringLiteral("Salvar como PDF"),
                                                 QDir(m_pdfFolder).filePath(defaultPdfName(m_report)),
                                                 QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty()) return;
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    Renderer r(m_report);
    r.setProgress(operatorProgress(documentName(m_report), QStringLiteral("Gravando a folha")));
    QString error;
    const bool ok = r.writePdf(path, &error);
    r.setProgress({}); // closes the progress window before the message
    if (ok) tellRunEnded(m_report, path, r.pages(), true);
    if (ok)
        app::dialogs().inform(QStringLiteral("PDF salvo em %1").arg(QDir::toNativeSeparators(path)),
                              QStringLiteral("Salvar PDF"), app::Icon::Information);
    else if (!error.isEmpty())
        app::dialogs().inform(error, app::errorCaption(), app::Icon::Error);
}

void installPreviewWindow(const QString& pdfFolder)
{
    installPreviewer(new WindowPreviewer(pdfFolder));
}

} // namespace report::ui
