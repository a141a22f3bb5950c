/*
 * Lays out a report's bands onto pages and paints them, or lays them out without a painter to
 * count pages. A Run walks the data source once: title, group headers whose key changed, detail
 * bands in one or more columns, then group footers whose key changes after moving on, and finally
 * the summary. Each page opens with the page header and closes with the footer pinned above the
 * bottom margin. Renderer::run may first do a counting pass for progress. writePdf and renderPage
 * then drive it with their own page-break callback, and a placed callback learns where each
 * element's ink lands on paper.
 */
#include "report/Renderer.h"

#include "app/OutputFile.h"
#include "report/DataSource.h"
#include "report/Report.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>

namespace report
{

namespace
{

// What was last given to the painter, so that a run of texts in one font sets it once.
struct PainterCache {
    // Compared by address, the element's own font or the band's; null means the painter's font is
    // unknown.
    const QFont* font = nullptr;
    QColor color;
    bool pen = false;
    // The colour is kept, but clearing pen forces the next text to set its pen again.
    void reset() { font = nullptr, pen = false; }
};

void paintElement(QPainter& p, const Element& e, const Band& band, const DataSource* source,
                  PainterCache& cache)
{
    switch (e.kind) {
    case ElementKind::Label:
    case ElementKind::DataField:
    case ElementKind::Memo: {
        // The background is filled even when the text turns out empty.
        if (e.background.style() != Qt::NoBrush) p.fillRect(e.rect, e.background);
        const QString t = e.displayText(source);
        if (t.isEmpty()) return;
        const QFont* font = e.font ? &*e.font : &band.font;
        int wrap = 0;
        // A fitted font is a fresh value with no stable address, so the cache is forgotten and the
        // next text sets its font again.
        if (e.shrinkToMinPx > 0) {
            const Element::TextFit fit = e.fitText(*font, t);
            p.setFont(fit.font);
            wrap = fit.wrap;
            cache.font = nullptr;
        } else if (font != cache.font) {
            p.setFont(*font);
            cache.font = font;
        }
        const QColor& color = e.color ? *e.color : band.fontColor;
        // Shapes and lines set their own pens and clear cache.pen, so a text after them always
        // resets its colour.
        if (!cache.pen || color != cache.color) {
            p.setPen(color);
            cache.color = color;
            cache.pen = true;
        }
        int flags = int(e.alignment) | wrap;
        // Memos always wrap between words; these flags are added to any wrapping that fitText
        // chose.
        if (e.wordWrap || e.kind == ElementKind::Memo) flags |= Qt::TextWordWrap;
        p.drawText(e.rect, flags, t);
        return;
    }
    case ElementKind::Shape: {
        // This pen and brush stay on the painter until paintBand restores it.
        cache.pen = false;
        p.setPen(e.pen);
        p.setBrush(e.brush);
        const QRectF r = e.rect;
        switch (e.shape) {
        case ShapeKind::Rectangle:
            p.drawRect(r);
            break;
        case ShapeKind::RoundRect:
            p.drawRoundedRect(r, e.radius, e.radius);
            break;
        case ShapeKind::Ellipse:
            p.drawEllipse(r);
            break;
        case ShapeKind::HorizontalLine:
            // Drawn through the rectangle's vertical centre: a rect at y 10 with height 4 draws at
            // y 12.
            p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            break;
        case ShapeKind::VerticalLine:
            p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
            break;
        }
        return;
    }
    case ElementKind::Line:
        cache.pen = false;
        p.setPen(e.pen);
        p.drawLine(e.rect.topLeft(), e.rect.bottomRight());
        return;
    case ElementKind::Picture: {
        if (e.background.style() != Qt::NoBrush) p.fillRect(e.rect, e.background);
        if (e.image.isNull()) return;
        // This hint lasts for later elements of the band until paintBand restores the painter.
        p.setRenderHint(QPainter::SmoothPixmapTransform, !e.sharp);
        const QSizeF is = e.image.size();
        const QRectF box = e.rect;
        switch (e.fit) {
        case PictureFit::Stretch:
            p.drawImage(box, e.image);
            break;
        case PictureFit::KeepAspect: {
            // A 200 × 100 image in a 100 × 100 box scales to 100 × 50, drawn 25 units below the
            // box top.
            QSizeF s = is.scaled(box.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s), e.image);
            break;
        }
        case PictureFit::TopLeft:
        case PictureFit::Center: {
            // Unscaled: one picture pixel per layout unit, cut at the box.
            const QSizeF s(std::min(is.width(), box.width()), std::min(is.height(), box.height()));
            QPointF at = box.topLeft();
            QRectF src(QPointF(0, 0), s);
            if (e.fit == PictureFit::Center) {
                at = box.center() - QPointF(s.width() / 2, s.height() / 2);
                // A 300 × 50 image in a 100 × 100 box shows its middle strip, source x 100 to 200,
                // centred in the box.
                src.moveTopLeft(QPointF((is.width() - s.width()) / 2, (is.height() - s.height()) / 2));
            }
            p.drawImage(QRectF(at, s), e.image, src);
            break;
        }
        }
        return;
    }
    }
}

// Whether an element leaves ink for the source's current record, and where its ink can reach
// in band units: a text's own lines inside its box, a shape's or a line's rectangle with half
// its pen around it, the part of its box a picture covers. White on the white paper is no ink.
bool inkOf(const Element& e, const Band& band, const DataSource* source, QRectF* reach)
{
    // Only a fully transparent colour or opaque pure white counts as no ink.
    auto white = [](const QColor& c) { return c.alpha() == 0 || c == QColor(Qt::white); };
    const bool filled = e.background.style() != Qt::NoBrush && !white(e.background.color());
    *reach = e.rect;
    switch (e.kind) {
    case ElementKind::Label:
    case ElementKind::DataField:
    case ElementKind::Memo: {
        const QString t = e.displayText(source);
        // An empty text leaves ink only through a coloured background, reaching its whole box.
        if (t.isEmpty()) return filled;
        const QFont& font = e.font ? *e.font : band.font;
        const Element::TextFit fit = e.fitText(font, t);
        int flags = int(e.alignment) | fit.wrap;
        if (e.wordWrap || e.kind == ElementKind::Memo) flags |= Qt::TextWordWrap;
        // It is measured with the same font and flags paintElement uses. A text that overflows its
        // box reaches beyond it here.
        const QRectF text = QFontMetricsF(fit.font).boundingRect(e.rect, flags, t);
        *reach = filled ? text.united(e.rect) : text;
        return true;
    }
    case ElementKind::Picture: {
        // A coloured background covers the whole box, whatever the picture.
        if (filled) return true;
        if (e.image.isNull()) return false;
        const QSizeF is = e.image.size();
        const QRectF box = e.rect;
        const QSizeF cut(std::min(is.width(), box.width()), std::min(is.height(), box.height()));
        switch (e.fit) {
        case PictureFit::Stretch:
            break;
        case PictureFit::KeepAspect: {
            const QSizeF s = is.scaled(box.size(), Qt::KeepAspectRatio);
            *reach = QRectF(box.center() - QPointF(s.width() / 2, s.height() / 2), s);
            break;
        }
        case PictureFit::TopLeft:
            *reach = QRectF(box.topLeft(), cut);
            break;
        case PictureFit::Center:
            *reach = QRectF(box.center() - QPointF(cut.width() / 2, cut.height() / 2), cut);
            break;
        }
        return true;
    }
    case ElementKind::Shape:
    case ElementKind::Line: {
        const bool pen = e.pen.style() != Qt::NoPen && !white(e.pen.color());
        const bool brush =
            e.kind == ElementKind::Shape && e.brush.style() != Qt::NoBrush && !white(e.brush.color());
        if (!pen && !brush) return false;
        // At least half a unit around the rectangle, even for a zero-width pen; a 3-unit pen
        // reaches 1.5 beyond it.
        const double half = pen ? std::max(1.0, e.pen.widthF()) / 2 : 0;
        *reach = e.rect.normalized().adjusted(-half, -half, half, half);
        return true;
    }
    }
    return false;
}

// One run of the layout: the state of the page being filled.
class Run
{
public:
    // Layout runs in report-scaled units, and the painter scales back. At scale 2 and 600 dpi,
    // A4's area is 1588 × 2246 and the painter scale 6.25 / 2 = 3.125. A non-positive scale counts
    // as 1. The placed callback is kept only when it is set.
    Run(Report& r, QPainter* p, double deviceScale, const std::function<bool()>& newPage, int limit,
        std::function<bool(int)> pageDone = {}, const Renderer::Placed* placed = nullptr)
        : m_report(r), m_painter(p), m_scale(deviceScale / (r.scale > 0 ? r.scale : 1.0)), m_newPage(newPage),
          m_limit(limit), m_pageDone(std::move(pageDone)), m_placed(placed && *placed ? placed : nullptr)
    {
        const double z = r.scale > 0 ? r.scale : 1.0;
        const QSizeF size = r.page.size() * z;
        const QMarginsF m = r.page.margins * z;
        m_area = QRectF(QPointF(0, 0), size).marginsRemoved(m);
        m_footer = r.firstBand(BandKind::PageFooter);
        for (const auto& b : r.bands())
            if (b->kind == BandKind::GroupHeader || b->kind == BandKind::GroupFooter)
                m_groups.push_back(b.get());
        m_columns = std::max(1, r.columns);
        // A 754-wide area in 2 columns with spacing 20 gives columns 367 wide.
        m_columnWidth = (m_area.width() - (m_columns - 1) * r.columnSpacing) / m_columns;
    }

