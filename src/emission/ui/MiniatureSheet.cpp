#include "emission/ui/MiniatureSheet.h"

#include <QPainter>

namespace emission::ui
{

MiniatureSheet::MiniatureSheet(QSize units, QWidget* parent) : QWidget(parent), m_size(units)
{
    setObjectName(QStringLiteral("Panel1"));
    setFixedSize(units);
}

void MiniatureSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A faint grid every 10 units, a stronger line every 50.
    for (int x = 10; x < width(); x += 10) {
        p.setPen(QColor(x % 50 ? 0xEE : 0xD8, x % 50 ? 0xEE : 0xD8, x % 50 ? 0xF4 : 0xE8));
        p.drawLine(x, 0, x, height());
    }
    for (int y = 10; y < height(); y += 10) {
        p.setPen(QColor(y % 50 ? 0xEE : 0xD8, y % 50 ? 0xEE : 0xD8, y % 50 ? 0xF4 : 0xE8));
        p.drawLine(0, y, width(), y);
    }
    p.setPen(QColor(90, 90, 90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace emission::ui
