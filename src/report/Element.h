#pragma once

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace report
{

class DataSource;

enum class ElementKind { Label, DataField, Shape, Line, Picture, Memo };
enum class ShapeKind { Rectangle, RoundRect, Ellipse, HorizontalLine, VerticalLine };
// How a picture sits in its box: unscaled from the top-left corner (cut at the box), stretched
// to the box, scaled to fit keeping its proportions (centred), or unscaled and centred.
enum class PictureFit { TopLeft, Stretch, KeepAspect, Center };

// One named thing printed on a band, placed in layout units relative to the band's top-left
// corner. Texts without a font or colour of their own take the band's.
class Element
{
public:
    Element(ElementKind kind, const QString& name, const QRectF& rect);

    ElementKind kind;
    QString name;
    QRectF rect;
    bool visible = true;

    // Label, data field, memo.
    QString text;      // label caption
    QStringList lines; // memo lines
    QString field;     // data field: the record's field, by name
    // Display format of a data field: "00000" pads a number with zeros to that width, a text
    // with "%1" takes the value in its place; a formatter, when set, wins over both.
    QString displayFormat;
    std::function<QString(const QVariant&)> formatter;
    std::optional<QFont> font;
    std::optional<QColor> color;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    // Above zero: a one-line text too wide for its box prints in a smaller font, never below
    // this pixel size, so it shows whole; the box keeps its place.
    double shrinkToMinPx = 0;
    QBrush background = Qt::NoBrush; // texts and pictures are transparent unless given a colour

    // Shape and line.
    ShapeKind shape = ShapeKind::Rectangle;
    QPen pen{Qt::black, 1.0};
    QBrush brush = Qt::NoBrush;
    double radius = 8; // round rectangles

    // Picture. A picture with sharp set is painted without smoothing, so bar codes and other
    // pixel art keep their edges whatever the output resolution.
    QImage image;
    PictureFit fit = PictureFit::Stretch;
    bool sharp = false;

    // The text a label, data field or memo shows for the source's current record.
    QString displayText(const DataSource* source) const;
    static QString applyFormat(const QVariant& value, const QString& format);
    // How a text prints: its font, and the wrapping it takes (0: one line). A shrinking text
    // too wide for its box takes the largest smaller pixel size that fits on one line, down to
    // shrinkToMinPx; below that it wraps onto the lines the box holds, and where even that fails
    // it shrinks further: a text is never cut.
    struct TextFit {
        QFont font;
        int wrap = 0; // Qt::TextWordWrap or Qt::TextWrapAnywhere
    };
    TextFit fitText(const QFont& font, const QString& text) const;
    // The font part of fitText.
    QFont fittedFont(const QFont& font, const QString& text) const;
    // Makes the element shrink to fit its box, down to minPx (a size still read at arm's length).
    void shrinkToFit(double minPx = LegibleMinPx) { shrinkToMinPx = minPx; }
    static constexpr double LegibleMinPx = 7; // 5.25 points, still read on a half-sheet card
};

} // namespace report
