/*
 * Keeps the balls of the draw in progress: marca and desmarca flip one ball's flag and keep m_qtd
 * in step with it, limpaPedras clears every flag and panel, and recontaPedras rebuilds the count
 * from the flags.
 */
#include "draw/EstadoSorteio.h"

#include <algorithm>

namespace draw
{

EstadoSorteio::EstadoSorteio()
{
    // Every panel starts as not drawn.
    m_aparencia.fill(Aparencia::NaoSorteada);
    reiniciaOrdem();
    m_letras = {QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("G"),
                QStringLiteral("O")};
}

bool EstadoSorteio::marca(int b)
{
    if (m_sorteada[b]) return false;
    m_sorteada[b] = true;
    ++m_qtd;
    return true;
}

bool EstadoSorteio::desmarca(int b)
{
    if (!m_sorteada[b]) return false;
    m_sorteada[b] = false;
    --m_qtd;
    return true;
}

void EstadoSorteio::limpaPedras()
{
    m_sorteada.fill(false);
    m_aparencia.fill(Aparencia::NaoSorteada);
    m_qtd = 0;
    m_ultima = 0;
}

void EstadoSorteio::recontaPedras()
{
    // Counting starts at index 1 because slot 0 is never a ball; balls run 1 to 75.
    m_qtd = int(std::count(m_sorteada.begin() + 1, m_sorteada.end(), true));
}

void EstadoSorteio::reiniciaOrdem()
{
    m_textoOrdem = QStringLiteral("Ordem do sorteio:");
}

void EstadoSorteio::defineLetras(const QStringList& daConfiguracao)
{
    const char* defaults[5] = {"B", "I", "N", "G", "O"};
    m_letras.clear();
    for (int i = 0; i < 5; ++i) {
        const QString l = daConfiguracao.value(i);
        // A missing or empty entry keeps its default, so a list of "X", "", "Z" gives X, I, Z, G,
        // O.
        m_letras << (l.isEmpty() ? QString::fromLatin1(defaults[i]) : l);
    }
}

QString EstadoSorteio::textoUltima() const
{
    // Adding 100 and dropping the first digit pads to two digits: ball 7 gives "107", then "07",
    // so "B07".
    return m_ultima ? letraDaPedra(m_ultima) + QString::number(m_ultima + 100).mid(1) : QString();
}

} // namespace draw