    int go()
    {
        DataSource* source = m_report.dataSource();
        // Without a source the loop runs once: details print a single time, then every footer
        // follows.
        bool has = source ? source->first() : true;
        // The first page starts without calling newPage, so a device's initial page is used as is.
        startPage(true);
        if (Band* t = m_report.firstBand(BandKind::Title)) printWide(*t);
        std::vector<QVariant> keys(m_groups.size());
        bool firstRecord = true;
        while (has && !m_stopped) {
            // Group headers whose key changed (or the first record).
            for (std::size_t g = 0; g < m_groups.size(); ++g) {
                Band* b = m_groups[g];
                if (b->kind != BandKind::GroupHeader) continue;
                // A header without groupKey has a null key, so it prints only for the first
                // record. Each header compares only its own key, in band order.
                const QVariant k = b->groupKey && source ? b->groupKey(*source) : QVariant();
                if (firstRecord || k != keys[g]) printWide(*b);
                keys[g] = k;
            }
            firstRecord = false;
            for (const auto& b : m_report.bands())
                if (b->kind == BandKind::Detail && !m_stopped) printDetail(*b);
            // Capture the footers' keys before moving on, then compare with the next record.
            std::vector<QVariant> before(m_groups.size());
            for (std::size_t g = 0; g < m_groups.size(); ++g)
                if (m_groups[g]->kind == BandKind::GroupFooter && m_groups[g]->groupKey && source)
                    before[g] = m_groups[g]->groupKey(*source);
            if (m_stopped) break;
            has = source ? source->next() : false;
            for (std::size_t g = 0; g < m_groups.size(); ++g) {
                Band* b = m_groups[g];
                if (b->kind != BandKind::GroupFooter) continue;
                // Once the source is past its last record, every footer prints without reading its
                // key.
                const QVariant now = has && b->groupKey ? b->groupKey(*source) : QVariant();
                if (!has || now != before[g]) printWide(*b);
            }
        }
        if (!m_stopped)
            if (Band* s = m_report.firstBand(BandKind::Summary)) printWide(*s);
        endPage();
        // Reports the last page to the progress; a refusal marks the run cancelled though the page
        // is already painted.
        if (!m_cancelled && m_pageDone && !m_pageDone(m_pages)) m_cancelled = true;
        return m_pages;
    }

