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
    QJsonObject o{{"cartela", g.cartela}, {"tipo", g.tipo}, {"pedras", g.pedras}};
    if (g.pedraMaior) o.insert(QStringLiteral("pedraMaior"), *g.pedraMaior);
    return o;
}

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
    return std::find(pedras.begin(), pedras.end(), b) != pedras.end();
}

QString EstadoSalao::textoPedra(int b) const
{
    if (b < 1 || b > 75) return {};
    return letras.value((b - 1) / 15) + QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0'));
}

std::vector<int> pedrasDaOrdem(const QString& textoOrdem)
{
    std::vector<int> out;
    const QString corpo = textoOrdem.section(QLatin1Char(':'), 1);
    for (const QString& item : corpo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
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
    if (o.bateComEmJogo()) out.push_back({QStringLiteral("Bate com %1 pedras").arg(o.nBateCom), 0});
    if (o.duasLCD)
        out.push_back({QStringLiteral("2 Li/Co/Di"), mascaraDe(Indice::Linha1) | mascaraDe(Indice::ColunaO)});
    if (o.personalizado && o.padrao.marcadas() >= 4) {
        Mascara m = 0;
        for (int k = 0; k < 24; ++k)
            if (o.padrao.celulas[size_t(k)]) m |= 1u << k;
        out.push_back({o.padrao.tipo(), m});
    }
    out.push_back({QStringLiteral("Cartela cheia"), CartelaInteira});
    return out;
}

EstadoSalao estadoSalao(const Sorteio& s, const QString& titulo)
{
    const QString& rodada = s.legendaRodada();
    EstadoSalao e;
    e.titulo = titulo;
    for (int c = 0; c < 5; ++c) {
        const QString l = s.letraDaPedra(c * 15 + 1);
        if (!l.isEmpty()) e.letras[c] = l;
    }
    e.emSorteio = s.modo() != Sorteio::Modo::Parado;
    if (!e.emSorteio) {
        e.codigo = codigoCurto(s.hashFinal()); // the record of the draw that ended, once closed
        return e;
    }
    e.rodada = rodada.trimmed().isEmpty() ? QString() : rodada;
    // The draw order as the screen wrote it, checked against the drawn flags.
    for (int b : pedrasDaOrdem(s.textoOrdem()))
        if (s.pedraSorteada(b)) e.pedras.push_back(b);
    for (int b = 1; b <= 75; ++b)
        if (s.pedraSorteada(b) && !e.sorteada(b)) e.pedras.push_back(b);
    e.ultima = s.pedraSorteada(s.ultimaPedra()) ? s.ultimaPedra() : 0;
    e.padroes = padroesEmJogo(s.opcoes());
    e.mostraGanhadores = s.opcoes().apresentarGanhadoras;
    if (!e.mostraGanhadores) return e;
    // A draw of 99 999 cards can note tens of thousands of winners: the hall keeps only the
    // latest rows of the list and this ball's announcement, so that following the draw costs
    // the same on the last ball as on the first.
    const auto& todos = s.ganhadores();
    const auto paraSalao = [](const Ganhador& g) {
        return GanhadorSalao{g.numero, g.tipo, g.pedras, g.pedra};
    };
    e.totalGanhadores = int(todos.size());
    for (size_t i = todos.size() > MaxGanhadoresJson ? todos.size() - MaxGanhadoresJson : 0; i < todos.size();
         ++i)
        e.ganhadores.push_back(paraSalao(todos[i]));
    const bool desempate =
        std::any_of(todos.begin(), todos.end(), [](const Ganhador& g) { return g.pedra.has_value(); });
    if (desempate) {
        // A tie-break: its participants, the higher number first, as the numbers come.
        for (const Ganhador& g : todos)
            if (g.pedra) e.anuncio.push_back(paraSalao(g));
        std::stable_sort(
            e.anuncio.begin(), e.anuncio.end(),
            [](const GanhadorSalao& a, const GanhadorSalao& b) { return *a.pedraMaior > *b.pedraMaior; });
    } else if (e.sorteadas() > 0) {
        // The winners found on the ball just drawn, until the next ball.
        for (const Ganhador& g : todos) {
            if (g.pedras != e.sorteadas()) continue;
            ++e.totalAnuncio;
            if (e.anuncio.size() < MaxGanhadoresJson) e.anuncio.push_back(paraSalao(g));
        }
    }
    return e;
}

EstadoSalao seguinte(const EstadoSalao& anterior, EstadoSalao novo)
{
    if (novo.emSorteio || !(anterior.emSorteio || anterior.encerrado)) return novo;
    // The draw ended: its last picture stays, marked as ended.
    EstadoSalao fim = anterior;
    fim.titulo = novo.titulo;
    fim.letras = novo.letras;
    fim.emSorteio = false;
    fim.encerrado = true;
    fim.codigo = novo.codigo;
    fim.anuncio.clear();
    fim.totalAnuncio = 0;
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
    for (size_t i = e.ganhadores.size() > MaxGanhadoresJson ? e.ganhadores.size() - MaxGanhadoresJson : 0;
         i < e.ganhadores.size(); ++i)
        ganhadores.append(ganhadorJson(e.ganhadores[i]));
    for (size_t i = 0; i < e.anuncio.size() && i < MaxGanhadoresJson; ++i)
        anuncio.append(ganhadorJson(e.anuncio[i]));
    QJsonObject o{{"titulo", e.titulo},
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
                  {"rodada", e.rodada},
                  {"emSorteio", e.emSorteio},
                  {"encerrado", e.encerrado},
                  {"codigo", e.codigo}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<QByteArray> cartelaJson(const cards::CardTable& table, int numero, const EstadoSalao& e)
{
    if (numero < 1 || numero > cards::MaxCardNumber || !table.exists(numero)) return std::nullopt;
    QJsonArray numeros, marcados;
    int faltam = 0;
    for (int k = 1; k <= cards::NumbersPerCard; ++k) {
        const int n = table.numberAsInt(numero, k);
        const bool m = e.sorteada(n);
        numeros.append(n);
        marcados.append(m);
        if (!m) ++faltam;
    }
    const QJsonObject o{
        {"cartela", numero}, {"numeros", numeros}, {"marcados", marcados}, {"faltam", faltam}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QString narracao(int ball, const QString& letra)
{
    static const char* const unidades[] = {
        "",    "um",   "dois", "três",  "quatro",  "cinco",  "seis",      "sete",      "oito",    "nove",
        "dez", "onze", "doze", "treze", "catorze", "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
    static const char* const dezenas[] = {"",         "",          "vinte",    "trinta",
                                          "quarenta", "cinquenta", "sessenta", "setenta"};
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
    if (!QFileInfo::exists(path))
        for (const QString& f : dir.entryList(QDir::Files))
            if (f.compare(nome, Qt::CaseInsensitive) == 0) path = dir.filePath(f);
    if (!QFileInfo::exists(path)) return {};
    const std::unique_ptr<store::WorkFile> file = store::WorkFile::open(path);
    if (!file) return {};
    const int i = file->fieldIndex(QStringLiteral("Titulo"));
    const store::Record r = file->first();
    return i >= 0 && i < r.size() ? r.at(i).toString().trimmed() : QString();
}

} // namespace draw
