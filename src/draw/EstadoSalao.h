#pragma once

// What the hall sees of the draw: a plain picture of the draw screen, made in one place from the
// engine and handed to everything that shows the draw to the players (the hall window, the board
// on the players' phones, the command-line tool). Nothing that shows it reads the engine itself.

#include "draw/Padroes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace cards
{
class CardTable;
}

namespace draw
{

class Sorteio;

// A pattern in play as the hall shows it: its caption and the cells of its picture (no picture
// when the mask is 0, as for "Bate com ").
struct PadraoSalao {
    QString legenda;
    Mascara mascara = 0;
    bool operator==(const PadraoSalao&) const = default;
};

// A row of the winners list as the hall shows it.
struct GanhadorSalao {
    int cartela = 0;
    QString tipo;
    int pedras = 0;                // balls drawn when the win was found
    std::optional<int> pedraMaior; // the tie-break number, once drawn
    bool operator==(const GanhadorSalao&) const = default;
};

struct EstadoSalao {
    QString titulo;                              // the event's title
    QStringList letras{"B", "I", "N", "G", "O"}; // the column letters as set
    std::vector<int> pedras;                     // the drawn balls, in drawn order
    int ultima = 0;                              // the last ball shown, 0 for none
    QString rodada;                              // "Participando do sorteio: 1ª 3ª " or ""
    std::vector<PadraoSalao> padroes;            // in play, the full card last
    bool mostraGanhadores = true;                // "Apresentar cartelas ganhadoras"
    std::vector<GanhadorSalao> ganhadores;       // the latest rows of the list (empty when not shown)
    int totalGanhadores = 0;                     // rows of the whole list (at least ganhadores.size())
    std::vector<GanhadorSalao> anuncio;          // the winners of this ball or tie-break (the first ones)
    int totalAnuncio = 0;                        // how many they are (at least anuncio.size())
    bool emSorteio = false;                      // a draw is running
    bool encerrado = false;                      // the draw has just ended
    QString codigo; // the verification code of the draw that ended ("3F2A 91C0 5B7E 0D14"), or ""

    int sorteadas() const { return int(pedras.size()); }
    int restam() const { return 75 - sorteadas(); }
    bool sorteada(int b) const;
    // "B07": the letter of the ball's row and the ball as two digits.
    QString textoPedra(int b) const;
    bool operator==(const EstadoSalao&) const = default;
};

// The hall's picture of the draw as the engine holds it now (its round caption included). titulo
// is the event's title.
EstadoSalao estadoSalao(const Sorteio& s, const QString& titulo);

// The picture after a change: when a draw has just ended the hall keeps its last balls and
// winners, marked as ended, until the next draw starts.
EstadoSalao seguinte(const EstadoSalao& anterior, EstadoSalao novo);

// The balls of a draw-order text ("Ordem do sorteio: 07 23 -23 ") in drawn order: a ball taken
// back ("-23") leaves the list.
std::vector<int> pedrasDaOrdem(const QString& textoOrdem);

// The patterns the options put in play, in the order of the draw screen, the full card last.
struct Opcoes;
std::vector<PadraoSalao> padroesEmJogo(const Opcoes& o);

// GET /estado: the whole picture as JSON (UTF-8). Of the winners, the last MaxGanhadoresJson
// rows of the list and the first MaxGanhadoresJson of the announcement are sent, with the total.
inline constexpr size_t MaxGanhadoresJson = 500;
QByteArray estadoJson(const EstadoSalao& e);
// GET /cartela/N: the card's 24 numbers, which of them are drawn and how many are missing;
// nullopt for a card the table does not hold.
std::optional<QByteArray> cartelaJson(const cards::CardTable& table, int numero, const EstadoSalao& e);

// The ball said aloud: its letter and its number in Portuguese words ("B, sete").
QString narracao(int ball, const QString& letra);

// The event's title ("Titulo" of "dados.cds" in the folder), "" when it cannot be read.
QString tituloDoEvento(const QString& folder);

} // namespace draw
