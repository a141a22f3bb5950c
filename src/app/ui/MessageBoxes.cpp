/*
 * Turns core messages into modal boxes through the installed dialog service; the conversion and
 * file errors are built by their message functions, then shown like any other message.
 */
#include "app/ui/MessageBoxes.h"

#include "app/Messages.h"
#include "app/Services.h"

namespace app
{

void showMessage(const Message& message)
{
    dialogs().inform(message.text, message.caption, message.icon);
}

void showOutcome(const Outcome& outcome)
{
    for (const Message& m : outcome.messages)
        showMessage(m);
}

void showInvalidInteger(const QString& typed)
{
    showMessage(invalidInteger(typed));
}

void showFileCreateError(const QString& fileName, const QString& reason)
{
    showMessage(fileCreateError(fileName, reason));
}

} // namespace app
