#pragma once

#include <QWidget>

namespace emission::ui
{

// The miniature of a sheet on which the handles stand: the card's paper with a faint grid every
// 10 units, one pixel per designer unit.
class MiniatureSheet : public QWidget
{
    Q_OBJECT
public:
    MiniatureSheet(QSize designerUnits, QWidget* parent);
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSize m_size;
};

} // namespace emission::ui
