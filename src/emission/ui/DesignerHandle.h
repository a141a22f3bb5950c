#pragma once

#include "emission/DesignerParams.h"

#include <QPoint>
#include <QWidget>
#include <functional>

namespace emission::ui
{

// One handle on the miniature sheet: a board, a card-number block, a check strip or a number.
// It shows what it stands for, is dragged with the mouse, and once selected (click or Tab)
// moves with the arrow keys, one unit a press, ten with Shift.
class DesignerHandle : public QWidget
{
    Q_OBJECT
public:
    DesignerHandle(const HandleParams& params, QWidget* parent);
    const HandleParams& params() const { return m_params; }

    // Called after every move, with the handle's new place (designer units).
    std::function<void(DesignerHandle*)> moved;

    // D1MouseDown, D1MouseMove, D1MouseUp.
    void D1MouseDown(QPoint inside);
    void D1MouseMove(QPoint inside);
    void D1MouseUp(QPoint inside);
    bool capturing() const { return m_capturing; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void follow(QPoint inside);

    HandleParams m_params;
    bool m_capturing = false;
    QPoint m_mouseDownSpot;
};

} // namespace emission::ui
