#pragma once

#include "draw/Ganhadores.h"

#include <QString>
#include <QStringList>
#include <array>

namespace draw
{

// The look of a ball panel: not drawn, the last drawn, drawn before.
enum class Aparencia { NaoSorteada, Ultima, Anterior };

// A draw by rounds ("Habilita sorteio por rodadas"): card n competes for prize p = n mod k
// (k when 0) only when p was named.
struct Rodadas {
    bool ativa = false;
    int cartelasPorFolha = 0;
    std::array<bool, 13> premios{};

    bool concorre(int numero) const
    {
        if (!ativa) return true;
        int p = numero % cartelasPorFolha;
        if (p == 0) p = cartelasPorFolha;
        return premios[p];
    }
};

// The state of the draw in progress, in memory only: which balls are drawn and in what order,
// the letters of the columns, the kind of draw and its mode, the rounds and the winners. The
// files keep it across a restart; the evaluation reads it.
class EstadoSorteio
{
public:
    enum class Modo { Parado, Manual, Escolhendo, PedraAPedra, Automatico };

    EstadoSorteio();

    // ---- Balls ---------------------------------------------------------------------------
    // Marks or unmarks ball b; false when it already was so.
    bool marca(int b);
    bool desmarca(int b);
    // No ball drawn, none shown as the last one.
    void limpaPedras();
    bool sorteada(int b) const { return b >= 1 && b <= 75 && m_sorteada[b]; }
    const std::array<bool, 76>& sorteadas() const { return m_sorteada; }
    int qtd() const { return m_qtd; }
    // The count again from the balls (the options record is written with it).
    void recontaPedras();
    Aparencia aparencia(int b) const { return m_aparencia[b]; }
    void defineAparencia(int b, Aparencia a) { m_aparencia[b] = a; }
    int ultima() const { return m_ultima; }
    void defineUltima(int b) { m_ultima = b; }
    // "Ordem do sorteio:" followed by the balls, each with one blank.
    const QString& textoOrdem() const { return m_textoOrdem; }
    void acrescentaOrdem(const QString& s) { m_textoOrdem += s; }
    void reiniciaOrdem();

    // ---- Letters -------------------------------------------------------------------------
    const QStringList& letras() const { return m_letras; }
    // The letters of the settings; an empty one keeps its default (B, I, N, G, O).
    void defineLetras(const QStringList& daConfiguracao);
    QString letraDaPedra(int b) const { return m_letras.value((b - 1) / 15); }
    // The last-ball display ("B07"), empty when no ball is shown.
    QString textoUltima() const;

    // ---- Kind of draw and mode -----------------------------------------------------------
    Modo modo() const { return m_modo; }
    void defineModo(Modo m) { m_modo = m; }
    bool automatico() const { return m_modo == Modo::Automatico; }
    // An electronic draw is in progress (its priority rule may apply).
    bool eletronico() const { return m_eletronico; }
    void defineEletronico(bool v) { m_eletronico = v; }
    int intervalo() const { return m_intervalo; }
    void defineIntervalo(int ms) { m_intervalo = ms; }
    // The automatic draw waits for the operator (a pause, a new winner, the partial report).
    bool suspenso() const { return m_suspenso; }
    void defineSuspenso(bool v) { m_suspenso = v; }
    // The priority rule replaced a drawn ball since the electronic draw started.
    bool prioridadeAplicada() const { return m_prioridadeAplicada; }
    void definePrioridadeAplicada(bool v) { m_prioridadeAplicada = v; }

    // ---- Rounds and winners --------------------------------------------------------------
    const Rodadas& rodadas() const { return m_rodadas; }
    void defineRodadas(const Rodadas& r) { m_rodadas = r; }
    // The round in play as the screens show it ("Participando do sorteio: 1ª 3ª "), empty
    // without rounds or before a draw starts.
    const QString& legendaRodada() const { return m_legendaRodada; }
    void defineLegendaRodada(const QString& t) { m_legendaRodada = t; }
    Ganhadores& ganhadores() { return m_ganhadores; }
    const Ganhadores& ganhadores() const { return m_ganhadores; }

private:
    std::array<bool, 76> m_sorteada{};
    std::array<Aparencia, 76> m_aparencia{};
    int m_qtd = 0;
    int m_ultima = 0;
    QString m_textoOrdem;
    QStringList m_letras;
    Modo m_modo = Modo::Parado;
    bool m_eletronico = false;
    int m_intervalo = 4000;
    bool m_suspenso = false;
    bool m_prioridadeAplicada = false;
    Rodadas m_rodadas;
    QString m_legendaRodada;
    Ganhadores m_ganhadores;
};

} // namespace draw
