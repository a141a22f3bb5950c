/*
 * Draws the miniature paper of a sheet. The constructor sizes the widget to the card's area plus
 * the margin on every side and places the inner area widget inside that margin. setStub records
 * the stub's rectangle and asks for a repaint. paintEvent paints the paper, the card, its grid,
 * the stub and the borders from the area's geometry and that rectangle.
 */
#include "emission/ui/MiniatureSheet.h"

#include <QPainter>

namespace emission::ui
{

MiniatureSheet::MiniatureSheet(QSize units, int margin, QWidget* parent)
    : QWidget(parent), m_area(new QWidget(this)), m_margin(margin)
{
    setObjectName(QStringLiteral("Papel"));
    // The margin is added on both sides. For example, units of 200x300 with margin 10 give a fixed
    // 220x320 widget whose area starts at (10, 10).
    setFixedSize(units + QSize(2 * margin, 2 * margin));
    m_area->setObjectName(QStringLiteral("Panel1"));
    m_area->setGeometry(QRect(QPoint(margin, margin), units));
}

void MiniatureSheet::setStub(const QRect& stub)
{
    // An unchanged rectangle returns early, so calling setStub again with the same stub costs no
    // repaint.
    if (stub == m_stub) return;
    m_stub = stub;
    update();
}

void MiniatureSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The paper; its margins a shade darker, where nothing prints.
    p.fillRect(rect(), QColor(0xF2, 0xF2, 0xEE));
    // The card is painted from the area widget's geometry, so the drawing follows wherever the
    // constructor placed that widget.
    const QRect card = m_area->geometry();
    p.fillRect(card, Qt::white);
    // A faint grid every 10 units, a stronger line every 50.
    for (int x = 10; x < card.width(); x += 10) {
        p.setPen(x % 50 ? QColor(0xEE, 0xEE, 0xF4) : QColor(0xD8, 0xD8, 0xE8));
        p.drawLine(card.left() + x, card.top(), card.left() + x, card.bottom());
    }
    for (int y = 10; y < card.height(); y += 10) {
        p.setPen(y % 50 ? QColor(0xEE, 0xEE, 0xF4) : QColor(0xD8, 0xD8, 0xE8));
        p.drawLine(card.left(), card.top() + y, card.right(), card.top() + y);
    }
    if (!m_stub.isEmpty()) {
        // The stub: tinted, its cut line dashed along its top, and named.
        const QRect stub = m_stub.translated(card.topLeft()).intersected(card);
        p.fillRect(stub, QColor(0xFF, 0xEF, 0xD9));
        p.setPen(QPen(QColor(150, 110, 60), 1, Qt::DashLine));
        p.drawLine(stub.topLeft(), stub.topRight());
        p.setPen(QColor(150, 110, 60));
        p.drawText(stub.adjusted(4, 2, -4, -2), Qt::AlignRight | Qt::AlignBottom, QStringLiteral("Canhoto"));
    }
    p.setPen(QPen(QColor(170, 170, 170), 1, Qt::DashLine));
    // Each outline is shrunk by one pixel so its right and bottom edges fall inside the rectangle
    // rather than one pixel past it.
    p.drawRect(card.adjusted(0, 0, -1, -1));
    p.setPen(QColor(90, 90, 90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace emission::ui
