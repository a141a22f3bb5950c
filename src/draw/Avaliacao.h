#pragma once

// The evaluation pass: given the competing cards, the balls drawn, the options and the custom
// pattern in play, it builds the draw memo, the near-full, partial-results and result lists,
// the counters and the pé-frio list, and notes the winners. Pure logic: no files, no windows,
// no services. Each card is kept as its numbers and a bit mask of its covered cells, updated
// ball by ball, so a pass over 99 999 cards takes a few milliseconds.
//
//   Avaliacao a;
//   a.defineConcorrentes(cards, estado.sorteadas());
//   a.marca(7); ...                                  // as the balls are drawn or taken back
//   ResultadoAvaliacao r = a.passo({qtd, false, rodadas, ordem}, opcoes, ganhadores);
//   a.memo(), a.tabelaSorteio(), a.tabelaPar(), a.tabelaMenos(), counters

#include "draw/EstadoSorteio.h"
#include "draw/Ganhadores.h"
#include "draw/Opcoes.h"
#include "draw/Padroes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace draw
{

// One competing card (an entry of Concorrentes), parsed once when the list is built.
struct Cartela {
    std::array<std::uint8_t, 24> numeros{}; // balls 1..75, position k at [k-1]
    int numero = 0;
    int lote = 0;
    int lan = 0;

    // The 60-character entry: the 48 characters of the record, the number as 5 digits, the lot
    // as 4 and the launch as 3, with leading zeros.
    QByteArray entrada() const;
    // Parses an entry; false when it does not hold 24 balls 1..75 and the three numbers.
    static bool deEntrada(const QByteArray& entry, Cartela* out);
};

// A row of the near-full table (TableSorteio, "sorteadas.cds").
struct LinhaSorteio {
    QString cartela; // five digits
    int pedras = 0;  // missing balls
    int decres = 0;  // 12 - pedras
    int lote = 0;
    int lan = 0;
    QString faltaPedra; // the one missing ball as two digits, when pedras is 1
};

// A row of the partial-results table (TablePar, "parcial.cds").
struct LinhaPar {
    QString tipo;
    QString cartela; // five digits
    int lote = 0;
    int lan = 0;
    int pedras = 0;
    int acertos = 0;
    QString falta;
    int decres = 0;
};

// A row of the partial results as UTF-8 bytes, valid only while it is handed over (the table
// written fast, without a text object a row).
struct LinhaParBytes {
    std::string_view tipo;
    std::string_view cartela; // five digits
    int lote = 0;
    int lan = 0;
    int pedras = 0;
    int acertos = 0;
    std::string_view falta;
    int decres = 0;
};

// A row of the result list (TableMenos, "Menos.cds"); empty lot/launch are nullopt.
struct LinhaMenos {
    QString ordem;
    int numero = 0;
    std::optional<int> lote;
    std::optional<int> lan;
};

// What a pass needs besides the cards, the options and the winners list.
struct EntradaPasso {
    int qtd = 0;                // balls drawn
    bool modoRelatorio = false; // "Relatório da pedra": every card's partial rows
    Rodadas rodadas;            // the cards competing in a draw by rounds
    QString textoOrdem;         // the draw order, kept with the result list
};

// What the pass did.
struct ResultadoAvaliacao {
    bool avaliou = false;           // the memo and the tables were rebuilt
    bool opcoesDesmarcadas = false; // "Desmarca após sorteado" unticked options
    bool houveCheia = false;        // a full card was seen in this draw
};

class Avaliacao
{
public:
    // ---- Cards and balls -------------------------------------------------------------------
    // The competing cards; the cells of the balls already drawn are covered.
    void defineConcorrentes(std::vector<Cartela> cards, const std::array<bool, 76>& sorteadas);
    const std::vector<Cartela>& concorrentes() const { return m_cartelas; }
    void marca(int b);
    void desmarca(int b);
    // Every cell uncovered.
    void limpaPedras();
    // The winner types noted per card are forgotten (the winners list was emptied or cut).
    void esqueceGanhos();
    // The draw ended: the near-full table is empty.
    void esqueceQuaseCheias();

    // ---- The pass ------------------------------------------------------------------------
    // A new draw: counters, tables, memo and pé-frio list emptied.
    void reinicia();
    // The next pass evaluates as soon as the ball count allows (the skip after a quiet pass ends).
    void zeraPulo() { m_pula = 0; }
    // The pass after a ball: decides whether this ball is evaluated, evaluates, unticks
    // won patterns in opcoes under "Desmarca após sorteado", builds the result list once a card
    // is full and the armadas lines. New winners go to ganhadores.
    ResultadoAvaliacao passo(const EntradaPasso& in, Opcoes& opcoes, Ganhadores& ganhadores);
    // Completed rows of the partial results read "* Bateu *" until the next pass.
    void marcaRelatorio() { m_parBateu = true; }
    bool relatorioMarcado() const { return m_parBateu; }

    // ---- Results ---------------------------------------------------------------------------
    QStringList memo() const;
    QString memoTexto() const { return QString::fromUtf8(m_memo.data(), qsizetype(m_memo.size())); }
    int linhasMemo() const { return m_memoLinhas; }
    std::vector<LinhaSorteio> tabelaSorteio() const; // ascending "decres", stable
    std::vector<LinhaPar> tabelaPar() const;         // "Tipo" then "pedras", stable
    // The rows of tabelaPar(), in its order, one at a time; fn answers false to stop there.
    // False when stopped.
    bool paraCadaLinhaPar(const std::function<bool(const LinhaParBytes&)>& fn) const;
    const std::vector<LinhaMenos>& tabelaMenos() const { return m_menos; }
    std::size_t linhasPar() const { return m_par.size(); }
    // Each pass that rebuilt the tables (and the result list) counts one more.
    std::uint64_t geracaoTabelas() const { return m_geracaoTabelas; }
    std::uint64_t geracaoMenos() const { return m_geracaoMenos; }
    const QString& textoOrdemResultado() const { return m_ordemResultado; }
    int contagemCheia(int m) const { return m_contagemCheia[m]; }
    int contagemTipo(Grupo g, int m) const { return m_contagemTipo[static_cast<int>(g)][m]; }
    int armadasPorPedra(int b) const { return m_armadasPorPedra[b]; }
    int faltandoUma() const { return m_faltandoUma; }
    int contagemDuasLCD() const { return m_contagemDuasLCD; }
    int pulaConferencia() const { return m_pula; }
    bool houveCheia() const { return m_houveCheia; }
    bool peFrioAtivo() const { return m_peFrioAtivo; }
    QStringList listaPeFrio() const;

private:
    struct ItemPar {
        std::uint32_t cartela; // index into m_cartelas
        std::uint8_t grupo;    // Grupo
        std::uint8_t pedras;
        std::uint8_t acertos;
        std::uint8_t indice; // catalogue index (ordinary patterns), 255 otherwise
        Mascara faltando;    // missing positions (ordered by the pattern's cells when written)
    };
    struct ItemSorteio {
        std::uint32_t cartela;
        std::uint8_t pedras;
        std::uint8_t falta; // the missing ball when pedras is 1
    };
    // A pattern in play for this pass.
    struct EmJogo {
        Mascara mascara;
        std::uint8_t grupo;
        std::uint8_t indice;
        std::uint8_t quantidade;
        int tipo; // winner type id
        std::string_view memo;
    };

    void conferePasso();
    bool anotaCartela(std::uint32_t idx, int tipo);
    void confereTipos(std::uint32_t idx);
    bool desmarcaAposSorteado();
    void montaMenos(const QString& textoOrdem);
    void apresentaArmadas();
    void linhaMemo(std::string_view s);
    void linhaGanho(const Cartela& c, std::string_view memo);
    void fechaLinha(const Cartela& c);
    void acrescentaFalta(std::string& s, const ItemPar& item) const;
    std::string_view rotulo(int grupo) const;

    std::vector<Cartela> m_cartelas;
    std::vector<Mascara> m_cobertas;                       // covered positions of each card
    std::vector<std::uint8_t> m_acertos;                   // how many positions of each card are covered
    std::array<std::vector<std::uint32_t>, 76> m_porPedra; // (card index << 5) | (position - 1)
    std::vector<std::uint32_t> m_ganhou; // per card: the fixed type ids noted (a cache of the list)

    int m_pula = 0;
    bool m_houveCheia = false;
    bool m_peFrioAtivo = false;
    int m_faltandoUma = 0;
    std::array<int, 76> m_armadasPorPedra{};
    std::array<int, 6> m_contagemCheia{};
    std::array<std::array<int, 3>, QtdGrupos> m_contagemTipo{};
    int m_contagemDuasLCD = 0;
    std::vector<ItemSorteio> m_sorteio[6]; // by missing count
    std::vector<ItemPar> m_par;
    std::vector<std::uint32_t> m_parUm[QtdGrupos]; // indices of rows with pedras 1, per group
    bool m_parBateu = false;
    std::vector<std::uint32_t> m_peFrio; // (card index << 5) | hits, at most 1000 entries
    std::vector<LinhaMenos> m_menos;
    QString m_ordemResultado;
    std::uint64_t m_geracaoTabelas = 0;
    std::uint64_t m_geracaoMenos = 0;
    std::string m_memo;
    int m_memoLinhas = 0;

    // Per pass: what the pass reads (set by passo() for its duration) and the patterns in play.
    int m_qtd = 0;
    bool m_modoRelatorio = false;
    Rodadas m_rodadas;
    Opcoes* m_opcoes = nullptr;
    Ganhadores* m_ganhadores = nullptr;
    std::vector<EmJogo> m_emJogo; // the ordinary patterns in play, in check order
    int m_tipoPer = 0;
    bool m_bateComEmJogo = false;
    int m_nBateCom = 0;
    bool m_personalizadoEmJogo = false;
    Mascara m_mascaraPer = 0;
    std::string m_memoPer;   // " BATEU " + the name in capitals
    std::string m_rotuloPer; // "*** " + the name without blanks
    QString m_nomeTipoPer;
    bool m_duasLCDEmJogo = false;
    bool m_parEmJogo = false; // rows go to TablePar
};

} // namespace draw
