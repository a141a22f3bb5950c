#include "report/PreviewService.h"

#include "report/Renderer.h"

#include <memory>

namespace report
{

namespace
{
class SilentPreviewer : public PreviewService
{
public:
    void preview(Report&, int) override {}
    bool choosePrinter(Report&) override { return false; }
    bool print(Report&) override { return false; }
};

std::unique_ptr<PreviewService>& slot()
{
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
    slot().reset(service ? service : new SilentPreviewer);
}

bool PdfPreviewer::print(Report& report)
{
    ++m_printed;
    const QString path = m_path.contains(QLatin1String("%1")) ? m_path.arg(m_printed) : m_path;
    Renderer renderer(report);
    return renderer.writePdf(path, &m_error);
}

} // namespace report
