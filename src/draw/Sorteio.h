#pragma once

// The draw engine: drawn balls, the competing cards, the evaluation pass after each ball and
// everything it leaves for the draw screen. No windows here; the screen feeds the engine and
// shows what it produces.
//
// Usage (the draw screen):
//
//   draw::Sorteio& s = draw::sorteio();         // the program's engine (or a local one in tests)
//   s.abre(folder);                             // opening the draw tile: builds Concorrentes,
//                                               // asks "Cartelas concorrendo ...", unticks the
//                                               // pattern options, GravaOpcoesSorteio
//   s.defineOpcoes(opts);                       // on every click of an option box
//   s.gravaOpcoesSorteio();                     // after a change of "Bate com "
//   auto r = s.inicia({Tipo::Manual, rodadas, "6", "1,3"});
//                                               // "Sorteio manual"/"Sorteio eletrônico": may be
//                                               // refused (r.recusa, already shown); asks
//                                               // "Insere as pedras do último sorteio?"
//   s.escolhePedraAPedra(); / s.escolheAutomatico(); s.confirmaIntervalo("4");
//   auto c = s.clicaPedra(7);                   // a click on a ball panel; c.passo when a pass ran
//   auto b = s.sorteiaPedra();                  // "Sortear pedra": the ball, already committed;
//   ... sound, picture ...; auto p = s.confere(); // then the pass
//   s.tomaAvisos();                             // failed writes and moved files, for the operator
//   s.memo(), s.ganhadores(), s.tabelaSorteio(), s.tabelaPar(), s.tabelaMenos(), counters
//   s.relatorioParcial();                       // "Relatório da pedra"
//   s.encerra();                                // "Encerra o sorteio" (asks)
//
// The pass never waits, plays or shows anything itself: its result (ResultadoPasso) says what
// the screen does next (show "Continua o sorteio", restart the timer, the end-of-game sound,
// the winners window, the closing pause).

#include "app/Services.h"
#include "draw/Opcoes.h"
#include "draw/Padroes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace store
{
class WorkFile;
}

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

// A row of the winners list (TableGanha, "ganhadoras.cds").
struct Ganhador {
    int numero = 0;
    QString tipo;
    int pedras = 0;
    std::optional<int> pedra; // tie-break number (winners window)
    std::optional<int> pedraDec;
    int lote = 0;
    int lan = 0;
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

// A row of the result list (TableMenos, "Menos.cds"); empty lot/launch are nullopt.
struct LinhaMenos {
    QString ordem;
    int numero = 0;
    std::optional<int> lote;
    std::optional<int> lan;
};

// A message the engine showed through app::dialogs() and that stopped an operation.
struct Recusa {
    QString texto;
    QString titulo;
};

// Something the operator must be told that the engine met on its way (a write that failed, a
// damaged file moved aside). The engine keeps these until the screen or the command-line tool
// takes them: it never opens a message box in the middle of a pass.
struct Aviso {
    QString texto;
    QString titulo;
    app::Icon icone = app::Icon::Error;
    bool falha = true; // a write failed (the command-line tool then ends with status 1)
};

// What the screen does after a pass.
struct ResultadoPasso {
    bool avaliou = false;               // the pass evaluated (memo and tables rebuilt)
    bool mostrarGanhadoras = false;     // move the winners list to its last row, show the window
    bool iniciarSomFimJogo = false;     // start TimerFimJogo ("fimjogo.wav" exists, sound ticked)
    bool reiniciarTimer = false;        // restart the automatic-draw timer
    bool mostrarGerarRelatorio = false; // show "Gerar relatóiro"
    bool opcoesDesmarcadas = false;     // "Desmarca após sorteado" unticked options: reread opcoes()
    int pausaMs = 0;                    // the closing pause (Aguarda)
    bool reabilitarSortear = false;     // enable "Sortear pedra" after the pause
};

// The look of a ball panel: not drawn, the last drawn, drawn before.
enum class Aparencia { NaoSorteada, Ultima, Anterior };

class Sorteio
{
public:
    enum class Tipo { Manual, Eletronico };
    enum class Modo { Parado, Manual, Escolhendo, PedraAPedra, Automatico };

    Sorteio();
    ~Sorteio();
    Sorteio(const Sorteio&) = delete;
    Sorteio& operator=(const Sorteio&) = delete;

