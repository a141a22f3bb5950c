#pragma once

#include "app/Outcome.h"
#include "app/Services.h"
#include "draw/Sorteio.h"

namespace draw::ui
{

// Shows one message of the draw in a message box.
inline void mostra(const app::Message& m)
{
    app::dialogs().inform(m.text, m.caption, m.icon);
}

// Shows the operator what the draw met on its way (a failed write, a file moved aside), oldest
// first. Answers whether a write failed among them.
inline bool mostraAvisos(Sorteio& s)
{
    const app::Outcome o = s.tomaAvisos();
    for (const app::Message& m : o.messages)
        mostra(m);
    return !o.ok;
}

// The draw's questions as message boxes, No being the default button of each.
inline Perguntador perguntaAoOperador()
{
    return [](Pergunta, const app::Message& m) {
        return app::dialogs().ask(m.text, m.caption, app::Answer::No);
    };
}

} // namespace draw::ui
