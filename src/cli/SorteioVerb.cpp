/*
 * Implements two verbs. sorteio turns its options into draw options and a start, prepares the
 * folder, opens and starts a draw, then clicks each listed ball (a negative one taking a ball
 * back) and, for --eletronico N, draws up to N more balls one by one, publishing each change to
 * the panel and, with --pedra-maior, running tie-breaks at once. Messages gathered on the way wait
 * in pendente and are flushed by semFalha at fixed points, where a failed write stops with status
 * 1. The memo, winners, options, optional partial table and electronic order are printed last.
 * verifica-sorteio checks a draw record file and prints its verdict.
 */
#include "app/Messages.h"
#include "cli/PainelCli.h"
#include "cli/Verbs.h"
#include "draw/DesempateSemEspera.h"
#include "draw/Sorteio.h"
#include "draw/TiposPer.h"

#include <map>

#include <utility>

namespace
{

using namespace cli;

const char* const Uso =
    "Uso: sorteio --pedras LISTA|--eletronico N [--padroes LISTA] [--linhas 1,3] [--colunas B,N] [--bate-com "
    "N] [--armadas] "
    "[--sem-desmarca] [--rodadas K:P1,P2] [--parcial] [--retoma] [--pedra-maior] [--painel ENDERECO:PORTA "
    "[--espera S]] [--relay URL --segredo S]\n";

// Turns one pattern name into its option: names in the table set their member through a
// pointer-to-member, while linha and coluna also choose every row or column unless a choice was
// already made, so an earlier --linhas or --colunas keeps its selection. Unknown names return
// false.
bool ligaPadrao(draw::Opcoes& o, const QString& name)
{
    static const std::map<QString, bool draw::Opcoes::*> boxes = {
        {"te", &draw::Opcoes::te},
        {"cruz", &draw::Opcoes::cruz},
        {"xis", &draw::Opcoes::xis},
        {"janelao", &draw::Opcoes::janelao},
        {"janelinha", &draw::Opcoes::janelinha},
        {"aranha", &draw::Opcoes::aranha},
        {"diagonal", &draw::Opcoes::diagonal},
        {"bin", &draw::Opcoes::bin},
        {"porta", &draw::Opcoes::porta},
        {"ele", &draw::Opcoes::ele},
        {"u", &draw::Opcoes::u},
        {"cantos", &draw::Opcoes::cantos},
        {"2lcd", &draw::Opcoes::duasLCD},
        {"personalizado", &draw::Opcoes::personalizado}};
    if (name == QLatin1String("linha")) {
        o.linha = true;
        if (o.escolhaLinha == draw::Escolha::Nenhuma) {
            o.escolhaLinha = draw::Escolha::Qualquer;
            o.linhas.fill(true);
        }
        return true;
    }
    if (name == QLatin1String("coluna")) {
        o.coluna = true;
        if (o.escolhaColuna == draw::Escolha::Nenhuma) {
            o.escolhaColuna = draw::Escolha::Qualquer;
            o.colunas.fill(true);
        }
        return true;
    }
    const auto it = boxes.find(name);
    if (it == boxes.end()) return false;
    o.*(it->second) = true;
    return true;
}

int sorteioVerb(Context& ctx)
{
    const QStringList& a = ctx.args;
    const QString lista = optionValue(a, QStringLiteral("--pedras"));
    int eletronicas = 0;
    if (a.contains(QStringLiteral("--eletronico"))) {
        const QString n = optionValue(a, QStringLiteral("--eletronico"));
        // An electronic draw takes 1 to 75 balls.
        if (!app::parseInteger(n, &eletronicas) || eletronicas < 1 || eletronicas > 75) {
            ctx.err << "Número de pedras inválido: " << n << "\n";
            return 2;
        }
    }
    // With neither a ball list nor an electronic count there is nothing to draw; both may be
    // given, the list being clicked first.
    if (lista.isEmpty() && !eletronicas) {
        ctx.err << Uso;
        return 2;
    }
    std::vector<int> balls;
    // "-N" takes ball N back, as the operator's click on the last ball does.
    for (const QString& item : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        int b = 0;
        if (!app::parseInteger(item, &b)) {
            ctx.err << app::invalidIntegerMessage(item) << "\n";
            return 2;
        }
        // Zero and magnitudes above 75 are refused; the sign only marks a take-back, checked later
        // against the draw.
        if (b == 0 || b < -75 || b > 75) {
            ctx.err << "Pedra inválida: " << item << "\n";
            return 2;
        }
        balls.push_back(b);
    }

    draw::Opcoes o;
    // Every pattern starts off, so only the ones named on the command line end up on.
    o.desmarcaPadroes();
    o.bateCom = false;
    o.personalizado = false;
    const QString linhas = optionValue(a, QStringLiteral("--linhas"));
    if (!linhas.isEmpty()) {
        o.linha = true;
        o.escolhaLinha = draw::Escolha::Selecionar;
        for (const QString& item : linhas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            int r = 0;
            if (!app::parseInteger(item, &r) || r < 1 || r > 5) {
                ctx.err << "Linha inválida: " << item << "\n";
                return 2;
            }
            // Rows are given 1-based: --linhas 1,3 sets linhas[0] and linhas[2].
            o.linhas[r - 1] = true;
        }
    }
    const QString colunas = optionValue(a, QStringLiteral("--colunas"));
    if (!colunas.isEmpty()) {
        o.coluna = true;
        o.escolhaColuna = draw::Escolha::Selecionar;
        for (const QString& item : colunas.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            // A column is one letter of BINGO in any case, so "n" gives index 2. The size check
            // refuses items such as "BI" or an empty one, which indexOf would find at 0.
            const int c = QStringLiteral("BINGO").indexOf(item.trimmed().toUpper());
            if (item.trimmed().size() != 1 || c < 0) {
                ctx.err << "Coluna inválida: " << item << "\n";
                return 2;
            }
            o.colunas[c] = true;
        }
    }
    for (const QString& name :
         optionValue(a, QStringLiteral("--padroes")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!ligaPadrao(o, name.trimmed().toLower())) {
            ctx.err << "Padrão desconhecido: " << name << "\n";
            return 2;
        }
    if (a.contains(QStringLiteral("--bate-com"))) {
        o.bateCom = true;
        o.nBateCom = draw::Opcoes::nDeBateCom(optionValue(a, QStringLiteral("--bate-com")));
    }
    o.armadas = hasFlag(a, QStringLiteral("--armadas"));
    o.desmarca = !hasFlag(a, QStringLiteral("--sem-desmarca"));

    draw::Sorteio::Inicio inicio;
    inicio.tipo = eletronicas ? draw::Sorteio::Tipo::Eletronico : draw::Sorteio::Tipo::Manual;
    inicio.letras = ctx.session.settings().letters();
    const QString rodadas = optionValue(a, QStringLiteral("--rodadas"));
    if (!rodadas.isEmpty()) {
        inicio.rodadas = true;
        // --rodadas 10:P1,P2 gives cartelasPorFolha "10" and premios "P1,P2"; section(':', 1)
        // keeps everything after the first colon, further colons included.
        inicio.cartelasPorFolha = rodadas.section(QLatin1Char(':'), 0, 0);
        inicio.premios = rodadas.section(QLatin1Char(':'), 1);
    }

    PainelCli painel;
    // The panel options are read before the folder is prepared, so a bad one returns 2 before any
    // file is touched; listening starts only after preparation.
    if (!painel.le(ctx)) return 2;

    if (!prepareFolder(ctx)) return 1;
    if (!painel.liga(ctx)) return 1;
    // The operator's answers: the competing cards are confirmed, and the balls of the last draw
    // are taken up only when asked to.
    const bool retoma = hasFlag(a, QStringLiteral("--retoma"));
    // Every question is answered Yes except whether to insert the previous draw's balls, which
    // follows --retoma.
    const draw::Perguntador responde = [retoma](draw::Pergunta q, const app::Message&) {
        return q == draw::Pergunta::InserePedrasAnteriores ? retoma : true;
    };
    draw::Sorteio s;
    // What the draw met on its way (a failed write, a damaged file moved aside) goes to
    // standard error at the points below, oldest first; a failed write ends the draw with status 1.
    app::Outcome pendente;
    // Writes out and empties pendente, then tells whether the draw has had no failed write.
    auto semFalha = [&] {
        for (const app::Message& m : std::exchange(pendente, app::Outcome{}).messages)
            ctx.err << m.text << "\n";
        return !s.houveFalha();
    };
    const draw::Sorteio::Abertura aberto = s.abre(ctx.folder, ctx.session.cards(), responde);
    pendente.append(aberto);
    if (!aberto.aberto) return 1;
    // The pattern stored in the folder replaces the default when the file has one.
    o.padrao = draw::TiposPer::le(ctx.folder).value_or(o.padrao); // the pattern as stored
    s.defineOpcoes(o);
    pendente.append(s.gravaOpcoesSorteio());
    const draw::Sorteio::ResultadoInicio iniciado = s.inicia(inicio, responde);
    pendente.append(iniciado);
    if (iniciado.recusa) {
        semFalha(); // the file that could not be written comes first
        ctx.err << iniciado.recusa->text << "\n";
        return 1;
    }
    if (!semFalha()) return 1;
    painel.publica(s);
    // With --pedra-maior each ball that gives winners has its tie-break at once, among the cards
    // that won with it.
    const bool pedraMaior = hasFlag(a, QStringLiteral("--pedra-maior"));
    // Looks for a winner whose ball count equals the balls drawn so far and who has no tie-break
    // ball yet, that is, one made by the ball just drawn; only the first such winner starts the
    // tie-break, for its count and type, and the lambda returns right after it.
    auto desempata = [&] {
        if (!pedraMaior) return true;
        for (const draw::Ganhador& g : s.ganhadores())
            if (g.pedras == s.qtdSorteadas() && !g.pedra) {
                const draw::ResultadoDesempate d =
                    draw::sorteiaPedraMaior(s, g.pedras, g.tipo, draw::pedramaior::Escopo::Pedras);
                pendente.append(d);
                if (d.grandeDemais) ctx.err << draw::pedramaior::mensagemGrandeDemais(d.concorrentes) << "\n";
                painel.publica(s);
                return semFalha();
            }
        return true;
    };
    for (int b : balls) {
        // A take-back must name a drawn ball, and its click must not be ignored, which the message
        // treats as the ball not being the last; both errors give status 2.
        if (b < 0 && !s.pedraSorteada(-b)) {
            ctx.err << "A pedra " << -b << " não foi sorteada: não pode ser retirada.\n";
            return 2;
        }
        // Adding and taking back are the same click on the draw, made with the absolute value.
        const draw::Sorteio::ResultadoClique c = s.clicaPedra(std::abs(b));
        pendente.append(c);
        if (!semFalha()) return 1;
        if (b < 0 && c.ignorado) {
            ctx.err << "A pedra " << -b << " não é a última sorteada: não pode ser retirada.\n";
            return 2;
        }
        painel.publica(s);
        if (!desempata()) return 1;
    }
    // The electronic one-by-one draw, without its waits: each ball drawn, then its pass.
    if (eletronicas) s.escolhePedraAPedra();
    // The limit of 75 counts the listed balls too: after 70 listed balls, --eletronico 10 draws
    // only 5. The loop also stops when sorteiaPedra gives no ball.
    for (int k = 0; k < eletronicas && s.qtdSorteadas() < 75; ++k) {
        const draw::Sorteio::PedraSorteada sorteada = s.sorteiaPedra();
        pendente.append(sorteada);
        if (!sorteada.pedra) break;
        pendente.append(s.confere());
        if (!semFalha()) return 1;
        painel.publica(s);
        if (!desempata()) return 1;
    }
    if (!semFalha()) return 1;
    // The tables are written once every ball is in, before anything is printed.
    pendente.append(s.gravaTabelas());
    if (!semFalha()) return 1;

    for (const QString& line : s.memo())
        ctx.out << line << "\n";
    ctx.out << "--- ganhadores\n";
    for (const draw::Ganhador& g : s.ganhadores())
        ctx.out << g.numero << ';' << g.tipo << ';' << g.pedras << ';' << g.lote << ';' << g.lan << "\n";
    if (pedraMaior) {
        ctx.out << "--- pedra maior\n";
        for (const draw::Ganhador& g : s.ganhadores())
            if (g.pedra) ctx.out << g.numero << ';' << g.tipo << ';' << g.pedras << ';' << *g.pedra << "\n";
    }
    ctx.out << "--- opções\n";
    for (const QString& caption : s.opcoes().legendasMarcadas())
        ctx.out << caption << "\n";
    // --parcial builds the partial report, writes the tables again and prints each row as
    // tipo;cartela;pedras;acertos;falta;lan;lote.
    if (hasFlag(a, QStringLiteral("--parcial"))) {
        if (const auto parcial = s.relatorioParcial()) pendente.append(*parcial);
        pendente.append(s.gravaTabelas());
        if (!semFalha()) return 1;
        ctx.out << "--- parcial\n";
        for (const draw::LinhaPar& r : s.tabelaPar())
            ctx.out << r.tipo << ';' << r.cartela << ';' << r.pedras << ';' << r.acertos << ';' << r.falta
                    << ';' << r.lan << ';' << r.lote << "\n";
    }
    // The event record is closed only after every output, so a failure there returns 1 even though
    // the results were printed.
    pendente.append(s.encerraRegistro());
    if (!semFalha()) return 1;
    if (eletronicas) ctx.out << "--- ordem\n" << s.textoOrdem() << "\n";
    ctx.out.flush();
    // Standard output is flushed before the panel's wait, so the results show while the panel is
    // still served.
    return painel.espera(ctx) ? 0 : 1;
}

const Verb
    v("sorteio",
      "sorteio --pedras LISTA|--eletronico N [--padroes LISTA] [--linhas 1,3] [--colunas B,N] [--bate-com N] "
      "[--armadas] "
      "[--sem-desmarca] [--rodadas K:P1,P2] [--parcial] [--retoma] [--pedra-maior] [--painel ENDERECO:PORTA "
      "[--espera S]] [--relay URL --segredo S]   "
      "um sorteio manual (ou eletrônico de N pedras) nas cartelas validadas, com o registro dos eventos; na "
      "LISTA, -N retira a pedra N (a última); --pedra-maior sorteia a pedra maior a cada pedra com "
      "ganhadores (com "
      "--painel, servido aos celulares durante o sorteio e por S "
      "segundos depois; com --relay, publicado também no servidor do painel, com o seu segredo)",
      sorteioVerb);

} // namespace

namespace
{

int verificaSorteioVerb(cli::Context& ctx)
{
    // Takes exactly one argument, the record file; no options are read.
    if (ctx.args.size() != 1) {
        ctx.err << "Uso: verifica-sorteio ARQUIVO\n";
        return 2;
    }
    const draw::RegistroSorteio::Verificacao v = draw::RegistroSorteio::verifica(ctx.args.first());
    const QString texto = draw::RegistroSorteio::textoVerificacao(v);
    // A passing check prints to standard output; a failing one goes to standard error, with the
    // file name in front only when the result has neither linha nor integroAte set.
    if (v.ok) {
        ctx.out << texto << "\n";
        return 0;
    }
    // Only a whole chain, with every value that comes from the seed recomputed, is called whole.
    if (!v.linha && !v.integroAte)
        ctx.err << ctx.args.first() << ": " << texto << "\n";
    else
        ctx.err << texto << "\n";
    return 1;
}

const cli::Verb
    vv("verifica-sorteio",
       "verifica-sorteio ARQUIVO   confere o registro de um sorteio: a corrente de hashes, a semente "
       "contra o compromisso e cada pedra eletrônica (status 1 também quando alguma não pôde ser conferida)",
       verificaSorteioVerb);

} // namespace