    // ---- Opening the draw screen -------------------------------------------------------
    // Sets the program folder whose working files the engine uses.
    void defineFolder(const QString& folder);
    const QString& folder() const { return m_folder; }
    // Builds Concorrentes from "Validadas.cds" of the folder in card-number order, taking each
    // card's numbers from cards::cardTable(). Cards whose slot holds no 24 balls are left out.
    void carregaConcorrentes();
    // Sets the competing cards directly (tests, benchmarks).
    void defineConcorrentes(std::vector<Cartela> cards);
    const std::vector<Cartela>& concorrentes() const { return m_cartelas; }
    // Opening the draw tile: PulaConferencia 0, ModoRelatorio off, builds Concorrentes, asks
    // "Cartelas concorrendo ao sorteio = N. Confere?"; on Yes unticks the pattern options and
    // writes the options record. Answers the operator's choice.
    bool abre(const QString& folder);

    // ---- Options -----------------------------------------------------------------------
    const Opcoes& opcoes() const { return m_opcoes; }
    void defineOpcoes(const Opcoes& o) { m_opcoes = o; }
    Opcoes& opcoesMut() { return m_opcoes; }
    // GravaOpcoesSorteio: the pattern fields of "Sorteio.cds", then QtdSorteadas recounted.
    void gravaOpcoesSorteio();

    // ---- Starting and ending a draw ----------------------------------------------------
    struct Inicio {
        Tipo tipo = Tipo::Manual;
        bool rodadas = false;     // "Habilita sorteio por rodadas"
        QString cartelasPorFolha; // EditCAF
        QString premios;          // EditPAS
    };
    struct ResultadoInicio {
        std::optional<Recusa> recusa;        // the draw did not start
        std::optional<ResultadoPasso> passo; // the pass run after taking up the last balls
        QString legendaCAF;                  // LabelCAF
        QString legendaPAS;                  // LabelPAS
    };
    ResultadoInicio inicia(const Inicio& inicio);
    // "Encerra o sorteio": asks "Encerra mesmo o sorteio?"; on Yes ends the draw. Answers it.
    // progresso hears the last write of "parcial.cds" (see gravaTabelas).
    bool encerra(const std::function<void(qint64, qint64)>& progresso = {});
    // Ends the draw without asking.
    void encerraSemPerguntar(const std::function<void(qint64, qint64)>& progresso = {});

    // ---- Electronic modes -------------------------------------------------------------
    void escolhePedraAPedra();
    void escolheAutomatico();
    // "OK" of the interval box: the interval in ms, or the refusal (already shown).
    std::optional<Recusa> confirmaIntervalo(const QString& text);
    void pausa();    // "Pausar o sorteio": "Continua o sorteio" shows
    void continua(); // "Continua o sorteio" pressed
    Modo modo() const { return m_modo; }
    bool sorteioAutomatico() const { return m_modo == Modo::Automatico; }
    int intervaloAutomatico() const { return m_intervalo; }
    bool continuaVisivel() const { return m_continuaVisivel; }
    bool sortearVisivel() const { return m_modo == Modo::PedraAPedra; } // "Sortear pedra"
    bool soUmVisivel() const { return m_soUmVisivel; }                  // CBSoUm shown
    QString legendaSoUm() const { return m_legendaSoUm; }

    // ---- Balls -------------------------------------------------------------------------
    struct ResultadoClique {
        bool ignorado = true;  // nothing changed (the pass did not run)
        bool marcada = false;  // the ball was marked (play its sound, show its picture)
        bool retirada = false; // the ball was taken back
        std::optional<ResultadoPasso> passo;
    };
    // A click on ball panel n (manual draw), the pass included.
    ResultadoClique clicaPedra(int n);
    // "Sortear pedra": picks a ball (priority rule), marks it and commits it to "Pedras.cds";
    // nullopt when every ball is drawn, or when the ball could not be stored (told through
    // tomaAvisos(); the ball stays undrawn). The screen then plays and shows it and calls confere().
    std::optional<int> sorteiaPedra();
    // Only the choice of the random draw (the priority rule), without drawing it.
    int escolhePedra();

    bool pedraSorteada(int b) const { return b >= 1 && b <= 75 && m_sorteada[b]; }
    int qtdSorteadas() const { return m_qtd; }
    Aparencia aparencia(int b) const { return m_aparencia[b]; }
    // "Ordem do sorteio:" followed by the balls, each with one blank.
    const QString& textoOrdem() const { return m_textoOrdem; }
    // The last-ball display ("B07"), empty when no ball is shown.
    QString textoUltima() const;
    int ultimaPedra() const { return m_ultima; }
    // The column letter of ball b as set in the settings (B, I, N, G, O by default).
    QString letraDaPedra(int b) const;
    // The sound a ball plays: "spNN.wav" when it exists, otherwise "sompedra.wav".
    QString somDaPedra(int b) const;

