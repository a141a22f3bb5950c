#pragma once

// The draw: it holds the session state (EstadoSorteio: balls, mode, rounds, winners), runs the
// evaluation (Avaliacao) after each ball and keeps the draw's files (ArquivosSorteio) in step,
// in that order of trust: a ball counts as drawn only once "Pedras.cds" holds it. No windows
// here and no message boxes: each operation answers what the operator must be told, and the
// few questions asked in the middle of an operation come through a callback naming them.
//
// Usage (the draw screen):
//
//   draw::Sorteio& s = session.draw();          // the session's draw (or a local one in tests)
//   s.abre(folder, cartelas, pergunta);         // opening the draw tile: builds Concorrentes,
//                                               // asks Pergunta::ConfereConcorrentes, unticks the
//                                               // pattern options and writes the options record
//   s.defineOpcoes(opts);                       // on every click of an option box
//   s.gravaOpcoesSorteio();                     // after a change of "Bate com "
//   auto r = s.inicia({Tipo::Manual, rodadas, "6", "1,3"}, pergunta);
//                                               // "Sorteio manual"/"Sorteio eletrônico": may be
//                                               // refused (r.recusa, for the screen to show); asks
//                                               // Pergunta::InserePedrasAnteriores
//   s.escolhePedraAPedra(); / s.escolheAutomatico(); s.confirmaIntervalo("4");
//   auto c = s.clicaPedra(7);                   // a click on a ball panel; c.passo when a pass ran
//   auto b = s.sorteiaPedra();                  // "Sortear pedra": b.pedra, already committed;
//   ... sound, picture ...; auto p = s.confere(); // then the pass
//   s.memo(), s.ganhadores(), s.tabelaSorteio(), s.tabelaPar(), s.tabelaMenos(), counters
//   s.relatorioParcial();                       // "Relatório da pedra"
//   s.encerra(pergunta);                        // "Encerra o sorteio" (asks)
//
// The pass never waits, plays or shows anything itself: its result (ResultadoPasso) says what
// the screen does next (restart the timer, the end-of-game sound, the winners window, the
// closing pause).
//
// Every call that writes returns what the operator must be told with its answer: its result is
// an app::Outcome (the messages met on the way, oldest first: a failed write, a damaged file
// moved aside; not ok when a write failed) that also carries the call's own answer.

