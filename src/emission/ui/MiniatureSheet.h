#pragma once

#include <QWidget>

namespace emission::ui
{

// The miniature of a sheet on which the handles stand, one pixel per designer unit: the paper
// with its margins shaded, and inside them the card's area (Panel1, the handles' parent) with a
// faint grid every 10 units, and the stub's part of the card.
class MiniatureSheet : public QWidget
{
    Q_OBJECT
public:
    // units: the card's area; margin: the paper's margin around it, in designer units.
    MiniatureSheet(QSize units, int margin, QWidget* parent);
    QWidget* area() const { return m_area; }
    // The part of the card the stub takes (designer units inside the card's area; empty when
    // no stub prints): shaded, with its cut line, so that no board is put there.
    void setStub(const QRect& stub);
    QRect stub() const { return m_stub; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* m_area;
    int m_margin;
    QRect m_stub;
};

} // namespace emission::ui