    bool cancelled() const { return m_cancelled; }

private:
    double bottom() const
    {
        // A disabled footer reserves no room at the page bottom.
        const double f = m_footer && m_footer->enabled ? m_footer->height : 0;
        return m_area.bottom() - f;
    }

    // beforePrint runs for each attempt to print a band, even if a page break follows, and may
    // veto it.
    bool hook(Band& b) { return b.enabled && (!b.beforePrint || b.beforePrint(b)); }

    void paintBand(const Band& b, double x, double y)
    {
        if (!m_painter) return;
        // The page's right edge in scaled units; an element starting at or past it, or below the
        // band, is skipped.
        const double limitX = m_report.page.size().width() * (m_report.scale > 0 ? m_report.scale : 1.0);
        m_painter->save();
        m_cache.reset();
        m_painter->translate(x, y);
        // The clip rectangle is one column wide and the band's height, in band coordinates.
        if (b.clip) m_painter->setClipRect(QRectF(0, 0, m_columnWidth, b.height));
        for (const auto& e : b.elements()) {
            // Anything placed beyond the band (a top at 1000 on a 353 band, a left at 1800) is
            // kept off the page.
            if (!e->visible || e->rect.top() >= b.height || e->rect.left() + x >= limitX) continue;
            paintElement(*m_painter, *e, b, m_report.dataSource(), m_cache);
            if (m_placed) tellPlaced(*e, b, x, y);
        }
        m_painter->restore();
        m_cache.reset();
    }

