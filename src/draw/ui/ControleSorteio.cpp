#include "draw/ui/ControleSorteio.h"

#include <algorithm>

namespace draw::ui
{

ControleSorteio::ControleSorteio(const Sorteio& sorteio, QObject* parent) : QObject(parent), m_s(sorteio)
{
    setObjectName(QStringLiteral("ControleSorteio"));
    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    connect(m_timer, &QTimer::timeout, this, &ControleSorteio::tique);
}

std::vector<int> ControleSorteio::fila() const
{
    std::vector<int> out;
    for (const PedraNaFila& p : m_fila)
        out.push_back(p.pedra);
    return out;
}

void ControleSorteio::pedraPedida(int ball, Sorteio::Origem origem)
{
    // Every click counts, in order, each with its own pass: a click that comes while a pass
    // (or its closing pause) or a tie-break runs waits for its turn.
    m_fila.push_back({ball, origem});
    if (m_passando || m_revelando || m_esvaziando) {
        emit emEspera(ball, true); // seen to be taken, and waiting
        return;
    }
    esvaziaFila();
}

void ControleSorteio::esvaziaFila()
{
    if (m_esvaziando) return;
    m_esvaziando = true;
    while (!m_fila.empty() && !m_passando && !m_revelando) {
        const PedraNaFila pedida = m_fila.front();
        m_fila.pop_front();
        if (std::none_of(m_fila.begin(), m_fila.end(),
                         [&](const PedraNaFila& p) { return p.pedra == pedida.pedra; }))
            emit emEspera(pedida.pedra, false);
        emit marca(pedida.pedra, pedida.origem);
    }
    m_esvaziando = false;
}

void ControleSorteio::descartaFila()
{
    const std::deque<PedraNaFila> fila = std::exchange(m_fila, {});
    for (const PedraNaFila& b : fila)
        emit emEspera(b.pedra, false);
}

void ControleSorteio::tique()
{
    m_timer->setInterval(m_s.intervaloAutomatico());
    if (m_passando || m_revelando) {
        // A tick inside the closing pause of the previous ball or a tie-break: the next ball's
        // turn comes as soon as it ends.
        m_tiquePendente = true;
        return;
    }
    emit sorteia();
}

bool ControleSorteio::comecaPasso()
{
    return std::exchange(m_passando, true);
}

void ControleSorteio::terminaPasso(bool antes)
{
    m_passando = antes;
    if (!m_passando && !m_revelando && m_tiquePendente) {
        m_tiquePendente = false;
        if (m_timer->isActive() && m_s.sorteioAutomatico())
            QTimer::singleShot(0, this, &ControleSorteio::tique);
    }
    // Balls clicked during the pause: marked one by one from here (or by the loop that marks them).
    if (!m_passando && !m_revelando && !m_esvaziando && !m_fila.empty())
        QTimer::singleShot(0, this, &ControleSorteio::esvaziaFila);
}

void ControleSorteio::retomaAposDesempate()
{
    if (m_tiquePendente && !m_passando) {
        m_tiquePendente = false;
        if (m_timer->isActive() && m_s.sorteioAutomatico())
            QTimer::singleShot(0, this, &ControleSorteio::tique);
    }
    if (!m_fila.empty()) QTimer::singleShot(0, this, &ControleSorteio::esvaziaFila);
}

} // namespace draw::ui
