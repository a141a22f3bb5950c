/*
 * Lays out boards on a card band and later changes their look through the element pointers that
 * addBoard returns. A SheetForm keeps those pointers in boards, barcodes, extraCuringas and
 * cardBand, and its setters write letters, centre pictures, bar codes, digit colour and fill into
 * them in place.
 */
#include "emission/SheetForm.h"

#include "emission/CardLook.h"

#include <QFontMetricsF>

namespace emission
{

QFont cardFont(double px, bool bold)
{
    QFont f(QStringLiteral("Arial"));
    f.setStyleHint(QFont::SansSerif);
    // Rounds to the nearest whole pixel, at least 1: 12.6 gives 13, and 0.3 gives 1.
    f.setPixelSize(std::max(1, int(px + 0.5)));
    f.setBold(bold);
    return f;
}

Board addBoard(report::Band& band, const QRectF& r, const BoardNames& names, double digitPx)
{
    Board b;
    const double cw = r.width() / 5;
    // A 200 by 240 frame gives cells 40 wide and 40 high.
    const double rh = r.height() / 6; // the letters' row and five rows of numbers
    b.frame = &band.addShape(names.frame, r);
    b.frame->pen = QPen(Qt::black, 1.5);
    b.frame->brush = Qt::white;
    // The grid: a header line under the letters, the rows and the columns.
    for (int i = 1; i <= 5; ++i) {
        const QPen pen(Qt::black, i == 1 ? 1.5 : 0.75);
        band.addLine(QString(), QRectF(r.left(), r.top() + i * rh, r.width(), 0), pen);
    }
    for (int c = 1; c <= 4; ++c)
        band.addLine(QString(), QRectF(r.left() + c * cw, r.top() + rh, 0, r.height() - rh),
                     QPen(Qt::black, 0.75));
    // Letters take 72% of the row height, but never more than 15% above the digit size.
    const double letterPx = std::min(rh * 0.72, digitPx * 1.15);
    for (int c = 0; c < 5; ++c) {
        report::Element& l =
            band.addLabel(names.letters.value(c), QRectF(r.left() + c * cw, r.top(), cw, rh), QString());
        l.alignment = Qt::AlignCenter;
        l.font = cardFont(letterPx);
        l.color = Qt::black;
        b.letters[c] = &l;
    }
    int k = 0;
    for (int c = 0; c < 5; ++c)
        for (int row = 0; row < 5; ++row) {
            const QRectF cell(r.left() + c * cw, r.top() + (row + 1) * rh, cw, rh);
            // The middle cell of the middle column holds the centre picture, inset on every edge
            // by 8% of the smaller cell side.
            if (c == 2 && row == 2) {
                const double m = std::min(cw, rh) * 0.08;
                report::Element& pic = band.addPicture(names.curinga, cell.adjusted(m, m, -m, -m),
                                                       report::PictureFit::KeepAspect);
                pic.image = builtinCuringa();
                b.curinga = &pic;
                continue;
            }
            // k runs down each column and skips the centre, so column three holds 11, 12, 13 and
            // 14, and the last cell is 24.
            ++k;
            report::Element& e =
                band.addField(names.cellPrefix + QString::number(k), cell, QStringLiteral("N%1").arg(k));
            e.alignment = Qt::AlignCenter;
            e.font = cardFont(digitPx);
            b.cells.push_back(&e);
        }
    return b;
}

SheetForm::SheetForm(const QString& name) : m_report(name) {}
SheetForm::~SheetForm() = default;

void SheetForm::applyLetters(const QStringList& letters)
{
    for (Board& b : boards)
        for (int c = 0; c < 5; ++c)
            if (b.letters[c]) b.letters[c]->text = letters.value(c);
}

void SheetForm::setCuringa(const QImage& image)
{
    for (Board& b : boards)
        if (b.curinga) b.curinga->image = image;
    for (report::Element* e : extraCuringas)
        e->image = image;
}

void SheetForm::setBarcode(const QImage& image)
{
    for (report::Element* e : barcodes)
        e->image = image;
}

void SheetForm::setDigitColor(const QColor& color)
{
    if (cardBand) cardBand->fontColor = color;
}

void SheetForm::setBoardFill(int value)
{
    for (Board& b : boards)
        if (b.frame) b.frame->brush = value == NoColour ? QBrush(Qt::NoBrush) : QBrush(colorFromValue(value));
}

} // namespace emission
