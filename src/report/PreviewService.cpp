/*
 * Keeps one process-wide preview service, silent until installPreviewer replaces it. PdfPreviewer
 * turns each print into a PDF file named from its path pattern and a running count. Printing goes
 * through a Renderer with optional progress, and the end of a run is reported only on success. The
 * helpers derive an operator-facing name and a file name from a report.
 */
#include "report/PreviewService.h"

#include "report/Renderer.h"
#include "report/Report.h"

#include <QRegularExpression>

#include <memory>

namespace report
{

namespace
{
class SilentPreviewer : public PreviewService
{
public:
    void preview(Report&, int, PreviewPurpose) override {}
    bool choosePrinter(Report&) override { return false; }
    bool print(Report&) override { return false; }
};

std::unique_ptr<PreviewService>& slot()
{
    // Created on first use, so previewer() always has a service to return.
    static std::unique_ptr<PreviewService> s = std::make_unique<SilentPreviewer>();
    return s;
}
} // namespace

PreviewService& previewer()
{
    return *slot();
}

void installPreviewer(PreviewService* service)
{
    // Resetting the pointer deletes the previously installed service.
    slot().reset(service ? service : new SilentPreviewer);
}

bool PdfPreviewer::print(Report& report)
{
    ++m_printed;
    // The counter rises before use, so "out%1.pdf" gives "out1.pdf" on the first print; failed
    // prints also advance it.
    const QString path = m_path.contains(QLatin1String("%1")) ? m_path.arg(m_printed) : m_path;
    Renderer renderer(report);
    if (m_progress)
        renderer.setProgress(m_progress(documentName(report), QStringLiteral("Gravando a folha")));
    const bool ok = renderer.writePdf(path, &m_error);
    // The end of a run is reported only for a written file, always as complete.
    if (ok) tellRunEnded(report, path, renderer.pages(), true); // a cancelled file left nothing
    return ok;
}

QString documentName(const Report& report)
{
    // A title of blanks falls back to the report's name.
    return report.title.trimmed().isEmpty() ? report.name : report.title.trimmed();
}

QString defaultPdfName(const Report& report)
{
    QString n = documentName(report);
    n.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("-"));
    return n + QStringLiteral(".pdf");
}

} // namespace report
