/*
 * Implements the scripted preview service and its scope. Each call lays the report out through a
 * real Renderer, so its hooks run and its page count is genuine, then appends a PreviewCall
 * record. Prints also report progress through the installed dialog service and, by imageDpi and
 * pdfPath, render to pictures or to a PDF. PreviewScope installs a new ScriptedPreviewer on
 * construction and installs null on destruction.
 */
#include "ScriptedPreviewer.h"

#include "app/Services.h"
#include "report/PreviewService.h"
#include "report/Renderer.h"
#include "report/Report.h"

#include <QPainter>
#include <memory>

namespace testing_support
{

void ScriptedPreviewer::preview(report::Report& r, int pageLimit, report::PreviewPurpose purpose)
{
    report::Renderer renderer(r);
    renderer.setPageLimit(pageLimit);
    previews.push_back({r.name, pageLimit, renderer.countPages(), purpose, r.title});
    // The hook runs after the call is recorded, so it already finds this preview in previews.
    if (duringPreview) duringPreview();
}

bool ScriptedPreviewer::choosePrinter(report::Report&)
{
    ++printerChoices;
    // Answers are taken front first; once the queue is empty every choice is accepted.
    if (printerAnswers.empty()) return true;
    const bool a = printerAnswers.front();
    printerAnswers.pop_front();
    return a;
}

bool ScriptedPreviewer::print(report::Report& r)
{
    report::Renderer renderer(r);
    // As the printing windows do: the progress through the dialog service.
    std::shared_ptr<app::Progress> window =
        app::dialogs().progress(report::documentName(r), QStringLiteral("Imprimindo a folha"));
    // Returning the window's answer lets a scripted cancel stop the renderer, which print then
    // reports as false.
    renderer.setProgress([window](int done, int total) { return window->update(done, total); });
    int pages = 0;
    if (imageDpi > 0) {
        // The scale turns report units into pixels at imageDpi.
        const double s = imageDpi / report::PageSetup::UnitsPerInch;
        const QSize size = (r.page.size() * s).toSize();
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        if (placed)
            renderer.setPlaced([this, &r](const report::Element& e, int page, const QRectF& onPaper) {
                placed(r, e, page, onPaper);
            });
        // Between pages the current picture is kept and the canvas cleared and painted on again;
        // the picture still open after run is kept below as the last page.
        pages = renderer.run(&painter, s, [&] {
            painter.end();
            printedPages.push_back(image.copy());
            image.fill(Qt::white);
            painter.begin(&image);
            return true;
        });
        painter.end();
        printedPages.push_back(image.copy());
    } else if (!pdfPath.isEmpty()) {
        renderer.writePdf(pdfPath);
        // A separate renderer counts the pages for the record.
        pages = report::Renderer(r).countPages();
    } else {
        pages = renderer.countPages();
    }
    if (renderer.cancelled()) return false;
    // A print is recorded with page limit 0 and the Report purpose.
    prints.push_back({r.name, 0, pages, report::PreviewPurpose::Report, r.title});
    return true;
}

PreviewScope::PreviewScope() : previewer(new ScriptedPreviewer)
{
    report::installPreviewer(previewer);
}
PreviewScope::~PreviewScope()
{
    report::installPreviewer(nullptr);
}

} // namespace testing_support
