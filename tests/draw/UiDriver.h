/*
 * Synthesizes left-button clicks, double clicks and unmodified key presses and sends each one
 * synchronously to the given widget, aiming at the widget's centre. Buttons are clicked through
 * their own click path instead of raw mouse events.
 */
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// Clicks and keys delivered to a widget as the window system would deliver them.
namespace testing_support
{

inline void clica(QWidget* w)
{
    // Buttons, check boxes and radio buttons take the click wherever their caption ends.
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        // click() emits the button's signals directly, so no press/release geometry is needed.
        b->click();
        return;
    }
    // Centre in local coordinates: a 100x30 widget yields (50, 15).
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The release reports no buttons still held, as a real release does.
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

inline void duploClique(QWidget* w)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    const QPointF global = w->mapToGlobal(pos);
    // Only the double-click event is sent, with no press/release pair before it.
    QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &dbl);
}

inline void tecla(QWidget* w, int key, const QString& text = QString())
{
    QString t = text;
    // With no text given, a digit key gets its character, so Key_5 yields "5".
    if (t.isEmpty() && key >= Qt::Key_0 && key <= Qt::Key_9) t = QString(QChar('0' + (key - Qt::Key_0)));
    // Return and Enter carry a carriage return when no text is given.
    if (t.isEmpty() && (key == Qt::Key_Return || key == Qt::Key_Enter)) t = QStringLiteral("\r");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

} // namespace testing_support