#include "app/Outcome.h"
#include "draw/ArquivosSorteio.h"
#include "draw/Avaliacao.h"
#include "draw/EstadoSorteio.h"
#include "draw/Ganhadores.h"
#include "draw/Opcoes.h"
#include "draw/Padroes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace draw
{

// The questions the draw asks the operator in the middle of an operation. The window shows the
// text and caption it is given, with No as the default button.
enum class Pergunta {
    ConfereConcorrentes,    // "Cartelas concorrendo ao sorteio = N. Confere?" (abre)
    InserePedrasAnteriores, // "Insere as pedras do último sorteio?" (inicia)
    EncerraSorteio,         // "Encerra mesmo o sorteio?" (encerra)
};
// Answers a question; without one, every question takes its default answer, No.
using Perguntador = app::Asker<Pergunta>;
// The default button of each question's box: No.
inline app::Answer defaultAnswer(Pergunta)
{
    return app::Answer::No;
}

// What the screen does after a pass, and the messages of its writes.
struct ResultadoPasso : app::Outcome {
    bool avaliou = false;               // the pass evaluated (memo and tables rebuilt)
    bool mostrarGanhadoras = false;     // move the winners list to its last row, show the window
    bool iniciarSomFimJogo = false;     // start TimerFimJogo ("fimjogo.wav" exists, sound ticked)
    bool reiniciarTimer = false;        // restart the automatic-draw timer
    bool mostrarGerarRelatorio = false; // show "Gerar relatóiro"
    bool opcoesDesmarcadas = false;     // "Desmarca após sorteado" unticked options: reread opcoes()
    int pausaMs = 0;                    // the closing pause (Aguarda)
    bool reabilitarSortear = false;     // enable "Sortear pedra" after the pause
};

class Sorteio
{
public:
    enum class Tipo { Manual, Eletronico };
    using Modo = EstadoSorteio::Modo;

    Sorteio();
    ~Sorteio();
    Sorteio(const Sorteio&) = delete;
    Sorteio& operator=(const Sorteio&) = delete;

    // ---- Opening the draw screen -------------------------------------------------------
    // Sets the program folder whose working files the draw uses.
    void defineFolder(const QString& folder);
    const QString& folder() const { return m_arquivos.folder(); }
    // Builds Concorrentes from "Validadas.cds" of the folder in card-number order, taking each
    // card's numbers from the card table. Cards whose slot holds no 24 balls are left out.
    void carregaConcorrentes(const cards::CardTable& cartelas);
    // Sets the competing cards directly (tests, benchmarks).
    void defineConcorrentes(std::vector<Cartela> cards);
    const std::vector<Cartela>& concorrentes() const { return m_avaliacao.concorrentes(); }
    // The numbers of the competing cards, ascending (shared: the hall's pictures hold it).
    const std::shared_ptr<const std::vector<int>>& numerosConcorrentes() const
    {
        return m_numerosConcorrentes;
    }
    // Opening the draw tile: no pass skipped and no report pending, builds Concorrentes, asks
    // Pergunta::ConfereConcorrentes; on Yes unticks the pattern options and writes the options
    // record. aberto: the operator's choice.
    struct Abertura : app::Outcome {
        bool aberto = false;
    };
    Abertura abre(const QString& folder, const cards::CardTable& cartelas, const Perguntador& pergunta);

    // ---- Options -----------------------------------------------------------------------
    // The options in play, the custom pattern included: whoever starts the draw reads the
    // pattern (TiposPer) and hands it over here, again whenever the pattern editor saves; the
    // passes read no file.
    const Opcoes& opcoes() const { return m_opcoes; }
    void defineOpcoes(const Opcoes& o)
    {
        m_opcoes = o;
        avisaMudanca();
    }
    Opcoes& opcoesMut() { return m_opcoes; }
    // Writes the pattern fields of "Sorteio.cds", then counts the drawn balls again.
    app::Outcome gravaOpcoesSorteio();

    // ---- Starting and ending a draw ----------------------------------------------------
    struct Inicio {
        Tipo tipo = Tipo::Manual;
        bool rodadas = false;     // "Habilita sorteio por rodadas"
        QString cartelasPorFolha; // EditCAF
        QString premios;          // EditPAS
        // The column letters of the settings record, which the draw's files and screens show.
        QStringList letras{QStringLiteral("B"), QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("G"),
                           QStringLiteral("O")};
    };
    // The messages of its writes, and:
    struct ResultadoInicio : app::Outcome {
        std::optional<app::Message> recusa;  // the draw did not start: for the operator (first)
        std::optional<ResultadoPasso> passo; // the pass run after taking up the last balls
        QString legendaCAF;                  // LabelCAF
        QString legendaPAS;                  // LabelPAS
    };
    // Starts a draw. Asks Pergunta::InserePedrasAnteriores when the last draw left balls.
    ResultadoInicio inicia(const Inicio& inicio, const Perguntador& pergunta = {});
    // "Encerra o sorteio": asks Pergunta::EncerraSorteio; on Yes ends the draw (encerrado).
    // progresso hears the last write of "parcial.cds" (see gravaTabelas).
    struct Encerramento : app::Outcome {
        bool encerrado = false;
    };
    Encerramento encerra(const Perguntador& pergunta,
                         const std::function<void(qint64, qint64)>& progresso = {});
    // Closes the draw's event record (the seed revealed, the end) without ending the draw.
    app::Outcome encerraRegistro();
    // The last hash of the event record, once closed (empty before).
    const QString& hashFinal() const { return m_arquivos.hashFinal(); }
    // The round in play ("Participando do sorteio: 1ª 3ª "): the start's legendaPAS, kept until
    // the draw tile opens again.
    const QString& legendaRodada() const { return m_estado.legendaRodada(); }

    // aoMudar is heard after every call that changes what the hall sees of the draw (a ball, a
    // pass, a tie-break number, the options, the start and the end), until deixaDeOuvir(the
    // number answered).
    int ouve(std::function<void()> aoMudar);
    void deixaDeOuvir(int ouvinte);
    // Tells the listeners that the draw changed (the options changed through opcoesMut()).
    void avisaMudanca() const;
    // The result report is printed or previewed: the record notes it, and the report shows the
    // hash of that line (with the record's file name and the line's number), so that a printed
    // result can be matched with its record. Empty when there is no record or the line could
    // not be written (told).
    struct CodigoRelatorio : app::Outcome {
        QString hash;    // SHA-256 of the record up to the report's line (hex)
        QString arquivo; // the record's file name
        int linha = 0;   // the report's line in it
    };
    CodigoRelatorio anotaRelatorioResultado();
    // Ends the draw without asking.
    app::Outcome encerraSemPerguntar(const std::function<void(qint64, qint64)>& progresso = {});

    // ---- Electronic modes -------------------------------------------------------------
    void escolhePedraAPedra();
    void escolheAutomatico();
    // "OK" of the interval box: the interval in ms, or the refusal for the operator.
    std::optional<app::Message> confirmaIntervalo(const QString& text);
    void pausa();    // "Pausar o sorteio": the automatic draw waits for the operator
    void continua(); // "Continua o sorteio" pressed
    Modo modo() const { return m_estado.modo(); }
    bool sorteioAutomatico() const { return m_estado.automatico(); }
    int intervaloAutomatico() const { return m_estado.intervalo(); }
    // The automatic draw waits for the operator (a pause, a new winner, the partial report).
    bool automaticoSuspenso() const { return m_estado.suspenso(); }
    // The priority rule of "Priorizar somente um ganhador com cartela cheia" replaced a drawn
    // ball since the electronic draw started.
    bool prioridadeAplicada() const { return m_estado.prioridadeAplicada(); }

    // ---- Balls -------------------------------------------------------------------------
    struct ResultadoClique : app::Outcome {
        bool ignorado = true;  // nothing changed (the pass did not run)
        bool marcada = false;  // the ball was marked (play its sound, show its picture)
        bool retirada = false; // the ball was taken back
        std::optional<ResultadoPasso> passo;
    };
    // How a ball of a manual draw came in, as the record tells it.
    enum class Origem { Clique, Teclado };
    // A click on ball panel n (manual draw), or the ball typed on the keyboard, the pass included.
    ResultadoClique clicaPedra(int n, Origem origem = Origem::Clique);
    // "Sortear pedra": writes the options record, picks a ball (priority rule), marks it and
    // commits it to "Pedras.cds"; no pedra when every ball is drawn, or when the ball could not
    // be stored (told; the ball stays undrawn). The screen then plays and shows it and calls
    // confere().
    struct PedraSorteada : app::Outcome {
        std::optional<int> pedra;
    };
    PedraSorteada sorteiaPedra();
    // Only the choice of the random draw (the priority rule), without drawing it: the seeded
    // stream of an electronic draw does not move.
    int escolhePedra();

    bool pedraSorteada(int b) const { return m_estado.sorteada(b); }
    int qtdSorteadas() const { return m_estado.qtd(); }
    Aparencia aparencia(int b) const { return m_estado.aparencia(b); }
    // "Ordem do sorteio:" followed by the balls, each with one blank.
    const QString& textoOrdem() const { return m_estado.textoOrdem(); }
    // The last-ball display ("B07"), empty when no ball is shown.
    QString textoUltima() const { return m_estado.textoUltima(); }
    int ultimaPedra() const { return m_estado.ultima(); }
    // The column letter of ball b as set in the settings (B, I, N, G, O by default).
    QString letraDaPedra(int b) const { return m_estado.letraDaPedra(b); }
    // The sound a ball plays: "spNN.wav" when it exists, otherwise "sompedra.wav".
    QString somDaPedra(int b) const;

    // ---- The evaluation pass -----------------------------------------------------------
    // The pass after a ball: every competing card checked against the options in play.
    ResultadoPasso confere();
    // "Relatório da pedra": the pass in report mode (nothing when no ball is drawn). Completed
    // rows of TablePar then read "* Bateu *".
    std::optional<ResultadoPasso> relatorioParcial();
    // Notes a winner of the pass: true when the (card, type) pair was new.
    bool anotaGanhador(int numero, int lote, int lan, const QString& tipo);
    bool anotaGanhador(int numero, int lote, int lan, int tipo); // by type id
    // Writes the tables changed since the last call to the folder, each in one transaction: the
    // winners list, "sorteadas.cds" and "Menos.cds" (every pass calls it). The partial-results
    // table can hold hundreds of thousands of rows with "Apresenta cartelas armadas" on a big
    // event, so "parcial.cds" is written after the partial report's pass, when the draw ends, or
    // when todas is set; progresso, when given, hears how far that write is (rows done, total).
    // Not ok when a write failed (told).
    app::Outcome gravaTabelas(bool todas = false, const std::function<void(qint64, qint64)>& progresso = {});
    // Rows "parcial.cds" would receive from gravaTabelas(true) now (0 when it is up to date).
    qint64 parcialPendente() const { return m_arquivos.parcialPendente(m_avaliacao); }

    // A write of the draw failed since the draw was made.
    bool houveFalha() const { return m_arquivos.houveFalha(); }

    // The draw memo (Memo1), lines in order.
    QStringList memo() const { return m_avaliacao.memo(); }
    // The whole memo as one text, lines ended by a line feed (for a plain-text box).
    QString memoTexto() const { return m_avaliacao.memoTexto(); }
    int linhasMemo() const { return m_avaliacao.linhasMemo(); }
    // The winners list in its order ("Pedras;Tipo;Numero"); as added with ganhadoresNaOrdem.
    std::vector<Ganhador> ganhadores() const { return m_estado.ganhadores().ordenados(); }
    const std::vector<Ganhador>& ganhadoresNaOrdem() const { return m_estado.ganhadores().naOrdem(); }
    // Sets the tie-break values of the row of (numero, tipo) (winners window) and writes the
    // row at once. Not ok when the write failed.
    app::Outcome defineDesempate(int numero, const QString& tipo, std::optional<int> pedra,
                                 std::optional<int> pedraDec);
    // The same for many rows, written in one transaction.
    app::Outcome defineDesempates(const std::vector<Ganhador>& rows);
    // "Sortear pedra maior": a tie-break among participantes cards starts, its numbers drawn from
    // 1 to pool, each at most once (noted in the record; not ok when that fails, told).
    app::Outcome iniciaDesempate(int participantes, int pool);
    // The tie-break number of card numero (winner type tipo): from the seeded stream in an
    // electronic draw with a record, so that the check recomputes it, from the random service
    // otherwise. It is recorded before anyone sees it: no numero when it cannot be (told), and
    // then nothing was drawn.
    struct NumeroDesempate : app::Outcome {
        std::optional<int> numero;
    };
    NumeroDesempate sorteiaDesempate(int numero, const QString& tipo);
    std::vector<LinhaSorteio> tabelaSorteio() const { return m_avaliacao.tabelaSorteio(); }
    std::vector<LinhaPar> tabelaPar() const { return m_avaliacao.tabelaPar(); }
    std::vector<LinhaMenos> tabelaMenos() const { return m_avaliacao.tabelaMenos(); }
    // The draw-order text handed to the result report by the last pass that rebuilt its list.
    const QString& textoOrdemResultado() const { return m_avaliacao.textoOrdemResultado(); }
    int contagemCheia(int m) const { return m_avaliacao.contagemCheia(m); }
    int contagemTipo(Grupo g, int m) const { return m_avaliacao.contagemTipo(g, m); }
    int armadasPorPedra(int b) const { return m_avaliacao.armadasPorPedra(b); }
    int faltandoUma() const { return m_avaliacao.faltandoUma(); }
    int contagemDuasLCD() const { return m_avaliacao.contagemDuasLCD(); } // "2 Li/Co/Di" winners of the pass
    int pulaConferencia() const { return m_avaliacao.pulaConferencia(); }
    bool houveCheia() const { return m_avaliacao.houveCheia(); }
    bool novoGanhador() const { return m_estado.ganhadores().novo(); }
    bool peFrioAtivo() const { return m_avaliacao.peFrioAtivo(); }
    QStringList listaPeFrio() const { return m_avaliacao.listaPeFrio(); }

private:
    // A random ball chosen (the priority rule applied), with the record's events on the way and
    // the seeded stream as it stands after it; nothing of the draw changes yet.
    struct Escolha {
        int pedra = 0;
        QStringList eventos; // balls the priority rule put back or replaced
        GeradorJusto gerador;
        bool prioridade = false; // the rule replaced the ball drawn
    };
    Escolha escolhe() const;
    QString textoInicio(const Inicio& in) const;
    // The record's line for the patterns in play when they changed since it last said them.
    QStringList padroesMudados() const;
    void marca(int b);
    void desmarca(int b);
    void limpaPedras();
    void preparaPedras(ResultadoInicio& r, const Perguntador& pergunta);
    ResultadoPasso passo(bool modoRelatorio);
    void escreveOpcoes();
    void termina(const std::function<void(qint64, qint64)>& progresso);
    // The messages gathered since the last call that returned them, added to r; the call's
    // change told to the listener.
    template <class R> R comAvisos(R r)
    {
        r.append(m_arquivos.entregaAvisos());
        avisaMudanca();
        return r;
    }
    void ganhadoresRetirados();

    Opcoes m_opcoes;
    EstadoSorteio m_estado;
    Avaliacao m_avaliacao;
    ArquivosSorteio m_arquivos;
    int m_desempatePool = 0;
    std::vector<bool> m_desempateDados; // the numbers given in the current tie-break
    std::shared_ptr<const std::vector<int>> m_numerosConcorrentes;
    QStringList m_padroesAnotados; // the patterns in play as the record last said them
    std::vector<std::pair<int, std::function<void()>>> m_ouvintes;
    int m_proximoOuvinte = 1;
};

} // namespace draw
