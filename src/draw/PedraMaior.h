#pragma once

#include "draw/Ganhadores.h"

#include <QString>
#include <functional>
#include <vector>

namespace app
{
class RandomService;
}

// The tie-break of the winners window ("Sortear pedra maior"): every tied row gets a different
// random number and the higher number takes the prize.
namespace draw::pedramaior
{

enum class Escopo {
    PedrasETipo, // "Sortear por pedras sorteadas / tipo"
    Pedras,      // "Sortear por pedras sorteadas"
    Todas        // "Sortear todas as cartelas listadas"
};

// The most numbers a tie-break can give.
inline constexpr int MaiorPool = 10000;

// The list orders: "Pedras;Tipo;Numero" and, after a tie-break, "Pedras;PedraDec;Numero"
// (an empty PedraDec first). Both keep rows with equal keys in their order.
void ordenaPorTipo(std::vector<Ganhador>& rows);
void ordenaPorDesempate(std::vector<Ganhador>& rows);

struct Plano {
    std::vector<std::size_t> participantes; // indexes into the rows, in list order
    QString mensagem;                       // the information message before the draw
    int pool = 0;                           // numbers 1..pool are drawn
    bool grandeDemais() const { return pool > MaiorPool; }
};

// Steps 3 to 6 of the tie-break on rows in "Pedras;Tipo;Numero" order: every row's "Pedra" is
// cleared and its "PedraDec" set to 12000; the participants are those tied with (a, t) in the
// given scope.
Plano planeja(std::vector<Ganhador>& rows, int a, const QString& t, Escopo escopo);

// A number from 1 to pool not given yet in this tie-break (dados[n] marks the given ones,
// size pool + 1); marks it. Numbers are drawn uniformly from 1 to pool until one is new: by the
// random service, or by uniforme (a number from 1 to the pool it is given).
int sorteiaNumero(std::vector<bool>& dados, int pool, app::RandomService& random);
int sorteiaNumero(std::vector<bool>& dados, int pool, const std::function<int(int)>& uniforme);

// The message shown instead of drawing when the pool would be too large.
QString mensagemGrandeDemais(int participantes);

} // namespace draw::pedramaior
