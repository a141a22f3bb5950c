#pragma once

#include "app/Outcome.h"
#include "fechamento/Contas.h"
#include "fechamento/Emissoes.h"

#include <QString>
#include <optional>
#include <vector>

// The closing of an event ("Fechamento do evento"): the accounts a treasurer signs. Everything
// comes from the working files as they are: the paper from the log of print runs, the sales from
// the validated set (the lot is the seller's bundle), the prizes from the draws' records
// ("Registro-*.txt", every winner and tie-break number with the record's verification code) and
// the spin list, the money from "Contas.cds". Every figure reconciles with the others:
// printed = sold and printed + unsold, sold = sold and printed + sold without a logged print, and
// the sellers' counts add up to the cards sold.
namespace fechamento
{

// Where the cards of a seller's row came from.
enum class Origem { Lote, Importacao, Planilha, Direta };

struct Vendedor {
    Origem origem = Origem::Lote;
    int lote = 0;
    std::vector<int> cartelas; // ascending
    QString nome() const;      // "Lote 7", "Importação, lote 3", "Planilha", "Validação direta"
};

struct Premio {
    QString registro; // the record's file name
    int premio = 0;   // the prize number of the sheet position (rounds), 0 when none
    QString tipo;     // the pattern ("Linha 2", "Cantos", "Cheia")
    int cartela = 0;
    std::optional<int> lote, lan;
    int pedras = 0;               // won with this many balls drawn
    int pedra = 0;                // the ball that made it (0 when the record does not say)
    std::optional<int> desempate; // the tie-break number drawn for this card
    bool venceDesempate = false;  // the highest number among those tied
    bool empate = false;          // a tie-break was drawn for this pattern and ball
    QString legenda;              // the prize caption of the settings record
    std::optional<qint64> valor;  // its value, when the organiser gave one
    // The card keeps the prize: no tie-break, or it won the tie-break.
    bool pago() const { return !empate || venceDesempate; }
};

struct PremioGiro {
    int premio = 0;
    int cartela = 0;
    QString lote, lan;
};

struct SorteioFechado {
    QString registro; // file name
    QString hash;     // the record's last hash
    QString codigo;   // its short form
    int pedras = 0;
    int ganhadores = 0;
    bool encerrado = false; // the record ends with the end of the draw
    QString continuadoEm;   // a later record took its balls up (its prizes are counted there)
};

struct Fechamento {
    // Paper.
    std::vector<Emissao> emissoes;
    qint64 impressas = 0;                // distinct cards of complete runs
    qint64 reimpressoes = 0;             // prints of a card beyond its first
    qint64 vendidas = 0;                 // validated
    qint64 vendidasImpressas = 0;        // validated and printed
    qint64 naoVendidas = 0;              // printed, not validated
    std::vector<int> vendidasSemEmissao; // validated, never in a complete run of the log
    qint64 emCanceladas = 0;             // cards of cancelled runs outside every complete one
    // Sellers, in lot order; imports, the spreadsheet and direct validation each their own rows.
    std::vector<Vendedor> vendedores;
    // Prizes.
    std::vector<Premio> premios;
    std::vector<PremioGiro> giro;
    std::vector<SorteioFechado> sorteios;
    // Money.
    Contas contas;
    QString legendas[13]; // prize captions 1..12
    qint64 entrada = 0;   // cards sold times the price (0 without a price)
    qint64 saida = 0;     // the prizes paid whose value is known
    int premiosSemValor = 0;
    qint64 saldo() const { return entrada - saida; }
    qint64 somaVendedores() const;

    // What the organiser should know (warnings) and whether every file could be read.
    app::Outcome avisos;

    // The closing of the folder's event. giro: the spin list when the caller read it already
    // (the command-line tool reads it before the start-up preparation empties it); otherwise it
    // is read from "RodaSorte.cds".
    static Fechamento monta(const QString& folder, const std::vector<PremioGiro>* giro = nullptr);
    // The spin list of the folder ("RodaSorte.cds"), empty when there is none.
    static std::vector<PremioGiro> leGiro(const QString& folder);
};

// "12-19, 25, 31-33": a list of card numbers in ascending order, runs joined.
QString faixas(const std::vector<int>& cartelas);

// The CSV files of the closing, one a table, in the folder: "Fechamento-papel.csv",
// "Fechamento-emissoes.csv", "Fechamento-vendedores.csv", "Fechamento-premios.csv",
// "Fechamento-giro.csv" and "Fechamento-resultado.csv"; Windows-1252 with ";" and CRLF like the
// program's other CSV files. Each written whole under a temporary name. The files written go to
// *written; a failure is told in the outcome (and ends the writing).
app::Outcome gravaCsv(const Fechamento& f, const QString& folder, QStringList* written = nullptr);

} // namespace fechamento
