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
    return fitText(font, t).font;
}

Element::TextFit Element::fitText(const QFont& font, const QString& t) const
{
    TextFit fit{font, 0};
    if (shrinkToMinPx <= 0 || t.isEmpty() || rect.width() <= 0) return fit;
    // A little room is kept for the rounding of glyph widths at the printer's resolution.
    const double room = rect.width() * 0.97;
    double width = QFontMetricsF(font).horizontalAdvance(t);
    if (width <= room) return fit;
    QFont f = font;
    const double start = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 96.0 / 72.0;
    const int lowest = int(std::ceil(shrinkToMinPx));
    // One line, as large as fits and no smaller than the legible size.
    for (int px = std::max(int(std::floor(start * room / width)), lowest); px >= lowest; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(t) <= room) return {f, 0};
    }
    // Too long for one line at that size: two or more lines, where the box is high enough,
    // broken between words or, for one long word, anywhere.
    const QRectF box(rect.left(), rect.top(), room, rect.height());
    for (int wrap : {int(Qt::TextWordWrap), int(Qt::TextWrapAnywhere)})
        for (int px = int(std::floor(start)); px >= lowest; --px) {
            f.setPixelSize(px);
            const QRectF used = QFontMetricsF(f).boundingRect(box, int(alignment) | wrap, t);
            if (used.width() <= room && used.height() <= rect.height()) return {f, wrap};
        }
    // Not even that: one line in a smaller font still, so that nothing is cut.
    int px = lowest;
    do {
        f.setPixelSize(--px);
    } while (px > 1 && QFontMetricsF(f).horizontalAdvance(t) > room);
    return {f, 0};
}

} // namespace report