    // ---- The evaluation pass -----------------------------------------------------------
    // ConfereSorteio.
    ResultadoPasso confere();
    // "Relatório da pedra": the pass in report mode (nothing when no ball is drawn). Completed
    // rows of TablePar then read "* Bateu *".
    std::optional<ResultadoPasso> relatorioParcial();
    // AnotaGanhador: true when the (card, type) pair was new.
    bool anotaGanhador(int numero, int lote, int lan, const QString& tipo);
    bool anotaGanhador(int numero, int lote, int lan, int tipo); // by type id
    // Writes the tables changed since the last call to the folder, each in one transaction: the
    // winners list, "sorteadas.cds" and "Menos.cds" (every pass calls it). The partial-results
    // table can hold hundreds of thousands of rows with "Apresenta cartelas armadas" on a big
    // event, so "parcial.cds" is written after the partial report's pass, when the draw ends, or
    // when todas is set; progresso, when given, hears how far that write is (rows done, total).
    // False when a write failed (told through tomaAvisos()).
    bool gravaTabelas(bool todas = false, const std::function<void(qint64, qint64)>& progresso = {});
    // Rows "parcial.cds" would receive from gravaTabelas(true) now (0 when it is up to date).
    qint64 parcialPendente() const;

    // The messages for the operator gathered since the last call, oldest first.
    std::vector<Aviso> tomaAvisos();
    // A write of the draw failed since the engine was made.
    bool houveFalha() const { return m_houveFalha; }

    // The draw memo (Memo1), lines in order.
    QStringList memo() const;
    // The whole memo as one text, lines ended by a line feed (for a plain-text box).
    QString memoTexto() const { return QString::fromUtf8(m_memo.data(), qsizetype(m_memo.size())); }
    int linhasMemo() const { return m_memoLinhas; }
    // The winners list in its order ("Pedras;Tipo;Numero"); as added with ganhadoresNaOrdem.
    std::vector<Ganhador> ganhadores() const;
    const std::vector<Ganhador>& ganhadoresNaOrdem() const { return m_ganhadores; }
    // Sets the tie-break values of the row of (numero, tipo) (winners window) and writes the
    // row at once. False when the write failed.
    bool defineDesempate(int numero, const QString& tipo, std::optional<int> pedra,
                         std::optional<int> pedraDec);
    // The same for many rows, written in one transaction.
    bool defineDesempates(const std::vector<Ganhador>& rows);
    std::vector<LinhaSorteio> tabelaSorteio() const; // ascending "decres", stable
    std::vector<LinhaPar> tabelaPar() const;         // "Tipo" then "pedras", stable
    std::vector<LinhaMenos> tabelaMenos() const;     // "Ordem" then "Numero", stable
    // The draw-order text handed to the result report by the last pass that rebuilt its list.
    const QString& textoOrdemResultado() const { return m_ordemResultado; }
    int contagemCheia(int m) const { return m_contagemCheia[m]; }
    int contagemTipo(Grupo g, int m) const { return m_contagemTipo[static_cast<int>(g)][m]; }
    int armadasPorPedra(int b) const { return m_armadasPorPedra[b]; }
    int faltandoUma() const { return m_faltandoUma; }
    int contagemDuasLCD() const { return m_contagemDuasLCD; } // "2 Li/Co/Di" winners of the pass
    int pulaConferencia() const { return m_pula; }
    bool houveCheia() const { return m_houveCheia; }
    bool novoGanhador() const { return m_novoGanhador; }
    bool peFrioAtivo() const { return m_peFrioAtivo; }
    QStringList listaPeFrio() const;

private:
    struct ItemPar {
        std::uint32_t cartela; // index into m_cartelas
        std::uint8_t grupo;    // Grupo, or GrupoPersonalizado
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

