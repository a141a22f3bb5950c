#pragma once

#include "app/Services.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

// How an operation of the core reports to the operator without talking to him: it returns the
// messages it produced, in order, and asks its questions through a callback that names each
// question by a value of the operation's own enum. A window shows the messages and answers the
// questions with message boxes; the command-line tool prints the messages and answers from its
// options. Nothing below the windows and the tool calls the dialog service.
namespace app
{

// One message for the operator, as a message box shows it.
struct Message {
    QString text;
    QString caption;
    Icon icon = Icon::Information;
};

// The messages of an operation and whether it did what it was asked.
struct Outcome {
    bool ok = true;
    std::vector<Message> messages;

    void tell(const QString& text, const QString& caption, Icon icon = Icon::Information)
    {
        messages.push_back({text, caption, icon});
    }
    // A failure: told to the operator and the operation counts as not done.
    void fail(const QString& text, const QString& caption, Icon icon = Icon::Error)
    {
        ok = false;
        messages.push_back({text, caption, icon});
    }
    void append(const Outcome& other)
    {
        ok = ok && other.ok;
        messages.insert(messages.end(), other.messages.begin(), other.messages.end());
    }
};

// A question asked in the middle of an operation. Q is the operation's enum naming the question;
// shown is the text and caption a window puts in its message box. True means Yes.
template <class Q> using Asker = std::function<bool(Q question, const Message& shown)>;

} // namespace app
