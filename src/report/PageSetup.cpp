/*
 * Builds the preset pages from a paper size, an orientation and one margin in millimetres for all
 * four sides. It turns paper dimensions into layout units rounded to whole units, swapping them
 * for landscape. The printable area is the page less its margins, and the layout given to devices
 * carries no margins.
 */
#include "report/PageSetup.h"

#include <cmath>

namespace report
{

namespace
{
PageSetup make(QPageSize::PageSizeId id, QPageLayout::Orientation o, double marginMm)
{
    PageSetup p;
    p.paper = id;
    p.orientation = o;
    // Millimetres to layout units: a 10 mm margin becomes 10 / 25.4 × 96 ≈ 37.8.
    const double m = PageSetup::mm(marginMm);
    p.margins = QMarginsF(m, m, m, m);
    return p;
}
} // namespace

PageSetup PageSetup::a4Portrait(double m)
{
    return make(QPageSize::A4, QPageLayout::Portrait, m);
}
PageSetup PageSetup::a4Landscape(double m)
{
    return make(QPageSize::A4, QPageLayout::Landscape, m);
}
PageSetup PageSetup::a5Portrait(double m)
{
    return make(QPageSize::A5, QPageLayout::Portrait, m);
}
PageSetup PageSetup::letterPortrait(double m)
{
    return make(QPageSize::Letter, QPageLayout::Portrait, m);
}

QSizeF PageSetup::size() const
{
    const QSizeF m = QPageSize(paper).size(QPageSize::Millimeter);
    // A4 is 210 × 297 mm, about 793.7 × 1122.5 units, which rounds to 794 × 1123.
    QSizeF s(std::round(mm(m.width())), std::round(mm(m.height())));
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QRectF PageSetup::printable() const
{
    return QRectF(QPointF(0, 0), size()).marginsRemoved(margins);
}

QPageLayout PageSetup::layout() const
{
    // Zero margins here keep device coordinates measured from the paper edge, so the margins in
    // printable() are applied only once.
    return QPageLayout(QPageSize(paper), orientation, QMarginsF(0, 0, 0, 0));
}

} // namespace report
