#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>

namespace report
{

// A report page in layout units: pixels of the page laid out at 96 per inch (A4 portrait is
// 794 x 1123). Margins are in the same units.
struct PageSetup {
    static constexpr double UnitsPerInch = 96.0;

    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins;

    static PageSetup a4Portrait(double marginMm = 0);
    static PageSetup a4Landscape(double marginMm = 0);
    static PageSetup a5Portrait(double marginMm = 0);
    static PageSetup letterPortrait(double marginMm = 0);

    // The page's size in layout units, orientation applied (A4 portrait: 794 x 1123).
    QSizeF size() const;
    QRectF printable() const;
    QPageLayout layout() const; // for printers and PDF writers: no margins of their own
    static double mm(double millimetres) { return millimetres / 25.4 * UnitsPerInch; }
    // Ordinary printers cannot print closer than this to a paper edge: forms keep every
    // printed element inside it.
    // inside it. safeEdge() is that distance in layout units, rounded up with room for a pen.
    static constexpr double UnprintableEdgeMm = 5.0;
    static double unprintableEdge() { return mm(UnprintableEdgeMm); }
    static double safeEdge() { return 20; }
};

} // namespace report