    void tellPlaced(const Element& e, const Band& b, double x, double y)
    {
        QRectF reach;
        if (!inkOf(e, b, m_report.dataSource(), &reach)) return;
        if (b.clip) {
            // An element whose ink lies wholly outside the clip is not reported.
            reach = reach.intersected(QRectF(0, 0, m_columnWidth, b.height));
            if (reach.isNull()) return;
        }
        const double z = m_report.scale > 0 ? m_report.scale : 1.0;
        // Divided back by the report scale into page layout units; the page index counts from 0.
        const QRectF onPaper((reach.left() + x) / z, (reach.top() + y) / z, reach.width() / z,
                             reach.height() / z);
        (*m_placed)(e, m_pages - 1, onPaper);
    }

    void startPage(bool first)
    {
        if (!first) {
            // A refused break stops the run without counting a new page.
            if (m_newPage && !m_newPage()) {
                m_stopped = true;
                return;
            }
        }
        ++m_pages;
        m_inPage = true;
        if (m_painter) {
            m_painter->resetTransform();
            m_painter->scale(m_scale, m_scale);
        }
        m_y = m_area.top();
        m_column = 0;
        m_detailTop = m_y;
        m_columnBottom = m_y;
        if (Band* h = m_report.firstBand(BandKind::PageHeader))
            if (hook(*h)) {
                paintBand(*h, m_area.left(), m_y);
                m_y += h->height;
            }
        // The body starts below the page header; pages without one start it at the top margin.
        m_bodyTop = m_y;
        m_detailTop = m_y;
        m_columnBottom = m_y;
    }

    void endPage()
    {
        if (!m_inPage) return;
        if (m_footer && hook(*m_footer)) paintBand(*m_footer, m_area.left(), bottom());
        m_inPage = false;
    }

    // Ends the page and starts the next, unless the page limit says the layout stops here.
    bool nextPage()
    {
        endPage();
        // The progress gets the count of pages finished; false cancels the run and stops it.
        if (m_pageDone && !m_pageDone(m_pages)) {
            m_stopped = m_cancelled = true;
            return false;
        }
        if (m_limit > 0 && m_pages > m_limit) {
            m_stopped = true;
            return false;
        }
        startPage(false);
        return !m_stopped;
    }

    // A band across the whole width, below everything printed so far on the page.
    void printWide(Band& b)
    {
        if (m_stopped || !hook(b)) return;
        // A wide band goes below the lowest column printed so far.
        m_y = std::max(m_y, m_columnBottom);
        // The 0.01 absorbs rounding. A band already at the body top prints there even if taller
        // than the room, so an oversized band cannot break pages forever.
        if (m_y + b.height > bottom() + 0.01 && m_y > m_bodyTop + 0.01) {
            if (!nextPage()) return;
        }
        paintBand(b, m_area.left(), m_y);
        m_y += b.height;
        // Details after a wide band start again in column 0, right under it.
        m_column = 0;
        m_detailTop = m_y;
        m_columnBottom = m_y;
    }

    void printDetail(Band& b)
    {
        if (!hook(b)) return;
        if (m_columns == 1) {
            if (m_y + b.height > bottom() + 0.01 && m_y > m_bodyTop + 0.01) {
                if (!nextPage()) return;
            }
            paintBand(b, m_area.left(), m_y);
            m_y += b.height;
            m_columnBottom = m_y;
            return;
        }
        // Several columns: down the column, then on to the next one, then a new page.
        if (m_y + b.height > bottom() + 0.01 && m_y > m_detailTop + 0.01) {
            if (++m_column >= m_columns) {
                if (!nextPage()) return;
            } else {
                m_y = m_detailTop;
            }
        }
        // Left 20, width 367, spacing 20: column 1 starts at x 407.
        const double x = m_area.left() + m_column * (m_columnWidth + m_report.columnSpacing);
        paintBand(b, x, m_y);
        m_y += b.height;
        // The lowest column decides where the next wide band goes.
        m_columnBottom = std::max(m_columnBottom, m_y);
    }

