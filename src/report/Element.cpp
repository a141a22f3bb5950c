#include "report/Element.h"

#include "report/DataSource.h"

#include <QFontMetricsF>
#include <cmath>

namespace report
{

Element::Element(ElementKind k, const QString& n, const QRectF& r) : kind(k), name(n), rect(r) {}

QString Element::applyFormat(const QVariant& value, const QString& format)
{
    if (format.isEmpty() || value.isNull()) return value.toString();
    if (format.contains(QLatin1String("%1"))) return format.arg(value.toString());
    bool allZeros = true;
    for (QChar c : format)
        allZeros = allZeros && c == QLatin1Char('0');
    if (allZeros) {
        bool ok = false;
        const qlonglong v = value.toString().trimmed().toLongLong(&ok);
        if (ok && v >= 0) return QString::number(v).rightJustified(format.size(), QLatin1Char('0'));
    }
    return value.toString();
}

QString Element::displayText(const DataSource* source) const
{
    switch (kind) {
    case ElementKind::Label:
        return text;
    case ElementKind::Memo:
        return lines.join(QLatin1Char('\n'));
    case ElementKind::DataField: {
        const QVariant v = source ? source->value(field) : QVariant();
        return formatter ? formatter(v) : applyFormat(v, displayFormat);
    }
    default:
        return QString();
    }
}

QFont Element::fittedFont(const QFont& font, const QString& t) const
{
    if (shrinkToMinPx <= 0 || t.isEmpty() || rect.width() <= 0) return font;
    // A little room is kept for the rounding of glyph widths at the printer's resolution.
    const double room = rect.width() * 0.97;
    double width = QFontMetricsF(font).horizontalAdvance(t);
    if (width <= room) return font;
    QFont f = font;
    const double start = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    int px = int(std::floor(start * room / width));
    const int lowest = int(std::ceil(shrinkToMinPx));
    for (px = std::max(px, lowest);; --px) {
        f.setPixelSize(px);
        width = QFontMetricsF(f).horizontalAdvance(t);
        if (width <= room || px <= lowest) break;
    }
    return f;
}

} // namespace report
