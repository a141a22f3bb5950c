#pragma once

#include "app/Outcome.h"

#include <QString>

// How windows present what the core reports: its messages in message boxes (through the dialog
// service) and its questions as Yes/No boxes.
namespace app
{

void showMessage(const Message& message);
// Every message of an operation, in order.
void showOutcome(const Outcome& outcome);
// The standard conversion error and file error (see app/Messages.h).
void showInvalidInteger(const QString& typed);
void showFileCreateError(const QString& fileName, const QString& reason);

// A question of the core in a Yes/No box; defaultOf gives the default button of each question.
template <class Q> Asker<Q> askInBox(Answer (*defaultOf)(Q))
{
    return [defaultOf](Q question, const Message& shown) {
        return dialogs().ask(shown.text, shown.caption, defaultOf(question));
    };
}

} // namespace app
