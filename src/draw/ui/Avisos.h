#pragma once

#include "app/Services.h"
#include "draw/Sorteio.h"

namespace draw::ui
{

// Shows the operator what the draw engine met on its way (a failed write, a file moved aside),
// oldest first. Answers whether a write failed among them.
inline bool mostraAvisos(Sorteio& s)
{
    bool falha = false;
    for (const Aviso& a : s.tomaAvisos()) {
        app::dialogs().inform(a.texto, a.titulo, a.icone);
        falha = falha || a.falha;
    }
    return falha;
}

} // namespace draw::ui
