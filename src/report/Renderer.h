#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;

namespace report
{

class Element;
class Report;

// Lays a report out and paints it page by page. Nothing of a page is kept once the next one
// starts, so printing a thousand sheets needs no more memory than printing one.
class Renderer
{
public:
    explicit Renderer(Report& report);

    // Preview page limit: 0 lays out every page; n stops once more than n pages exist (so a
    // limit of 1 gives the first two sheets).
    void setPageLimit(int limit) { m_pageLimit = limit; }
    // Told before the run (0 of 0 while the pages are counted) and after each painted page:
    // pages done and the total. Returning false cancels the run; cancelled() then says so.
    using Progress = std::function<bool(int done, int total)>;
    void setProgress(Progress progress) { m_progress = std::move(progress); }
    bool cancelled() const { return m_cancelled; }
    // Told of every element that leaves ink on a painted page: the element, its page (from 0)
    // and the rectangle its ink can reach, in layout units of the paper (a pen's half width
    // around a shape or a line included, a band's clip applied).
    using Placed = std::function<void(const Element& e, int page, const QRectF& onPaper)>;
    void setPlaced(Placed placed) { m_placed = std::move(placed); }

    // Paints every page on the painter, deviceScale device pixels per layout unit, calling
    // newPage between two pages (returning false ends the run). Without a painter the report
    // is only laid out (the hooks still run). Returns the number of pages.
    int run(QPainter* painter, double deviceScale, const std::function<bool()>& newPage);

    // The number of pages, laid out without painting.
    int countPages();
    // Writes the report to a PDF file; false with a reason on failure, and false with no reason
    // when the progress cancelled it. The file appears only once complete.
    bool writePdf(const QString& path, QString* error = nullptr);
    // The pages the last run painted (or laid out).
    int pages() const { return m_pages; }
    // One page painted on a white picture at the given resolution (dots per inch).
    QImage renderPage(int index, double dpi);

private:
    Report& m_report;
    int m_pageLimit = 0;
    Progress m_progress;
    Placed m_placed;
    bool m_cancelled = false;
    int m_pages = 0;
};

// Tells the report's runEnded hook, when it has one, how a run to a printer or a file ended.
void tellRunEnded(Report& report, const QString& destination, int pages, bool complete);

} // namespace report
