/*
 * Sorts winner rows and plans the "pedra maior" tie-break. planeja clears every row's drawn
 * number, picks the participants by scope and sizes the pool, and sorteiaNumero then gives one
 * number per call from 1..pool, never one already marked in dados, which the caller keeps across
 * calls. ordenaPorDesempate sorts rows by the PedraDec a tie-break leaves.
 */
#include "draw/PedraMaior.h"

#include "app/Services.h"

#include <algorithm>

namespace draw::pedramaior
{

void ordenaPorTipo(std::vector<Ganhador>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Ganhador& x, const Ganhador& y) {
        if (x.pedras != y.pedras) return x.pedras < y.pedras;
        if (x.tipo != y.tipo) return x.tipo < y.tipo;
        return x.numero < y.numero;
    });
}

void ordenaPorDesempate(std::vector<Ganhador>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Ganhador& x, const Ganhador& y) {
        if (x.pedras != y.pedras) return x.pedras < y.pedras;
        // A row with no PedraDec counts as -1, so it sorts before any row with a drawn number.
        const int dx = x.pedraDec.value_or(-1), dy = y.pedraDec.value_or(-1);
        if (dx != dy) return dx < dy;
        return x.numero < y.numero;
    });
}

Plano planeja(std::vector<Ganhador>& rows, int a, const QString& t, Escopo escopo)
{
    Plano p;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Ganhador& g = rows[i];
        g.pedra.reset();
        g.pedraDec = 12000;
        // Todas takes every row whatever its pedras or tipo; Pedras matches only the count a,
        // PedrasETipo also the type t.
        const bool entra =
            escopo == Escopo::Todas || (g.pedras == a && (escopo == Escopo::Pedras || g.tipo == t));
        if (entra) p.participantes.push_back(i);
    }
    const int n = int(p.participantes.size());
    const QString total = QStringLiteral("Total de %1 cartelas concorrendo.").arg(n);
    switch (escopo) {
    case Escopo::PedrasETipo:
        p.mensagem =
            QStringLiteral("Registro marcado para pedra maior: Pedras=%1 e Tipo=%2. ").arg(a).arg(t) + total;
        break;
    case Escopo::Pedras:
        p.mensagem = QStringLiteral("Registro marcado para pedra maior: Pedras=%1. ").arg(a) + total;
        break;
    case Escopo::Todas:
        p.mensagem = total;
        break;
    }
    // 30 participants draw from 75 and 60 from 120; 5001 give 10002, above MaiorPool, so
    // grandeDemais() holds and the message says at most 5000.
    p.pool = n <= 50 ? 75 : 2 * n;
    return p;
}

int sorteiaNumero(std::vector<bool>& dados, int pool, app::RandomService& random)
{
    return sorteiaNumero(dados, pool, [&random](int p) { return random.uniform(1, p); });
}

int sorteiaNumero(std::vector<bool>& dados, int pool, const std::function<int(int)>& uniforme)
{
    // Index 0 is never used and index pool must exist, hence the size pool + 1; an existing larger
    // vector is kept as it is.
    if (int(dados.size()) < pool + 1) dados.resize(std::size_t(pool) + 1, false);
    int n;
    // Numbers out of 1..pool or already given are drawn again, so the loop ends only while some
    // number in 1..pool is still free.
    do {
        n = uniforme(pool);
    } while (n < 1 || n > pool || dados[std::size_t(n)]);
    dados[std::size_t(n)] = true;
    return n;
}

QString mensagemGrandeDemais(int participantes)
{
    return QStringLiteral("São %1 cartelas concorrendo: o sorteio de pedra maior atende no máximo 5000 "
                          "cartelas. Escolha um grupo menor de cartelas e sorteie novamente.")
        .arg(participantes);
}

} // namespace draw::pedramaior
