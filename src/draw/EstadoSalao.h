#pragma once

// What the hall sees of the draw: a plain picture of the draw screen, made in one place from the
// engine and handed to everything that shows the draw to the players (the hall window, the board
// on the players' phones, the command-line tool). Nothing that shows it reads the engine itself.

#include "draw/Padroes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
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

// One announcement of the hall's feed: the winners a ball gave, the numbers of a tie-break as
// they come, or the wins a take-back undid. Each is announced once, in order, and replaces the one
// before it on the screens; the latest few stay in the history.
struct AnuncioSalao {
    enum class Tipo { Ganhadores, PedraMaior, Retirada };
    Tipo tipo = Tipo::Ganhadores;
    int numero = 0;                      // its place in the draw's feed, from 1
    int pedra = 0;                       // the ball it came with (for a withdrawal, the ball taken back)
    std::vector<GanhadorSalao> cartelas; // the first MaxGanhadoresJson of them
    int total = 0;                       // how many they are
    // One line for the history and the phones: "BINGO! Cartela 00321 — Cantos",
    // "Pedra maior — Cartela 00321 — Linha 5: 64", "Pedra 01 retirada — a cartela 00005 deixa de
    // ganhar".
    QString texto() const;
    bool operator==(const AnuncioSalao&) const = default;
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
    // What the engine holds now, from which seguinte() makes the feed: the winners found with
    // the number of balls drawn now, and the rows that have a tie-break number.
    std::vector<GanhadorSalao> daPedra;
    int totalDaPedra = 0;
    std::vector<GanhadorSalao> comPedraMaior;
    // The feed (seguinte()): the announcement on the screens now, if any, and the latest ones.
    std::optional<AnuncioSalao> anuncioAtual;
    std::vector<AnuncioSalao> historico; // oldest first, at most MaxHistorico
    // The rows of the announcement on the screens (those of anuncioAtual; empty when none).
    std::vector<GanhadorSalao> anuncio;
    int totalAnuncio = 0; // how many they are (at least anuncio.size())
    // The numbers of the validated cards (those competing), ascending; none when not known.
    std::shared_ptr<const std::vector<int>> validadas;
    bool emSorteio = false; // a draw is running
    bool encerrado = false; // the draw has just ended
    QString codigo;         // the verification code of the draw that ended ("3F2A 91C0 5B7E 0D14"), or ""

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

// The picture after a change, with the feed worked out from the one before: a ball that gave
// winners announces them; a ball without winners clears the screens; a tie-break number
// announces the tie-break as its numbers come; a take-back never announces a win and withdraws
// the wins it undoes; winners found later on the same ball are announced then. When a draw has
// just ended the hall keeps its last balls and winners, marked as ended, until the next draw
// starts.
inline constexpr size_t MaxHistorico = 10;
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
