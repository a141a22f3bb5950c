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
    s.defineDesempates(rows);
    if (plano.grandeDemais()) {
        r.grandeDemais = true;
        return r;
    }
    if (!s.iniciaDesempate(int(plano.participantes.size()), plano.pool)) return r;
    for (std::size_t i : plano.participantes) {
        Ganhador& g = rows[i];
        const std::optional<int> n = s.sorteiaDesempate(g.numero, g.tipo);
        if (!n) break; // not recorded (told): the tie-break ends here
        g.pedra = *n;
        g.pedraDec = 11000 - *n;
        r.participantes.push_back(g);
    }
    s.defineDesempates(rows);
    return r;
}

} // namespace draw
