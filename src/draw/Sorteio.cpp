/*
 * The draw's operations, each keeping three parts in step: EstadoSorteio (balls, mode, rounds,
 * winners), Avaliacao (the per-card evaluation) and ArquivosSorteio (the record and working
 * files). Where a ball or tie-break number is recorded, the file write comes first and the
 * in-memory state changes only when it succeeds. The seeded generator is copied, advanced on the
 * copy and stored back only after the record holds the result, so a failed write leaves the stream
 * where it was. Every public call returns through comAvisos, which appends the files' pending
 * messages and tells the listeners.
 */
#include "draw/Sorteio.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "app/SettingsRecord.h"
#include "draw/PedraMaior.h"
#include "store/Schemas.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <algorithm>

namespace draw
{

namespace
{

// Pads a ball to two digits by adding 100 and dropping the first character: 7 gives "107" and then
// "07", 75 gives "175" and then "75"; this holds for 0 to 99.
QString doisDigitos(int b)
{
    return QString::number(b + 100).mid(1);
}

// Asks a question of the draw; No when nobody answers.
bool pergunta(const Perguntador& perguntador, Pergunta q, const QString& texto, const QString& titulo)
{
    // An empty callback counts as No, so with no one to answer every question takes its default;
    // the callback's true means Yes.
    return perguntador && perguntador(q, app::Message{texto, titulo, app::Icon::Question});
}

} // namespace

Sorteio::Sorteio() = default;
Sorteio::~Sorteio() = default;

// ---------------------------------------------------------------------------------------------
// Opening, options

void Sorteio::defineFolder(const QString& folder)
{
    m_arquivos.defineFolder(folder);
}

void Sorteio::carregaConcorrentes(const cards::CardTable& cartelas)
{
    // The list read from the folder replaces the whole competing set, and the numbers' vector is
    // rebuilt along with it.
    defineConcorrentes(m_arquivos.leConcorrentes(cartelas));
}

void Sorteio::defineConcorrentes(std::vector<Cartela> list)
{
    // A new vector is built and the shared pointer swapped, rather than the old one edited, so
    // holders of the previous pointer keep an unchanged list.
    auto numeros = std::make_shared<std::vector<int>>();
    numeros->reserve(list.size());
    for (const Cartela& c : list)
        numeros->push_back(c.numero);
    std::sort(numeros->begin(), numeros->end());
    m_numerosConcorrentes = std::move(numeros);
    // The evaluation receives the balls already drawn with the cards, so a card set changed
    // mid-draw is evaluated against them.
    m_avaliacao.defineConcorrentes(std::move(list), m_estado.sorteadas());
}

Sorteio::Abertura Sorteio::abre(const QString& folder, const cards::CardTable& cartelas,
                                const Perguntador& perguntador)
{
    Abertura a;
    defineFolder(folder);
    // Resetting the skipped pass before loading means the confirmation shows the freshly loaded
    // count.
    m_avaliacao.zeraPulo();
    carregaConcorrentes(cartelas);
    // On No nothing more happens: the options stay ticked, no options record is written and aberto
    // stays false.
    if (!pergunta(perguntador, Pergunta::ConfereConcorrentes,
                  QStringLiteral("Cartelas concorrendo ao sorteio = %1. Confere?").arg(concorrentes().size()),
                  QStringLiteral("Cartelas validadas")))
        return comAvisos(a);
    m_opcoes.desmarcaPadroes();
    m_estado.defineModo(Modo::Parado);
    m_estado.defineLegendaRodada({});
    escreveOpcoes();
    a.aberto = true;
    return comAvisos(a);
}

app::Outcome Sorteio::gravaOpcoesSorteio()
{
    escreveOpcoes();
    return comAvisos(app::Outcome{});
}

// The recount follows the write so the ball counters match the options just stored.
void Sorteio::escreveOpcoes()
{
    m_arquivos.gravaOpcoes(m_opcoes);
    m_estado.recontaPedras();
}

// ---------------------------------------------------------------------------------------------
// Starting and ending a draw

Sorteio::ResultadoInicio Sorteio::inicia(const Inicio& in, const Perguntador& perguntador)
{
    ResultadoInicio r;
    m_avaliacao.zeraPulo();
    // Rounds need a folder size of 2 to 12; text that does not parse becomes 0 and is refused,
    // e.g. "6" gives k = 6, "abc" is refused.
    if (in.rodadas) {
        int k = 0;
        if (!app::parseInteger(in.cartelasPorFolha, &k)) k = 0;
        if (k < 2 || k > 12) {
            r.recusa =
                app::Message{QStringLiteral("O número de cartelas distintas agrupadas deve ser de 2 a 12"),
                             QStringLiteral("Número de cartelas distintas inválido"), app::Icon::Information};
            return comAvisos(r);
        }
        m_estado.ganhadores().defineNovo(false);
        Rodadas rodadas;
        rodadas.ativa = true;
        rodadas.cartelasPorFolha = k;
        std::vector<int> aceitos; // the prizes before a refused one are kept in "pas.cds"
        QString texto;
        // Only the first 30 characters are read; blank, non-numeric and non-positive items are
        // skipped. With k = 6 and "1,3,8": 1 and 3 are accepted, 8 refuses, and the loop stops.
        for (const QString& item : in.premios.left(30).split(QLatin1Char(','))) {
            int v = 0;
            if (!app::parseInteger(item.trimmed(), &v) || v <= 0) continue;
            if (v > k) {
                r.recusa =
                    app::Message{QStringLiteral("Número de prêmio maior que o total de prêmios não pode."),
                                 QStringLiteral("Número do prêmio inválido"), app::Icon::Information};
                break;
            }
            aceitos.push_back(v);
            rodadas.premios[v] = true;
            texto += QString::number(v) + QStringLiteral("ª ");
        }
        // The accepted prizes are written even when a later one was refused: in the example
        // "pas.cds" gets 1 and 3 and the start is then refused.
        m_arquivos.gravaPas(aceitos);
        if (r.recusa) return comAvisos(r);
        m_estado.defineRodadas(rodadas);
        r.legendaCAF = QStringLiteral("Cartelas por folha: ") + QString::number(k);
        r.legendaPAS = QStringLiteral("Participando do sorteio: ") + texto;
    } else {
        m_estado.defineRodadas(Rodadas{});
    }

    // The record first: a draw whose events cannot be written does not start (told).
    if (!m_arquivos.iniciaEventos(textoInicio(in), in.tipo == Tipo::Eletronico)) {
        r.recusa =
            app::Message{QStringLiteral("O sorteio não começou: o registro de eventos não pôde ser gravado."),
                         app::errorCaption(), app::Icon::Error};
        return comAvisos(r);
    }
    // Saved so padroesMudados adds no pattern line to the record until the ticked options differ
    // from those at the start.
    m_padroesAnotados = m_opcoes.legendasMarcadas();

    // Winners list, created empty.
    m_estado.ganhadores().limpa();
    m_avaliacao.esqueceGanhos();
    m_arquivos.novaListaGanhadores();

    m_avaliacao.reinicia();
    m_estado.ganhadores().defineNovo(false);
    m_estado.defineSuspenso(false);
    m_estado.reiniciaOrdem();
    // The letters are set before iniciaRegistro, which is given them.
    m_estado.defineLetras(in.letras);
    limpaPedras();
    m_arquivos.iniciaRegistro(m_estado.letras());
    // Electronic stays off while the last draw's balls are taken up, and is switched on only
    // afterwards for an electronic start.
    m_estado.defineEletronico(false);
    // An electronic start waits in Escolhendo until the operator picks ball-by-ball or automatic.
    m_estado.defineModo(in.tipo == Tipo::Manual ? Modo::Manual : Modo::Escolhendo);

    preparaPedras(r, perguntador);

    if (in.tipo == Tipo::Eletronico) {
        m_estado.definePrioridadeAplicada(false);
        m_estado.defineEletronico(true);
    }
    m_estado.defineLegendaRodada(r.legendaPAS);
    return comAvisos(r);
}

// Writes the start line: mode, rounds, ticked patterns, card count and a SHA-256 of the sorted
// card numbers joined by commas, so the record pins the exact competing set.
QString Sorteio::textoInicio(const Inicio& in) const
{
    std::vector<int> numeros;
    for (const Cartela& c : concorrentes())
        numeros.push_back(c.numero);
    std::sort(numeros.begin(), numeros.end());
    QStringList lista;
    for (int n : numeros)
        lista << QString::number(n);
    const Rodadas& r = m_estado.rodadas();
    QStringList premios;
    // Prize flags are listed from index 1; index 0 is never set by inicia.
    for (int p = 1; p < int(std::size(r.premios)); ++p)
        if (r.premios[p]) premios << QString::number(p);
    return QStringLiteral("Início do sorteio: %1; rodadas: %2; padrões: %3; cartelas concorrentes: %4; "
                          "SHA-256 das cartelas: %5")
        .arg(in.tipo == Tipo::Manual ? QStringLiteral("manual") : QStringLiteral("eletrônico"),
             r.ativa ? QStringLiteral("%1 cartelas por folha, prêmios %2")
                           .arg(r.cartelasPorFolha)
                           .arg(premios.join(QLatin1Char(',')))
                     : QStringLiteral("não"),
             m_opcoes.legendasMarcadas().join(QStringLiteral(", ")), QString::number(numeros.size()),
             QString::fromLatin1(
                 QCryptographicHash::hash(lista.join(QLatin1Char(',')).toUtf8(), QCryptographicHash::Sha256)
                     .toHex()));
}

// Gives nothing when there is no record file or hash yet, or when the line cannot be written; the
// hash is read after writing, so it covers the report's own line.
Sorteio::CodigoRelatorio Sorteio::anotaRelatorioResultado()
{
    CodigoRelatorio c;
    if (m_arquivos.arquivoEventos().isEmpty() || m_arquivos.ultimoHash().isEmpty()) return comAvisos(c);
    if (!m_arquivos.anotaEvento(QStringLiteral("Relatório de resultado com %1 pedras").arg(m_estado.qtd())))
        return comAvisos(c);
    c.hash = m_arquivos.ultimoHash();
    c.arquivo = QFileInfo(m_arquivos.arquivoEventos()).fileName();
    // The line number is the count of events written so far, which is the report line just added.
    c.linha = m_arquivos.eventosGravados();
    return comAvisos(c);
}

app::Outcome Sorteio::encerraRegistro()
{
    m_arquivos.fechaEventos();
    return comAvisos(app::Outcome{});
}

void Sorteio::marca(int b)
{
    // The evaluation follows only when the state really changed, so a duplicate mark or unmark is
    // not counted twice.
    if (m_estado.marca(b)) m_avaliacao.marca(b);
}

void Sorteio::desmarca(int b)
{
    if (m_estado.desmarca(b)) m_avaliacao.desmarca(b);
}

void Sorteio::limpaPedras()
{
    m_estado.limpaPedras();
    m_avaliacao.limpaPedras();
}

void Sorteio::preparaPedras(ResultadoInicio& r, const Perguntador& perguntador)
{
    bool alcancavel = false;
    const std::vector<int> balls = m_arquivos.pedrasAnteriores(&alcancavel);
    // An unreachable previous file skips abrePedras too.
    if (!alcancavel) return; // no folder, or a file that could not be reached: every ball will say so
    if (!balls.empty()) {
        if (pergunta(perguntador, Pergunta::InserePedrasAnteriores,
                     QStringLiteral("Insere as pedras do último sorteio?"),
                     QStringLiteral("Inserção das pedras do último sorteio"))) {
            // The balls taken up are recorded in one write, after the line that names the record
            // they come from.
            QStringList linhas;
            if (!m_arquivos.registroAnterior().isEmpty())
                linhas << evento::Retomada + QFileInfo(m_arquivos.registroAnterior()).fileName();
            std::vector<int> retomadas;
            for (int b : balls) {
                // Balls outside 1 to 75 and repeats are dropped: [5, 5, 80, 12] leaves [5, 12],
                // and 12 becomes the last ball.
                if (b < 1 || b > 75 || std::find(retomadas.begin(), retomadas.end(), b) != retomadas.end())
                    continue; // a ball is drawn once
                retomadas.push_back(b);
                linhas << evento::Marcada + doisDigitos(b) + QStringLiteral(" (retomada do último sorteio)");
            }
            // Without their lines the balls stay in the file, not taken up (told).
            if (!m_arquivos.anotaEventos(linhas)) retomadas.clear();
            int last = 0;
            for (int b : retomadas) {
                marca(b);
                m_estado.defineAparencia(b, Aparencia::Anterior);
                m_estado.acrescentaOrdem(QString::number(b) + QLatin1Char(' '));
                last = b;
            }
            // One pass runs for all taken-up balls together, and only when at least one was kept.
            if (last) {
                m_estado.defineAparencia(last, Aparencia::Ultima);
                m_estado.defineUltima(last);
                r.passo = passo(false);
            }
        } else {
            // On No the leftover balls are handed to descartaPedras before the file is opened for
            // this draw.
            m_arquivos.descartaPedras(balls);
        }
    }
    m_arquivos.abrePedras();
}

Sorteio::Encerramento Sorteio::encerra(const Perguntador& perguntador,
                                       const std::function<void(qint64, qint64)>& progresso)
{
    Encerramento e;
    if (!pergunta(perguntador, Pergunta::EncerraSorteio, QStringLiteral("Encerra mesmo o sorteio?"),
                  QStringLiteral("Encerramento do sorteio")))
        return comAvisos(e);
    termina(progresso);
    e.encerrado = true;
    return comAvisos(e);
}

app::Outcome Sorteio::encerraSemPerguntar(const std::function<void(qint64, qint64)>& progresso)
{
    termina(progresso);
    return comAvisos(app::Outcome{});
}

// The tables are written with todas set before the state is cleared, since the write reads the
// evaluation and the winners; reversing the order would write empty tables.
void Sorteio::termina(const std::function<void(qint64, qint64)>& progresso)
{
    m_estado.defineModo(Modo::Parado);
    m_estado.defineSuspenso(false);
    m_desempatePool = 0;
    m_estado.defineEletronico(false);
    m_arquivos.gravaTabelas(m_avaliacao, ganhadoresNaOrdem(), true, progresso);
    m_arquivos.encerra();
    m_estado.ganhadores().limpa();
    m_avaliacao.esqueceGanhos();
    m_avaliacao.esqueceQuaseCheias();
    limpaPedras();
    m_estado.reiniciaOrdem();
}

// ---------------------------------------------------------------------------------------------
// Electronic modes

void Sorteio::escolhePedraAPedra()
{
    m_estado.defineModo(Modo::PedraAPedra);
}
void Sorteio::escolheAutomatico()
{
    m_estado.defineModo(Modo::Automatico);
}

// Unparsable text falls back to 4 seconds; below 2 is refused. "3" stores 3000 ms and resumes any
// pause.
std::optional<app::Message> Sorteio::confirmaIntervalo(const QString& text)
{
    int v = 0;
    if (!app::parseInteger(text, &v)) v = 4;
    if (v < 2)
        return app::Message{QStringLiteral("Coloque o intervalo a partir de 2 segundos."),
                            QStringLiteral("Intervalo inválido"), app::Icon::Information};
    // The balls already drawn (taken up from the last draw or marked before the mode was chosen)
    // stay drawn: the automatic draw goes on from them.
    m_estado.defineIntervalo(v * 1000);
    m_estado.defineSuspenso(false);
    return std::nullopt;
}

void Sorteio::pausa()
{
    m_estado.defineSuspenso(true);
}
void Sorteio::continua()
{
    m_estado.defineSuspenso(false);
}

// ---------------------------------------------------------------------------------------------
// Balls

QString Sorteio::somDaPedra(int b) const
{
    // Ball 7 looks for "sp07.wav" in the folder before the common sound.
    const QString own = m_arquivos.caminho(QStringLiteral("sp%1.wav").arg(doisDigitos(b)));
    if (QFileInfo::exists(own)) return own;
    return m_arquivos.caminho(QStringLiteral("sompedra.wav"));
}

void Sorteio::ganhadoresRetirados()
{
    // Forgetting the gains lets the next pass rebuild them from the winners list that remains.
    m_avaliacao.esqueceGanhos(); // bits are noted again from the list
    m_arquivos.ganhadoresMudaram();
}

QStringList Sorteio::padroesMudados() const
{
    const QStringList agora = m_opcoes.legendasMarcadas();
    // Gives an empty list when the patterns match those last recorded, otherwise one line, with
    // "nenhum" when none is ticked.
    if (agora == m_padroesAnotados) return {};
    return {evento::Padroes +
            (agora.isEmpty() ? QStringLiteral("nenhum") : agora.join(QStringLiteral(", ")))};
}

Sorteio::ResultadoClique Sorteio::clicaPedra(int n, Origem origem)
{
    ResultadoClique r;
    // Balls outside 1 to 75 are ignored.
    if (n < 1 || n > 75) return comAvisos(r);
    // A drawn ball showing Anterior cannot be taken back. Each click demotes the previous last
    // ball to Anterior, so only the ball currently shown as last can be withdrawn.
    if (m_estado.sorteada(n) && m_estado.aparencia(n) == Aparencia::Anterior) return comAvisos(r);
    const int anterior = m_estado.ultima();
    // This demotion happens even in the electronic modes that return next; it is undone below only
    // when the write fails.
    if (anterior) m_estado.defineAparencia(anterior, Aparencia::Anterior);
    if (modo() == Modo::PedraAPedra || sorteioAutomatico()) return comAvisos(r);

    // The record and "Pedras.cds" first: the board shows a ball drawn (or taken back) only once
    // both say so. The patterns in play, when changed, are recorded with it.
    const bool wasDrawn = m_estado.sorteada(n);
    const QStringList antes = padroesMudados();
    if (!(wasDrawn ? m_arquivos.retiraPedra(n, antes)
                   : m_arquivos.registraPedra(
                         n, origem == Origem::Teclado ? QStringLiteral("digitada") : QStringLiteral("clique"),
                         antes))) {
        if (anterior) m_estado.defineAparencia(anterior, Aparencia::Ultima);
        return comAvisos(r);
    }
    m_padroesAnotados = m_opcoes.legendasMarcadas();
    r.ignorado = false;
    QString mark;
    // A ball not drawn becomes the last one; any other appearance here means a take-back.
    if (m_estado.aparencia(n) == Aparencia::NaoSorteada) {
        m_estado.defineAparencia(n, Aparencia::Ultima);
        r.marcada = true;
    } else {
        m_estado.defineAparencia(n, Aparencia::NaoSorteada);
        mark = QStringLiteral("-");
        r.retirada = true;
        // qtd still counts the ball being withdrawn, because desmarca runs only after this;
        // winners noted at that count are removed.
        if (m_estado.ganhadores().retiraDaPedra(m_estado.qtd())) ganhadoresRetirados();
    }
    if (wasDrawn)
        desmarca(n);
    else
        marca(n);
    // After a take-back the last ball is cleared (0), so the display shows nothing.
    m_estado.defineUltima(m_estado.sorteada(n) ? n : 0);
    m_arquivos.gravaPedraNoRegistro(n, m_estado.sorteada(n), m_estado.textoUltima());
    // A take-back enters the order text with a minus, e.g. "-07 ".
    m_estado.acrescentaOrdem(mark + doisDigitos(n) + QLatin1Char(' '));
    r.passo = passo(false);
    return comAvisos(r);
}

Sorteio::Escolha Sorteio::escolhe() const
{
    Escolha e;
    const bool ativo = m_estado.eletronico() && m_opcoes.priorizarUm;
    // The loop advances only this copy; sorteiaPedra stores it back once the ball is recorded, and
    // escolhePedra never does.
    e.gerador = m_arquivos.gerador(); // a copy: the draw's stream moves on only with a ball drawn
    for (;;) {
        const int restantes = 75 - m_estado.qtd();
        if (restantes <= 0) return e;
        int b = 0;
        if (e.gerador.ativo()) {
            // The electronic draw with a record: the ball any holder of the seed can recompute.
            bool sorteada[76] = {};
            for (int i = 1; i <= 75; ++i)
                sorteada[i] = m_estado.sorteada(i);
            b = e.gerador.proximaPedra(sorteada);
        } else {
            // Picks the r-th undrawn ball in ascending order: with r = 3 and balls 1 and 2 drawn,
            // the walk stops at 5.
            int r = app::random().uniform(1, restantes);
            for (int i = 1; i <= 75; ++i)
                if (!m_estado.sorteada(i) && --r == 0) {
                    b = i;
                    break;
                }
        }
        if (!b) return e;
        const int faltandoUma = m_avaliacao.faltandoUma();
        // With the priority rule on, a ball counting two or more armed cards is put back when five
        // or fewer cards lack one ball and more than nine balls remain; the loop draws again.
        if (ativo && armadasPorPedra(b) >= 2 && faltandoUma <= 5 && restantes > 9) {
            e.eventos << evento::Devolvida + doisDigitos(b);
            continue;
        }
        // When more than five cards lack one ball and the ball's count is not exactly 1, it is
        // replaced by the first ball with the smallest positive count.
        if (ativo && armadasPorPedra(b) != 1 && faltandoUma > 5) {
            e.prioridade = true;
            const int sorteadaAntes = b;
            int menor = 80;
            for (int i = 1; i <= 75; ++i)
                if (armadasPorPedra(i) > 0 && armadasPorPedra(i) < menor) {
                    menor = armadasPorPedra(i);
                    b = i;
                }
            e.eventos << evento::Trocada + doisDigitos(sorteadaAntes) + QStringLiteral(" pela ") +
                             doisDigitos(b);
        }
        e.pedra = b;
        return e;
    }
}

int Sorteio::escolhePedra()
{
    return escolhe().pedra;
}

Sorteio::PedraSorteada Sorteio::sorteiaPedra()
{
    PedraSorteada r;
    // The options record is written before the pick, as on every draw.
    escreveOpcoes();
    if (m_estado.qtd() >= 75) return comAvisos(r);
    const Escolha e = escolhe();
    const int b = e.pedra;
    // A pick that is already drawn, or none, is refused without recording anything.
    if (b < 1 || m_estado.sorteada(b)) return comAvisos(r);
    // The ball is drawn only once "Pedras.cds" holds it and the record tells it (with the balls the
    // priority rule put back or replaced on the way); otherwise it stays in the bag (told), and the
    // seeded stream stays where it was, so the next try draws as this one did.
    if (!m_arquivos.registraPedra(b, e.gerador.ativo() ? evento::ComoEletronico : QStringLiteral("sorteio"),
                                  padroesMudados() + e.eventos))
        return comAvisos(r);
    m_padroesAnotados = m_opcoes.legendasMarcadas();
    // Only now does the real stream move, so a failed write above makes the next try repeat this
    // pick.
    m_arquivos.gerador() = e.gerador;
    if (e.prioridade) m_estado.definePrioridadeAplicada(true);
    marca(b);
    m_arquivos.gravaPedraNoRegistro(b, true);
    // The previous last ball is demoted before the new one takes its place; the pass is left to
    // the screen's confere().
    if (const int anterior = m_estado.ultima()) m_estado.defineAparencia(anterior, Aparencia::Anterior);
    m_estado.defineUltima(b);
    m_estado.acrescentaOrdem(doisDigitos(b) + QLatin1Char(' '));
    m_estado.defineAparencia(b, Aparencia::Ultima);
    r.pedra = b;
    return comAvisos(r);
}

// ---------------------------------------------------------------------------------------------
// The evaluation pass

bool Sorteio::anotaGanhador(int numero, int lote, int lan, const QString& tipo)
{
    return anotaGanhador(numero, lote, lan, m_estado.ganhadores().tipoId(tipo));
}

bool Sorteio::anotaGanhador(int numero, int lote, int lan, int tipo)
{
    // Gives false when the (card, type) pair was already noted.
    if (!m_estado.ganhadores().anota(numero, lote, lan, tipo, m_estado.qtd())) return false;
    if (sorteioAutomatico()) m_estado.defineSuspenso(true); // a new winner stops the automatic draw
    return true;
}

ResultadoPasso Sorteio::confere()
{
    return comAvisos(passo(false));
}

ResultadoPasso Sorteio::passo(bool modoRelatorio)
{
    ResultadoPasso r;
    Ganhadores& ganhadores = m_estado.ganhadores();
    // The noted count before and after the evaluation reveals a new winner for suspending the
    // automatic draw.
    const std::uint64_t antes = ganhadores.anotados();
    const ResultadoAvaliacao a = m_avaliacao.passo(
        EntradaPasso{m_estado.qtd(), modoRelatorio, m_estado.rodadas(), m_estado.textoOrdem()}, m_opcoes,
        ganhadores);
    // A new winner stops the automatic draw until the operator goes on.
    if (ganhadores.anotados() != antes && sorteioAutomatico()) m_estado.defineSuspenso(true);
    r.avaliou = a.avaliou;
    r.opcoesDesmarcadas = a.opcoesDesmarcadas;
    r.mostrarGerarRelatorio = a.avaliou && a.houveCheia;
    if (ganhadores.novo() && m_opcoes.apresentarGanhadoras) {
        r.iniciarSomFimJogo = m_opcoes.somDasPedras && !folder().isEmpty() &&
                              QFileInfo::exists(m_arquivos.caminho(QStringLiteral("fimjogo.wav")));
        ganhadores.defineNovo(false);
        r.mostrarGanhadoras = true;
    }
    r.reiniciarTimer = sorteioAutomatico() && !m_estado.suspenso();
    // Ball-by-ball always pauses 2 s and then re-enables drawing; otherwise 2 s only when fewer
    // than 5000 cards compete and the interval is under 4000 ms, e.g. 1000 cards at 3000 ms pause,
    // 6000 cards do not.
    if (modo() == Modo::PedraAPedra) {
        r.pausaMs = 2000;
        r.reabilitarSortear = true;
    } else if (concorrentes().size() < 5000 && m_estado.intervalo() < 4000) {
        r.pausaMs = 2000;
    }
    // The lasting record of who won what on which ball, and the tables the reports read, are on
    // disk when the pass ends.
    m_arquivos.gravaTabelas(m_avaliacao, ganhadoresNaOrdem(), false, {});
    return r;
}

std::optional<ResultadoPasso> Sorteio::relatorioParcial()
{
    // Nothing is done with no ball drawn.
    if (m_estado.qtd() == 0) return std::nullopt;
    if (sorteioAutomatico()) m_estado.defineSuspenso(true);
    // The pattern line is recorded with the report line, and the saved patterns update only when
    // that write succeeded.
    if (m_arquivos.anotaEventos(
            padroesMudados() +
            QStringList{QStringLiteral("Relatório parcial com %1 pedras").arg(m_estado.qtd())}))
        m_padroesAnotados = m_opcoes.legendasMarcadas();
    const ResultadoPasso r = passo(true);
    // Marked after the report-mode pass, so the pass sees the state before this report.
    m_avaliacao.marcaRelatorio();
    return comAvisos(r);
}

namespace
{
// The messages of a write, not ok when it failed.
app::Outcome escrito(bool ok, app::Outcome avisos)
{
    // A failed write turns the result not ok even if the messages were ok.
    avisos.ok = avisos.ok && ok;
    return avisos;
}
} // namespace

int Sorteio::ouve(std::function<void()> aoMudar)
{
    // Ids start at 1 and only grow, so a removed id is never given again.
    m_ouvintes.emplace_back(m_proximoOuvinte, std::move(aoMudar));
    return m_proximoOuvinte++;
}

void Sorteio::deixaDeOuvir(int ouvinte)
{
    std::erase_if(m_ouvintes, [ouvinte](const auto& o) { return o.first == ouvinte; });
}

// The copy also lets a listener add another during the loop without disturbing it.
void Sorteio::avisaMudanca() const
{
    // A copy: a listener may stop listening while it is told.
    const auto ouvintes = m_ouvintes;
    for (const auto& o : ouvintes)
        o.second();
}

// Returns its messages directly rather than through comAvisos, so listeners are not told here.
app::Outcome Sorteio::gravaTabelas(bool todas, const std::function<void(qint64, qint64)>& progresso)
{
    const bool ok = m_arquivos.gravaTabelas(m_avaliacao, ganhadoresNaOrdem(), todas, progresso);
    return escrito(ok, m_arquivos.entregaAvisos());
}

app::Outcome Sorteio::defineDesempate(int numero, const QString& tipo, std::optional<int> pedra,
                                      std::optional<int> pedraDec)
{
    // The value returned by the winners update is passed to the file write with the row.
    const int maior = m_estado.ganhadores().defineDesempate(numero, tipo, pedra, pedraDec);
    const bool ok = m_arquivos.gravaDesempate(ganhadoresNaOrdem(), maior, numero, tipo, pedra, pedraDec);
    avisaMudanca();
    return escrito(ok, m_arquivos.entregaAvisos());
}

app::Outcome Sorteio::iniciaDesempate(int participantes, int pool)
{
    // Without its first line in the record the tie-break gives no number.
    const bool anotado = m_arquivos.anotaEvento(evento::desempateInicio(participantes, pool));
    // A failed record line leaves the pool at 0, so sorteiaDesempate gives nothing until a start
    // succeeds.
    m_desempatePool = anotado ? pool : 0;
    // One flag per number plus index 0: a pool of 10 gives 11 flags; a negative pool gives just
    // one.
    m_desempateDados.assign(std::size_t(std::max(m_desempatePool, 0)) + 1, false);
    return escrito(anotado, m_arquivos.entregaAvisos());
}

Sorteio::NumeroDesempate Sorteio::sorteiaDesempate(int numero, const QString& tipo)
{
    NumeroDesempate r;
    if (m_desempatePool < 1) return comAvisos(r);
    // Flags and generator are copies and are committed only after the number is recorded, so a
    // failed write draws nothing and repeats the same number next time.
    std::vector<bool> dados = m_desempateDados;
    GeradorJusto gerador = m_arquivos.gerador(); // moves on only once the number is recorded
    const int n = gerador.ativo()
                      ? pedramaior::sorteiaNumero(dados, m_desempatePool,
                                                  [&](int pool) { return 1 + gerador.uniforme(pool); })
                      : pedramaior::sorteiaNumero(dados, m_desempatePool, app::random());
    if (!m_arquivos.anotaEvento(evento::desempateNumero(n, numero, tipo))) return comAvisos(r);
    m_desempateDados = std::move(dados);
    m_arquivos.gerador() = gerador;
    r.numero = n;
    return comAvisos(r);
}

app::Outcome Sorteio::defineDesempates(const std::vector<Ganhador>& rows)
{
    m_estado.ganhadores().defineDesempates(rows);
    // The files are told of the change before the winners list is written in one transaction.
    m_arquivos.ganhadoresMudaram();
    const bool ok = m_arquivos.gravaGanhadores(ganhadoresNaOrdem());
    avisaMudanca();
    return escrito(ok, m_arquivos.entregaAvisos());
}

} // namespace draw