    Report& m_report;
    QPainter* m_painter;
    double m_scale;
    std::function<bool()> m_newPage;
    int m_limit;
    std::function<bool(int)> m_pageDone;
    const Renderer::Placed* m_placed;
    bool m_cancelled = false;
    QRectF m_area;
    Band* m_footer = nullptr;
    std::vector<Band*> m_groups;
    int m_columns = 1;
    double m_columnWidth = 0;
    int m_pages = 0;
    bool m_inPage = false;
    bool m_stopped = false;
    double m_y = 0;
    int m_column = 0;
    PainterCache m_cache;
    double m_bodyTop = 0;
    double m_detailTop = 0;
    double m_columnBottom = 0;
};

} // namespace

Renderer::Renderer(Report& report) : m_report(report) {}

int Renderer::run(QPainter* painter, double deviceScale, const std::function<bool()>& newPage)
{
    // The cancelled state is cleared at the start of every run, counting or painting.
    m_cancelled = false;
    std::function<bool(int)> pageDone;
    if (m_progress) {
        // The whole run is laid out once without painting, so the operator sees "n of total";
        // meanwhile the progress says it is preparing (a total of 0).
        if (!m_progress(0, 0)) {
            m_cancelled = true;
            return 0;
        }
        // The counting pass has no painter, no page callbacks and no placed callback. It calls
        // beforePrint and the source's after-scroll hook just as the painting pass will, so the
        // source is walked twice.
        Run count(
            m_report, nullptr, 1.0, [] { return true; }, m_pageLimit);
        const int total = count.go();
        if (!m_progress(0, total)) {
            m_cancelled = true;
            return 0;
        }
        // Each page is then reported against the counted total.
        pageDone = [this, total](int done) { return m_progress(done, total); };
    }
    Run r(m_report, painter, deviceScale, newPage, m_pageLimit, std::move(pageDone), &m_placed);
    const int pages = r.go();
    m_cancelled = r.cancelled();
    m_pages = pages;
    return pages;
}

int Renderer::countPages()
{
    // Without a painter, paintBand returns at once, so no placed callbacks fire; a set progress
    // still runs its counting pass.
    return run(nullptr, 1.0, [] { return true; });
}

bool Renderer::writePdf(const QString& path, QString* error)
{
    // Written under a temporary name and put in place only when complete, so a cancelled or
    // failed run leaves no half file (and an older file of that name stays as it was).
    app::OutputFile file(path);
    if (error) error->clear();
    if (!file.open()) {
        if (error) *error = file.errorMessage();
        return false;
    }
    bool ended = false;
    {
        QPdfWriter writer(&file);
        // At 600 dpi the device scale is 600 / 96 = 6.25.
        writer.setResolution(600);
        writer.setPageLayout(m_report.page.layout());
        writer.setTitle(m_report.title);
        writer.setCreator(QStringLiteral("Tombolaria"));
        QPainter painter;
        if (painter.begin(&writer)) {
            // A refused newPage from the writer stops the run at the pages painted so far.
            run(&painter, writer.resolution() / PageSetup::UnitsPerInch, [&] { return writer.newPage(); });
            // The output counts as ended only if the painter both began and ended.
            ended = painter.end();
        }
    }
    // A cancelled run is discarded before any commit.
    if (m_cancelled) {
        file.cancel();
        return false;
    }
    if (!ended) file.fail(QString());
    if (!file.commit()) {
        if (error) *error = file.errorMessage();
        return false;
    }
    return true;
}

void tellRunEnded(Report& report, const QString& destination, int pages, bool complete)
{
    // Reports only when a runEnded callback is set.
    if (report.runEnded) report.runEnded({destination, pages, complete});
}

QImage Renderer::renderPage(int index, double dpi)
{
    // At 300 dpi the scale is 3.125, and an A4 page of 794 × 1123 units becomes an image of 2481 ×
    // 3509.
    const double s = dpi / PageSetup::UnitsPerInch;
    const QSizeF size = m_report.page.size() * s;
    QImage image(size.toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // 300 dpi is 300 / 0.0254 ≈ 11811 dots per metre.
    image.setDotsPerMeterX(int(dpi / 0.0254));
    image.setDotsPerMeterY(int(dpi / 0.0254));
    QPainter painter(&image);
    int page = 0;
    // Each page before the wanted one is painted and then wiped at its page break. At the break
    // after the wanted page the callback refuses, so the run stops with that page on the image.
    // For index 0 the first break already refuses. A report with fewer pages never reaches the
    // index and yields a null image.
    run(&painter, s, [&] {
        if (page == index) return false;
        ++page;
        painter.resetTransform();
        painter.fillRect(image.rect(), Qt::white);
        return true;
    });
    painter.end();
    return page == index ? image : QImage();
}

} // namespace report
