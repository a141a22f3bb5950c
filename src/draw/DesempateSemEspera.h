#pragma once

#include "app/Outcome.h"
#include "draw/Ganhadores.h"
#include "draw/PedraMaior.h"

#include <QString>
#include <vector>

namespace draw
{

class Sorteio;

// "Sortear pedra maior" with nothing revealed slowly (the command-line tool): the tie-break
// among the winners tied with the rows of a balls and type t in the scope, every number drawn
// (from the seeded stream in an electronic draw, from the random service otherwise), recorded
// before it counts and written to the winners list like the winners window's.
struct ResultadoDesempate : app::Outcome {
    QString mensagem;                    // the information message before the draw
    bool grandeDemais = false;           // too many cards: nothing drawn
    int concorrentes = 0;                // the cards tied
    std::vector<Ganhador> participantes; // with their numbers, in the order drawn
};
ResultadoDesempate sorteiaPedraMaior(Sorteio& s, int a, const QString& t, pedramaior::Escopo escopo);

} // namespace draw
