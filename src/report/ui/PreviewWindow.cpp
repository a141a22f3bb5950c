#include "report/ui/PreviewWindow.h"

#include "app/Services.h"
#include "report/PreviewService.h"
#include "report/Renderer.h"
#include "report/Report.h"

#include <QAction>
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
void paintOn(Report& report, QPrinter& printer, int pageLimit, bool* ok = nullptr)
{
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (ok) *ok = false;
        return;
    }
    Renderer r(report);
    r.setPageLimit(pageLimit);
    r.run(&painter, printer.resolution() / PageSetup::UnitsPerInch, [&] { return printer.newPage(); });
    painter.end();
    if (ok) *ok = true;
}

void prepare(Report& report, QPrinter& printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(report.page.layout());
    printer.setDocName(report.title);
}

class WindowPreviewer : public PreviewService
{
public:
    void preview(Report& report, int pageLimit) override
    {
        PreviewWindow w(report, pageLimit, &m_printer);
        w.exec();
    }
    bool choosePrinter(Report& report) override
    {
        prepare(report, m_printer);
        QPrintDialog d(&m_printer);
        d.setWindowTitle(QStringLiteral("Impressora"));
        return d.exec() == QDialog::Accepted;
    }
    bool print(Report& report) override { return PreviewWindow::printReport(report, m_printer); }

private:
    QPrinter m_printer{QPrinter::HighResolution};
};
} // namespace

PreviewWindow::PreviewWindow(Report& report, int pageLimit, QPrinter* printer, QWidget* parent)
    : QDialog(parent), m_report(report), m_pageLimit(pageLimit), m_printer(printer)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Visualização") : report.title);
    resize(900, 1000);
    prepare(report, *printer);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    m_view = new QPrintPreviewWidget(printer, this);
    m_view->setObjectName(QStringLiteral("Visualizacao"));
    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* p) { paintOn(m_report, *p, m_pageLimit); });

    auto add = [&](const QString& name, const QString& text, auto fn) {
        QAction* a = bar->addAction(text);
        a->setObjectName(name);
        connect(a, &QAction::triggered, this, fn);
        return a;
    };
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
    prepare(report, printer);
    bool ok = false;
    paintOn(report, printer, 0, &ok);
    return ok;
}

void PreviewWindow::printAll()
{
    QPrintDialog d(m_printer, this);
    if (d.exec() == QDialog::Accepted) printReport(m_report, *m_printer);
}

void PreviewWindow::savePdf()
{
    const QString path = app::dialogs().chooseSaveFile(QStringLiteral("Salvar como PDF"), QString(),
                                                       QStringLiteral("Arquivos PDF (*.pdf)"));
    if (path.isEmpty()) return;
    Renderer r(m_report);
    QString error;
    if (!r.writePdf(path, &error)) app::dialogs().inform(error, QStringLiteral("Erro"), app::Icon::Error);
}

void installPreviewWindow()
{
    installPreviewer(new WindowPreviewer);
}

} // namespace report::ui