    void marca(int b);
    void desmarca(int b);
    void limpaPedras();
    void preparaPedras(ResultadoInicio& r);
    bool abrePedras();
    bool acrescentaPedra(int b);
    bool retiraPedraDoArquivo(int b);
    void gravaPedraNoRegistro(int b, bool on);
    void gravaNoRegistro(const QVariantMap& values);
    void falhaGravacao(const QString& path, const QString& reason);
    void avisa(const QString& texto, const QString& titulo, app::Icon icone, bool falha);
    bool gravaGanhadores();
    void fechaArquivosDoPasso();
    void recriaRegistroSorteio();
    store::WorkFile* registroSorteio();
    void conferePasso();
    bool anotaCartela(std::uint32_t idx, int tipo);
    void confereTipos(std::uint32_t idx);
    void desmarcaAposSorteado(ResultadoPasso& r);
    void montaMenos();
    void apresentaArmadas();
    void linhaMemo(std::string_view s);
    void linhaGanho(const Cartela& c, std::string_view memo);
    void fechaLinha(const Cartela& c);
    QString textoFalta(const ItemPar& item) const;
    std::string_view rotulo(int grupo) const;
    int tipoId(const QString& tipo);

    QString m_folder;
    Opcoes m_opcoes;
    std::vector<Cartela> m_cartelas;
    std::vector<Mascara> m_cobertas;                       // covered positions of each card
    std::vector<std::uint8_t> m_acertos;                   // how many positions of each card are covered
    std::array<std::vector<std::uint32_t>, 76> m_porPedra; // (card index << 5) | (position - 1)

    // Draw state.
    std::array<bool, 76> m_sorteada{};
    std::array<Aparencia, 76> m_aparencia{};
    int m_qtd = 0;
    int m_ultima = 0;
    QString m_textoOrdem;
    QStringList m_letras;
    Modo m_modo = Modo::Parado;
    int m_intervalo = 4000;
    bool m_continuaVisivel = false;
    bool m_soUmVisivel = false;
    QString m_legendaSoUm;
    bool m_rodadas = false;
    int m_cartelasPorFolha = 0;
    std::array<bool, 13> m_premios{};

    // Evaluation state.
    int m_pula = 0;
    bool m_modoRelatorio = false;
    bool m_houveCheia = false;
    bool m_novoGanhador = false;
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
    bool m_menosRefeito = false;
    bool m_tabelasRefeitas = false;
    bool m_parRefeito = false;
    // "ganhadoras.cds" holds the first m_ganhadoresGravados rows of m_ganhadores, in order,
    // unless a row was removed or changed since (then it is written again whole).
    std::size_t m_ganhadoresGravados = 0;
    bool m_ganhadoresRefazer = false;
    std::vector<Aviso> m_avisos;
    bool m_houveFalha = false;
    std::string m_memo;
    int m_memoLinhas = 0;

    // Per pass: the patterns in play.
    struct EmJogo {
        Mascara mascara;
        std::uint8_t grupo;
        std::uint8_t indice;
        std::uint8_t quantidade;
        int tipo; // winner type id
        std::string_view memo;
    };
    std::vector<EmJogo> m_emJogo; // the ordinary patterns in play, in check order
    int m_tipoPer = 0;
    bool m_bateComEmJogo = false;
    bool m_personalizadoEmJogo = false;
    Mascara m_mascaraPer = 0;
    std::array<std::uint8_t, 24> m_celulasPer{};
    int m_qtdCelulasPer = 0;
    std::string m_memoPer;   // " BATEU " + the name in capitals
    std::string m_rotuloPer; // "*** " + the name without blanks
    QString m_nomeTipoPer;
    bool m_duasLCDEmJogo = false;
    bool m_parEmJogo = false; // rows go to TablePar

    // Winners list.
    std::vector<Ganhador> m_ganhadores;
    std::unordered_set<std::uint64_t> m_chaves; // (numero << 16) | type id
    std::vector<std::uint32_t> m_ganhou;        // per card: the fixed type ids noted (a cache of m_chaves)
    QStringList m_tipos;                        // type ids

    std::unique_ptr<store::WorkFile> m_pedras;          // "Pedras.cds"
    std::unique_ptr<store::WorkFile> m_sorteioRegistro; // "Sorteio.cds"
    std::unique_ptr<store::WorkFile> m_arqGanhadoras;   // "ganhadoras.cds"
    std::unique_ptr<store::WorkFile> m_arqSorteadas;    // "sorteadas.cds"
    std::unique_ptr<store::WorkFile> m_arqParcial;      // "parcial.cds"
    std::unique_ptr<store::WorkFile> m_arqMenos;        // "Menos.cds"
    std::vector<QVariantList> m_sorteadasGravadas;      // the rows on disk of the files above
    std::vector<QVariantList> m_menosGravadas;
};

// The program's engine (the draw screen and the other draw windows share it).
Sorteio& sorteio();

} // namespace draw
