#pragma once

#include <QWidget>

namespace shell
{

// The opening window: borderless, white, one picture, shown while the program prepares.
class TFormAbertura : public QWidget
{
    Q_OBJECT
public:
    explicit TFormAbertura(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;
};

} // namespace shell
