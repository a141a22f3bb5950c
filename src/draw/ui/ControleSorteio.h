#pragma once

#include "draw/Sorteio.h"

#include <QObject>
#include <QTimer>
#include <deque>
#include <utility>
#include <vector>

namespace draw::ui
{

// The running of the draw screen, without a widget: the balls clicked or typed while a pass or
// a tie-break runs, in order, the automatic draw's timer and the state that says when the next
// ball may come. The screen marks and draws the balls when it is told to (marca, sorteia) and
// brackets each pass it shows with comecaPasso()/terminaPasso().
class ControleSorteio : public QObject
{
    Q_OBJECT
public:
    explicit ControleSorteio(const Sorteio& sorteio, QObject* parent = nullptr);

    // The automatic draw's clock ("Timer"); its ticks arrive at tique().
    QTimer* timer() const { return m_timer; }

    // A pass (and its closing pause) is running.
    bool passando() const { return m_passando; }
    // The winners window is revealing its tie-break numbers.
    bool revelando() const { return m_revelando; }
    // No ball may be drawn or marked now.
    bool ocupado() const { return m_passando || m_revelando; }
    // The balls waiting for their turn, oldest first.
    std::vector<int> fila() const;

    // A ball clicked or typed: marked now (marca), or queued while a pass or a tie-break runs.
    void pedraPedida(int ball, Sorteio::Origem origem);
    // Marks the queued balls one by one, as long as no pass or tie-break holds them.
    void esvaziaFila();
    // The draw ended: the queued balls are dropped and shown free again.
    void descartaFila();

    // A tick of the automatic draw: the next ball now, or as soon as the running pass ends.
    void tique();

    // A pass starts; answers whether one was already running (the partial report may run
    // inside a ball's closing pause), to hand back to terminaPasso.
    bool comecaPasso();
    // The pass ends: a tick that came meanwhile and the queued balls take their turn.
    void terminaPasso(bool antes);

    void desempateComecou() { m_revelando = true; }
    // The tie-break numbers are all out; retomaAposDesempate() then lets the waiting tick and
    // balls in (the screen sets its buttons in between).
    void desempateTerminou() { m_revelando = false; }
    void retomaAposDesempate();

signals:
    // Shows ball b as waiting for its turn on the board (or no longer waiting).
    void emEspera(int b, bool esperando);
    // Marks ball b now, its pass included.
    void marca(int b, Sorteio::Origem origem);
    // The automatic draw's next ball is due.
    void sorteia();

private:
    struct PedraNaFila {
        int pedra = 0;
        Sorteio::Origem origem = Sorteio::Origem::Clique;
    };

    const Sorteio& m_s;
    QTimer* m_timer = nullptr;
    bool m_passando = false;
    bool m_revelando = false;
    bool m_tiquePendente = false;   // a tick came while a pass or a tie-break ran
    bool m_esvaziando = false;      // the queued balls are being marked one by one
    std::deque<PedraNaFila> m_fila; // balls clicked or typed while a pass or a tie-break ran
};

} // namespace draw::ui
