#pragma once

#include <QLineEdit>
#include <functional>

namespace emission::ui
{

// A count box of the designers: leaving it (Tab, a click elsewhere or ENTER) runs its exit
// handler with the text typed.
class CountBox : public QLineEdit
{
    Q_OBJECT
public:
    CountBox(const char* name, QWidget* parent);
    std::function<void(const QString&)> exited;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace emission::ui
