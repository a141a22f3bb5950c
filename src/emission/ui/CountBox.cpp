/*
 * A line edit at most 60 pixels wide. When its exit handler is set, the handler gets the box's
 * text on focus loss and on Return or Enter.
 */
#include "emission/ui/CountBox.h"

#include <QKeyEvent>

namespace emission::ui
{

CountBox::CountBox(const char* name, QWidget* parent) : QLineEdit(parent)
{
    setObjectName(QLatin1String(name));
    setMaximumWidth(60);
}

void CountBox::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (exited) exited(text());
}

void CountBox::keyPressEvent(QKeyEvent* event)
{
    // Enter is swallowed only when a handler is set; otherwise the line edit handles it as usual.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && exited) {
        exited(text());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace emission::ui
