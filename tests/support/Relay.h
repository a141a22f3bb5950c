#pragma once

#include "app/Outcome.h"
#include "app/Services.h"

// What a window does with an operation of the core, for tests that script the dialog service:
// its questions are asked through the service (with the default button the subsystem gives
// each), its messages are shown there, in order.
namespace testing_support
{

template <class Q> app::Asker<Q> askDialogs(app::Answer (*defaultOf)(Q))
{
    return [defaultOf](Q q, const app::Message& m) {
        return app::dialogs().ask(m.text, m.caption, defaultOf(q));
    };
}

template <class T> T shown(T outcome)
{
    for (const app::Message& m : outcome.messages)
        app::dialogs().inform(m.text, m.caption, m.icon);
    return outcome;
}

} // namespace testing_support
