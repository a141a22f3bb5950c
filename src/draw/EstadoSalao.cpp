/*
 * Builds the picture of a draw that the hall screens show and turns it into compact JSON.
 * estadoSalao reads a Sorteio into an EstadoSalao: the balls in draw order, the last ball, the
 * patterns in play and a capped slice of the winners. seguinte compares that picture with the
 * previous one to pick an announcement: the winners of a new ball, tie-break numbers, or wins
 * withdrawn by a take-back. It also keeps a numbered history for the running draw. estadoJson and
 * cartelaJson render the state and one card, and narracao and tituloDoEvento give a ball's spoken
 * words and the event title.
 */
#include "draw/EstadoSalao.h"

#include "cards/CardTable.h"
#include "draw/Opcoes.h"
#include "draw/Sorteio.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace draw
{

namespace
{

Mascara mascaraDe(Indice i)
{
    return padrao(i).mascara;
}

QJsonObject ganhadorJson(const GanhadorSalao& g)
{
    // The pedraMaior key is written only when the row holds a tie-break number, so pages see it
    // absent otherwise.
    QJsonObject o{{"cartela", g.cartela}, {"tipo", g.tipo}, {"pedras", g.pedras}};
    if (g.pedraMaior) o.insert(QStringLiteral("pedraMaior"), *g.pedraMaior);
    return o;
}

QJsonObject anuncioJson(const AnuncioSalao& a)
{
    // The array is indexed by the numeric value of the announcement type, so its order must follow
    // the enumerators'.
    static const char* const tipos[] = {"ganhadores", "pedraMaior", "retirada"};
    return QJsonObject{{"numero", a.numero},
                       {"tipo", QLatin1String(tipos[int(a.tipo)])},
                       {"pedra", a.pedra},
                       {"total", a.total},
                       {"texto", a.texto()}};
}

// One boolean per cell, where bit k stands for cell k+1. For example, mask 0b101 gives true,
// false, true, then false for the rest.
QJsonArray celulasJson(Mascara m)
{
    QJsonArray a;
    for (int k = 0; k < 24; ++k)
        a.append(bool(m & (1u << k)));
    return a;
}

} // namespace

bool EstadoSalao::sorteada(int b) const
{
    // A linear search. The list holds no repeats, so it has at most 75 entries.
    return std::find(pedras.begin(), pedras.end(), b) != pedras.end();
}

QString EstadoSalao::textoPedra(int b) const
{
    if (b < 1 || b > 75) return {};
    // The letter comes from (b-1)/15: balls 1..15 use index 0 and 61..75 use index 4. The number
    // follows with two digits, so 7 reads as letras[0] + "07". A missing letter gives an empty
    // prefix.
    return letras.value((b - 1) / 15) + QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
}

std::vector<int> pedrasDaOrdem(const QString& textoOrdem)
{
    std::vector<int> out;
    // Only the text after the first colon is read, split on blanks. Items that are not numbers or
    // lie outside 1..75 are skipped.
    const QString corpo = textoOrdem.section(QLatin1Char(':'), 1);
    for (const QString& item : corpo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A leading '-' takes a ball back and removes it, and a repeated ball keeps its first
        // place. For example, ": 5 12 -5 30" yields 12, 30.
        const bool retirada = item.startsWith(QLatin1Char('-'));
        bool ok = false;
        const int b = (retirada ? item.mid(1) : item).toInt(&ok);
        if (!ok || b < 1 || b > 75) continue;
        const auto it = std::find(out.begin(), out.end(), b);
        if (retirada) {
            if (it != out.end()) out.erase(it);
        } else if (it == out.end()) {
            out.push_back(b);
        }
    }
    return out;
}

std::vector<PadraoSalao> padroesEmJogo(const Opcoes& o)
{
    std::vector<PadraoSalao> out;
    // "Qualquer": one picture of the kind (the first line, the first column); "Selecionar": one
    // picture per line or column in play.
    if (o.linha) {
        if (o.escolhaLinha == Escolha::Selecionar) {
            for (int r = 1; r <= 5; ++r)
                if (o.linhaEmJogo(r))
                    out.push_back({QStringLiteral("Linha %1").arg(r),
                                   mascaraDe(static_cast<Indice>(int(Indice::Linha1) + r - 1))});
        } else if (o.escolhaLinha == Escolha::Qualquer) {
            out.push_back({QStringLiteral("Linha"), mascaraDe(Indice::Linha1)});
        }
    }
    if (o.coluna) {
        if (o.escolhaColuna == Escolha::Selecionar) {
            static const char* const letras = "BINGO";
            for (int c = 0; c < 5; ++c)
                if (o.colunaEmJogo(c))
                    out.push_back({QStringLiteral("Coluna %1").arg(QLatin1Char(letras[c])),
                                   mascaraDe(static_cast<Indice>(int(Indice::ColunaB) + c))});
        } else if (o.escolhaColuna == Escolha::Qualquer) {
            out.push_back({QStringLiteral("Coluna"), mascaraDe(Indice::ColunaB)});
        }
    }
    // The fixed patterns follow in this order, each when its option is on. Diagonal is pictured
    // with the Diagonal2 mask.
    const std::pair<bool, std::pair<const char*, Mascara>> fixos[] = {
        {o.te, {"Tê", mascaraDe(Indice::Te)}},
        {o.cruz, {"Cruz", mascaraDe(Indice::Cruz)}},
        {o.xis, {"Xis", mascaraDe(Indice::Xis)}},
        {o.janelao, {"Janelão", mascaraDe(Indice::Janelao)}},
        {o.janelinha, {"Janelinha", mascaraDe(Indice::Janelinha)}},
        {o.aranha, {"Aranha", mascaraDe(Indice::Aranha)}},
        {o.diagonal, {"Diagonal", mascaraDe(Indice::Diagonal2)}},
        {o.bin, {"Bin", mascaraDe(Indice::Bin)}},
        {o.porta, {"Porta", mascaraDe(Indice::Porta)}},
        {o.ele, {"Ele", mascaraDe(Indice::Ele)}},
        {o.u, {"U", mascaraDe(Indice::U)}},
        {o.cantos, {"Cantos", mascaraDe(Indice::Cantos)}},
    };
    for (const auto& [on, p] : fixos)
        if (on) out.push_back({QString::fromUtf8(p.first), p.second});
    // "Bate com" has no fixed cells, so its picture is an empty mask.
    if (o.bateComEmJogo()) out.push_back({QStringLiteral("Bate com %1 pedras").arg(o.nBateCom), 0});
    if (o.duasLCD)
        out.push_back({QStringLiteral("2 Li/Co/Di"), mascaraDe(Indice::Linha1) | mascaraDe(Indice::ColunaO)});
    // A custom pattern is listed only with at least four marked cells. Cell k becomes bit k, and
    // its legend is the pattern's own type name.
    if (o.personalizado && o.padrao.marcadas() >= 4) {
        Mascara m = 0;
        for (int k = 0; k < 24; ++k)
            if (o.padrao.celulas[size_t(k)]) m |= 1u << k;
        out.push_back({o.padrao.tipo(), m});
    }
    // The full card always closes the list.
    out.push_back({QStringLiteral("Cartela cheia"), CartelaInteira});
    return out;
}

EstadoSalao estadoSalao(const Sorteio& s, const QString& titulo)
{
    const QString& rodada = s.legendaRodada();
    EstadoSalao e;
    e.titulo = titulo;
    for (int c = 0; c < 5; ++c) {
        // The Sorteio's letter for balls 1, 16, 31, 46 and 61 names each column. An empty letter
        // leaves the default in place.
        const QString l = s.letraDaPedra(c * 15 + 1);
        if (!l.isEmpty()) e.letras[c] = l;
    }
    e.validadas = s.numerosConcorrentes();
    e.emSorteio = s.modo() != Sorteio::Modo::Parado;
    // With no draw running, only the title, letters, validated list and code are filled. seguinte
    // then keeps the last picture of an ended draw and takes just this code.
    if (!e.emSorteio) {
        e.codigo = codigoCurto(s.hashFinal()); // the record of the draw that ended, once closed
        return e;
    }
    // A blank round legend becomes an empty string.
    e.rodada = rodada.trimmed().isEmpty() ? QString() : rodada;
    // The draw order as the screen wrote it, checked against the drawn flags.
    for (int b : pedrasDaOrdem(s.textoOrdem()))
        if (s.pedraSorteada(b)) e.pedras.push_back(b);
    // Drawn balls that the order text lacks are appended in ascending order. This keeps the list
    // equal to the drawn flags even when the text lags behind.
    for (int b = 1; b <= 75; ++b)
        if (s.pedraSorteada(b) && !e.sorteada(b)) e.pedras.push_back(b);
    // After a take-back the ball before it is the last one again.
    e.ultima = s.pedraSorteada(s.ultimaPedra()) ? s.ultimaPedra() : e.pedras.empty() ? 0 : e.pedras.back();
    e.padroes = padroesEmJogo(s.opcoes());
    e.mostraGanhadores = s.opcoes().apresentarGanhadoras;
    // With winners hidden, every winner list stays empty, so seguinte finds nothing to announce.
    if (!e.mostraGanhadores) return e;
    // A draw of 99 999 cards can note tens of thousands of winners: the hall keeps only the
    // latest rows of the list and this ball's announcement, so that following the draw costs
    // the same on the last ball as on the first.
    const auto& todos = s.ganhadores();
    const auto paraSalao = [](const Ganhador& g) {
        return GanhadorSalao{g.numero, g.tipo, g.pedras, g.pedra};
    };
    e.totalGanhadores = int(todos.size());
    // Only the last MaxGanhadoresJson rows of the list are kept in ganhadores, while
    // totalGanhadores holds the full count.
    for (size_t i = todos.size() > MaxGanhadoresJson ? todos.size() - MaxGanhadoresJson : 0; i < todos.size();
         ++i)
        e.ganhadores.push_back(paraSalao(todos[i]));
    // A full scan of the list. comPedraMaior gathers every row with a nonzero tie-break number.
    // daPedra gathers rows whose ball count equals the balls drawn, meaning wins on the current
    // ball. Those rows are all counted in totalDaPedra but capped in the list, and with no balls
    // drawn none count.
    for (const Ganhador& g : todos) {
        if (g.pedra) e.comPedraMaior.push_back(paraSalao(g));
        if (g.pedras != e.sorteadas() || e.sorteadas() == 0) continue;
        ++e.totalDaPedra;
        if (e.daPedra.size() < MaxGanhadoresJson) e.daPedra.push_back(paraSalao(g));
    }
    return e;
}

namespace
{

bool mesmaCartela(const GanhadorSalao& a, const GanhadorSalao& b)
{
    // Rows are matched by card and type only, so the ball count and the tie-break number play no
    // part.
    return a.cartela == b.cartela && a.tipo == b.tipo;
}

// The rows of a that b lacks.
std::vector<GanhadorSalao> semAs(const std::vector<GanhadorSalao>& a, const std::vector<GanhadorSalao>& b)
{
    std::vector<GanhadorSalao> out;
    // A quadratic scan, kept small because the lists passed in are capped at MaxGanhadoresJson.
    for (const GanhadorSalao& g : a)
        if (std::none_of(b.begin(), b.end(), [&](const GanhadorSalao& h) { return mesmaCartela(g, h); }))
            out.push_back(g);
    return out;
}

void defineAtual(EstadoSalao& e, std::optional<AnuncioSalao> a)
{
    e.anuncioAtual = std::move(a);
    // anuncio and totalAnuncio mirror the current announcement, and are empty and 0 when there is
    // none.
    e.anuncio = e.anuncioAtual ? e.anuncioAtual->cartelas : std::vector<GanhadorSalao>{};
    e.totalAnuncio = e.anuncioAtual ? e.anuncioAtual->total : 0;
}

// The announcement a change makes, if any; keep is set when the one on the screens stays.
std::optional<AnuncioSalao> anuncioDaMudanca(const EstadoSalao& antes, const EstadoSalao& e, bool* mantem)
{
    *mantem = false;
    using T = AnuncioSalao::Tipo;
    // The ordered lists are compared, so the same balls in another order also count as a change.
    const bool outraPedra = e.pedras != antes.pedras;
    // A take-back is a change within a running draw that leaves fewer balls. The withdrawn ball is
    // the old list's ball missing now, or the last such ball when several are missing.
    if (antes.emSorteio && outraPedra && e.sorteadas() < antes.sorteadas()) {
        // A take-back: the wins it undoes are withdrawn; never a win announced.
        int retirada = 0;
        for (int b : antes.pedras)
            if (!e.sorteada(b)) retirada = b;
        // Only the capped winner lists are compared. A take-back that removes no listed win
        // announces nothing.
        std::vector<GanhadorSalao> perdidas = semAs(antes.ganhadores, e.ganhadores);
        if (perdidas.empty()) return std::nullopt;
        const int total = int(perdidas.size());
        return AnuncioSalao{T::Retirada, 0, retirada, std::move(perdidas), total};
    }
    // This branch also covers the first picture of a draw, when the previous one was not running.
    // Wins already present on the balls taken up are then announced.
    if (outraPedra || !antes.emSorteio) {
        // A new ball (or the balls taken up when a draw starts): its winners, or nothing.
        if (e.daPedra.empty()) return std::nullopt;
        return AnuncioSalao{T::Ganhadores, 0, e.ultima, e.daPedra,
                            std::max(e.totalDaPedra, int(e.daPedra.size()))};
    }
    // The same balls: a tie-break number came, or the ball gave winners it had not given.
    std::vector<GanhadorSalao> novosNumeros;
    for (const GanhadorSalao& g : e.comPedraMaior) {
        const auto it = std::find_if(antes.comPedraMaior.begin(), antes.comPedraMaior.end(),
                                     [&](const GanhadorSalao& h) { return mesmaCartela(g, h); });
        // A row counts as new when its card and type were missing before or their tie-break number
        // changed.
        if (it == antes.comPedraMaior.end() || it->pedraMaior != g.pedraMaior) novosNumeros.push_back(g);
    }
    if (!novosNumeros.empty()) {
        // The tie-break of the winners of one ball: its numbers so far, the highest first.
        const int pedras = novosNumeros.back().pedras;
        std::vector<GanhadorSalao> rodada;
        for (const GanhadorSalao& g : e.comPedraMaior)
            if (g.pedras == pedras) rodada.push_back(g);
        // Every row here came from comPedraMaior, so each holds a number. The stable sort keeps
        // the list's order among equal numbers.
        std::stable_sort(rodada.begin(), rodada.end(), [](const GanhadorSalao& a, const GanhadorSalao& b) {
            return *a.pedraMaior > *b.pedraMaior;
        });
        if (rodada.size() > MaxGanhadoresJson) rodada.resize(MaxGanhadoresJson);
        const int total = int(rodada.size());
        return AnuncioSalao{T::PedraMaior, 0, e.ultima, std::move(rodada), total};
    }
    // With the same balls and no new numbers, the rows of this ball missing from the last picture
    // are announced, such as wins noted later on that ball.
    std::vector<GanhadorSalao> novos = semAs(e.daPedra, antes.daPedra);
    if (!novos.empty()) {
        const int total = int(novos.size());
        return AnuncioSalao{T::Ganhadores, 0, e.ultima, std::move(novos), total};
    }
    *mantem = true;
    return std::nullopt;
}

QString cincoDigitos(int n)
{
    // For example, 37 becomes "00037".
    return QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
}

} // namespace

QString AnuncioSalao::texto() const
{
    if (cartelas.empty()) return {};
    const GanhadorSalao& g = cartelas.front();
    // " e mais N" counts the other cards from total, which can exceed the rows listed.
    const QString mais = total > 1 ? QStringLiteral(" e mais %1").arg(total - 1) : QString();
    switch (tipo) {
    case Tipo::Ganhadores:
        return QStringLiteral("BINGO! Cartela %1 — %2").arg(cincoDigitos(g.cartela), g.tipo) + mais;
    case Tipo::PedraMaior:
        return QStringLiteral("Pedra maior — Cartela %1 — %2: %3")
                   .arg(cincoDigitos(g.cartela), g.tipo)
                   .arg(g.pedraMaior.value_or(0)) +
               mais;
    case Tipo::Retirada: {
        // Each card once, whatever it stops winning.
        QStringList numeros;
        for (const GanhadorSalao& c : cartelas)
            if (!numeros.contains(cincoDigitos(c.cartela))) numeros << cincoDigitos(c.cartela);
        // This adds the distinct listed cards to the rows counted in total but not listed. For
        // example, 7 rows over 4 cards with a total of 9 gives 4 + 2 = 6.
        const int cartelasDistintas = int(numeros.size()) + std::max(0, total - int(cartelas.size()));
        // Past five cards, the first five are shown and the rest are summed. With 8 cards that
        // reads as five numbers and "mais 3".
        if (numeros.size() > 5) {
            numeros = numeros.mid(0, 5);
            numeros << QStringLiteral("mais %1").arg(cartelasDistintas - 5);
        }
        return QStringLiteral("Pedra %1 retirada — ").arg(pedra, 2, 10, QLatin1Char('0')) +
               (cartelasDistintas == 1 ? QStringLiteral("a cartela %1 deixa de ganhar").arg(numeros.first())
                                       : QStringLiteral("as cartelas %1 deixam de ganhar")
                                             .arg(numeros.join(QStringLiteral(", "))));
    }
    }
    // Reached only by a type value outside the three cases.
    return {};
}

EstadoSalao seguinte(const EstadoSalao& anterior, EstadoSalao novo)
{
    if (novo.emSorteio) {
        // The feed goes on within a draw and starts anew with the next one.
        if (anterior.emSorteio) novo.historico = anterior.historico;
        bool mantem = false;
        std::optional<AnuncioSalao> a = anuncioDaMudanca(anterior, novo, &mantem);
        if (mantem) {
            defineAtual(novo, anterior.anuncioAtual);
        } else if (a) {
            // The numbers of one tie-break, as they come, are one announcement.
            const bool mesmoDesempate = a->tipo == AnuncioSalao::Tipo::PedraMaior && anterior.anuncioAtual &&
                                        anterior.anuncioAtual->tipo == AnuncioSalao::Tipo::PedraMaior &&
                                        !novo.historico.empty();
            // Successive tie-break numbers replace the last history entry and keep its number, so
            // one tie-break is one entry.
            if (mesmoDesempate) {
                a->numero = novo.historico.back().numero;
                novo.historico.back() = *a;
            } else {
                // Entries are numbered from 1 upward. Beyond MaxHistorico the oldest is dropped,
                // and the numbers already given stay.
                a->numero = novo.historico.empty() ? 1 : novo.historico.back().numero + 1;
                novo.historico.push_back(*a);
                if (novo.historico.size() > MaxHistorico) novo.historico.erase(novo.historico.begin());
            }
            defineAtual(novo, std::move(a));
        } else {
            // A change with nothing to announce clears the current announcement, but the history
            // remains.
            defineAtual(novo, std::nullopt);
        }
        return novo;
    }
    // No draw now and none before, such as at start-up, so the new picture is used as it is.
    if (!(anterior.emSorteio || anterior.encerrado)) return novo;
    // The draw ended: its last picture stays, marked as ended.
    EstadoSalao fim = anterior;
    fim.titulo = novo.titulo;
    fim.letras = novo.letras;
    fim.emSorteio = false;
    fim.encerrado = true;
    fim.codigo = novo.codigo;
    defineAtual(fim, std::nullopt);
    return fim;
}

QByteArray estadoJson(const EstadoSalao& e)
{
    QJsonArray pedras;
    for (int b : e.pedras)
        pedras.append(b);
    QJsonArray legendas, figuras;
    for (const PadraoSalao& p : e.padroes) {
        legendas.append(p.legenda);
        figuras.append(QJsonObject{{"legenda", p.legenda}, {"celulas", celulasJson(p.mascara)}});
    }
    // Every page receives the whole picture on every ball: a draw with thousands of winners
    // (a tie-break of every card listed) sends the latest of them only, with the total.
    QJsonArray ganhadores, anuncio;
    // The winners sent are capped as in estadoSalao. The announcement sends its first rows, up to
    // the same cap.
    for (size_t i = e.ganhadores.size() > MaxGanhadoresJson ? e.ganhadores.size() - MaxGanhadoresJson : 0;
         i < e.ganhadores.size(); ++i)
        ganhadores.append(ganhadorJson(e.ganhadores[i]));
    for (size_t i = 0; i < e.anuncio.size() && i < MaxGanhadoresJson; ++i)
        anuncio.append(ganhadorJson(e.anuncio[i]));
    QJsonArray historico;
    for (const AnuncioSalao& a : e.historico)
        historico.append(anuncioJson(a));
    QJsonObject o{
        {"titulo", e.titulo},
        {"letras", QJsonArray::fromStringList(e.letras)},
        {"pedras", pedras},
        {"ultima", e.ultima ? QJsonValue(e.ultima) : QJsonValue(QJsonValue::Null)},
        {"sorteadas", e.sorteadas()},
        {"restam", e.restam()},
        {"padroes", legendas},
        {"figuras", figuras},
        {"ganhadores", ganhadores},
        {"totalGanhadores", std::max(e.totalGanhadores, int(e.ganhadores.size()))},
        {"anuncio", anuncio},
        {"totalAnuncio", std::max(e.totalAnuncio, int(e.anuncio.size()))},
        {"anuncioAtual", e.anuncioAtual ? anuncioJson(*e.anuncioAtual) : QJsonValue(QJsonValue::Null)},
        {"historico", historico},
        {"rodada", e.rodada},
        {"emSorteio", e.emSorteio},
        {"encerrado", e.encerrado},
        {"codigo", e.codigo}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> cartelaJson(const cards::CardTable& table, int numero, const EstadoSalao& e)
{
    // Null for a number outside 1..MaxCardNumber or a blank slot in the card table.
    if (numero < 1 || numero > cards::MaxCardNumber || !table.exists(numero)) return std::nullopt;
    QJsonArray numeros, marcados;
    int faltam = 0;
    for (int k = 1; k <= cards::NumbersPerCard; ++k) {
        const int n = table.numberAsInt(numero, k);
        // The marks follow the hall's ball list. faltam counts the cells whose number is not among
        // the balls drawn.
        const bool m = e.sorteada(n);
        numeros.append(n);
        marcados.append(m);
        if (!m) ++faltam;
    }
    QJsonObject o{{"cartela", numero}, {"numeros", numeros}, {"marcados", marcados}, {"faltam", faltam}};
    // Whether it competes: a card that was never validated cannot win.
    if (e.validadas)
        o.insert(QStringLiteral("validada"),
                 std::binary_search(e.validadas->begin(), e.validadas->end(), numero));
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QString narracao(int ball, const QString& letra)
{
    static const char* const unidades[] = {
        "",    "um",   "dois", "três",  "quatro",  "cinco",  "seis",      "sete",      "oito",    "nove",
        "dez", "onze", "doze", "treze", "catorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char* const dezenas[] = {"",         "",          "vinte",    "trinta",
                                          "quarenta", "cinquenta", "sessenta", "setenta"};
    // Out-of-range balls give an empty string. For example, 17 gives "dezessete", 40 gives
    // "quarenta" and 73 gives "setenta e três", each after the letter and a comma.
    if (ball < 1 || ball > 75) return {};
    QString palavras;
    if (ball < 20) {
        palavras = QString::fromUtf8(unidades[ball]);
    } else {
        palavras = QString::fromUtf8(dezenas[ball / 10]);
        if (ball % 10) palavras += QStringLiteral(" e ") + QString::fromUtf8(unidades[ball % 10]);
    }
    return letra + QStringLiteral(", ") + palavras;
}

QString tituloDoEvento(const QString& folder)
{
    const QDir dir(folder);
    const QString nome = QString::fromLatin1(store::schemas::Dados);
    QString path = dir.filePath(nome);
    // The exact file name is tried first, then any case-insensitive match in the folder, the last
    // match winning.
    if (!QFileInfo::exists(path))
        for (const QString& f : dir.entryList(QDir::Files))
            if (f.compare(nome, Qt::CaseInsensitive) == 0) path = dir.filePath(f);
    if (!QFileInfo::exists(path)) return {};
    const std::unique_ptr<store::WorkFile> file = store::WorkFile::open(path);
    if (!file) return {};
    const int i = file->fieldIndex(QStringLiteral("Titulo"));
    const store::Record r = file->first();
    // The Titulo field of the first record, trimmed. The result is empty when the field or the
    // record is missing.
    return i >= 0 && i < r.size() ? r.at(i).toString().trimmed() : QString();
}

} // namespace draw
