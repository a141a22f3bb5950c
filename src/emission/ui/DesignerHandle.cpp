/*
 * Draws one draggable handle and reports every move through the moved callback. A left press
 * focuses and raises the handle, grabs the mouse and remembers the spot pressed. Moves while
 * capturing shift the widget so that spot stays under the cursor, and the release ends the grab
 * with one last shift. Arrow keys shift the handle directly, and painting draws a sketch chosen by
 * the handle's kind, highlighted while the handle has focus.
 */
#include "emission/ui/DesignerHandle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace emission::ui
{

DesignerHandle::DesignerHandle(const HandleParams& params, QWidget* parent)
    : QWidget(parent), m_params(params)
{
    setObjectName(params.name);
    resize(params.size);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::SizeAllCursor);
    setToolTip(params.caption);
    setAccessibleName(params.caption);
}

void DesignerHandle::D1MouseDown(QPoint inside)
{
    raise();
    // The grab keeps move and release events coming to this handle even when a fast drag leaves
    // its rectangle.
    grabMouse();
    m_capturing = true;
    m_mouseDownSpot = inside;
}

void DesignerHandle::follow(QPoint inside)
{
    // inside is relative to the handle's current place, so the difference is the step since the
    // last move. Pressed at (5,5), a move event at (8,4) shifts the handle by (3,-1), which puts
    // the pressed spot back under the cursor.
    move(pos() + inside - m_mouseDownSpot);
    if (moved) moved(this);
}

void DesignerHandle::D1MouseMove(QPoint inside)
{
    if (m_capturing) follow(inside);
}

void DesignerHandle::D1MouseUp(QPoint inside)
{
    // A release without a captured press is ignored.
    if (!m_capturing) return;
    releaseMouse();
    m_capturing = false;
    follow(inside);
}

void DesignerHandle::mousePressEvent(QMouseEvent* e)
{
    // Only the left button drags. Focus comes first, so the handle paints as selected and takes
    // the arrow keys.
    if (e->button() != Qt::LeftButton) return;
    setFocus(Qt::MouseFocusReason);
    D1MouseDown(e->position().toPoint());
}

void DesignerHandle::mouseMoveEvent(QMouseEvent* e)
{
    D1MouseMove(e->position().toPoint());
}

void DesignerHandle::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) D1MouseUp(e->position().toPoint());
}

void DesignerHandle::keyPressEvent(QKeyEvent* e)
{
    const int step = e->modifiers() & Qt::ShiftModifier ? 10 : 1;
    QPoint d;
    switch (e->key()) {
    case Qt::Key_Left:
        d = QPoint(-step, 0);
        break;
    case Qt::Key_Right:
        d = QPoint(step, 0);
        break;
    case Qt::Key_Up:
        d = QPoint(0, -step);
        break;
    case Qt::Key_Down:
        d = QPoint(0, step);
        break;
    default:
        // Other keys go to the base handler and move nothing.
        QWidget::keyPressEvent(e);
        return;
    }
    move(pos() + d);
    if (moved) moved(this);
}

void DesignerHandle::focusInEvent(QFocusEvent* e)
{
    raise();
    update();
    QWidget::focusInEvent(e);
}

void DesignerHandle::focusOutEvent(QFocusEvent* e)
{
    update();
    QWidget::focusOutEvent(e);
}

void DesignerHandle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool selected = hasFocus();
    p.fillRect(rect(), selected ? QColor(255, 244, 200) : QColor(232, 240, 255, 230));
    p.setPen(QPen(selected ? QColor(200, 80, 0) : QColor(40, 70, 140), selected ? 2 : 1));
    p.drawRect(r);
    QFont f = font();
    // The text size comes from the height and is kept within 7 to 11 pixels. A 60-pixel board
    // gives 20, clamped to 11, and a 20-pixel block gives 5, raised to 7.
    f.setPixelSize(std::clamp(height() / (m_params.kind == HandleKind::Block ? 4 : 3), 7, 11));
    p.setFont(f);
    p.setPen(Qt::black);
    const QRectF inner = r.adjusted(3, 2, -3, -2);
    switch (m_params.kind) {
    case HandleKind::Board: {
        // The caption on top, then a small board: letters' row and five rows of numbers.
        p.drawText(inner, Qt::AlignHCenter | Qt::AlignTop, m_params.caption);
        const QRectF b = inner.adjusted(4, 16, -4, -2);
        p.setPen(QPen(QColor(120, 120, 120), 0.5));
        for (int i = 0; i <= 6; ++i) {
            const double y = b.top() + i * b.height() / 6;
            p.drawLine(QPointF(b.left(), y), QPointF(b.right(), y));
        }
        for (int i = 0; i <= 5; ++i) {
            const double x = b.left() + i * b.width() / 5;
            // Inner column lines start one row down, so the top row, the letters' row, stays
            // undivided.
            p.drawLine(QPointF(x, b.top() + (i == 0 || i == 5 ? 0 : b.height() / 6)), QPointF(x, b.bottom()));
        }
        break;
    }
    case HandleKind::Block: {
        // "Cartela/Cod.Barra" breaks after its slash when the handle is narrow.
        QString caption = m_params.caption;
        if (QFontMetrics(f).horizontalAdvance(caption) > inner.width())
            caption.replace(QLatin1Char('/'), QStringLiteral("/\n"));
        p.drawText(inner, Qt::AlignLeft | Qt::AlignTop, caption);
        const int lines = caption.count(QLatin1Char('\n')) + 1;
        // A few bars under the caption.
        const double top = inner.top() + lines * QFontMetrics(f).height() + 1, h = inner.bottom() - top;
        double x = inner.left() + 2;
        int i = 0;
        while (x < inner.right() - 3) {
            // Bars alternate with gaps, and every third element is two units wide: i=0 is a 2-wide
            // bar, i=1 a 1-wide gap, i=2 a 1-wide bar and i=3 a 2-wide gap, each followed by one
            // unit.
            const double w = (i % 3 == 0) ? 2 : 1;
            if (i % 2 == 0) p.fillRect(QRectF(x, top, w, h), Qt::black);
            x += w + 1;
            ++i;
        }
        break;
    }
    case HandleKind::Strip: {
        p.setPen(QPen(QColor(120, 120, 120), 0.5));
        for (int i = 1; i < 24; ++i) {
            const double x = inner.left() + i * inner.width() / 24;
            p.drawLine(QPointF(x, inner.top()), QPointF(x, inner.bottom()));
        }
        p.setPen(Qt::black);
        // The middle half is refilled with the background so the caption reads over the 24 cell
        // lines.
        p.fillRect(inner.adjusted(inner.width() / 4, 0, -inner.width() / 4, 0), QColor(232, 240, 255, 230));
        p.drawText(inner, Qt::AlignCenter, m_params.caption);
        break;
    }
    case HandleKind::Number:
        p.drawText(r, Qt::AlignCenter, m_params.caption);
        break;
    }
}

} // namespace emission::ui
