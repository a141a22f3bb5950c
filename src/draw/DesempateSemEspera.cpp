/*
 * Runs a highest-ball tie-break in one call. It sorts the winners by type, plans the participants,
 * writes the list, starts the tie-break and draws one number per participant in plan order. It
 * then writes the list again with the numbers.
 */
#include "draw/DesempateSemEspera.h"

#include "draw/Sorteio.h"

namespace draw
{

ResultadoDesempate sorteiaPedraMaior(Sorteio& s, int a, const QString& t, pedramaior::Escopo escopo)
{
    ResultadoDesempate r;
    std::vector<Ganhador> rows = s.ganhadores();
    pedramaior::ordenaPorTipo(rows);
    const pedramaior::Plano plano = pedramaior::planeja(rows, a, t, escopo);
    r.mensagem = plano.mensagem;
    r.concorrentes = int(plano.participantes.size());
    r.append(s.defineDesempates(rows));
    if (plano.grandeDemais()) {
        r.grandeDemais = true;
        return r;
    }
    const app::Outcome inicio = s.iniciaDesempate(int(plano.participantes.size()), plano.pool);
    r.append(inicio);
    if (!inicio.ok) return r;
    for (std::size_t i : plano.participantes) {
        Ganhador& g = rows[i];
        const Sorteio::NumeroDesempate n = s.sorteiaDesempate(g.numero, g.tipo);
        r.append(n);
        if (!n.numero) break; // not recorded (told): the tie-break ends here
        g.pedra = *n.numero;
        // pedraDec falls as the number rises, e.g. 734 gives 10266.
        g.pedraDec = 11000 - *n.numero;
        r.participantes.push_back(g);
    }
    r.append(s.defineDesempates(rows));
    return r;
}

} // namespace draw
