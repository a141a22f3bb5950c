/*
 * Builds the event's closing and writes it as CSV tables. Fechamento::monta reads, in this order,
 * the print log and the accounts, the prize captions and the validated set. leValidadas fills a
 * per-card table indexed by card number and groups the cards into seller rows. contaPapel compares
 * that table with the print runs. Each draw record is then replayed through leRegistro in the
 * order the draws were held, and its winners are given lot data, prize numbers and values from the
 * same per-card table. gravaCsv writes six tables through Csv in a fixed order and stops at the
 * first file that fails.
 */
#include "fechamento/Fechamento.h"

#include "app/Messages.h"
#include "app/OutputFile.h"
#include "draw/RegistroSorteio.h"
#include "empresarial/CartGrafBE.h"
#include "fechamento/Dinheiro.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <map>

namespace fechamento
{

namespace
{

// The per-card tables have MaxCartela + 1 entries so that a card number is its own index; index 0
// is never used and numbers outside 1..MaxCartela are ignored.
constexpr int MaxCartela = 99999;
constexpr int LotePlanilha = 8888; // the lot of a card validated from a spreadsheet
const QString Caption = QStringLiteral("Fechamento do evento");

QString arquivo(const char* name)
{
    return QString::fromLatin1(name);
}

// One entry per card number: vendida is set when the number appears in the validated set, and
// lote/lan stay empty when their columns are null.
struct Validada {
    bool vendida = false;
    std::optional<int> lote, lan;
};

// Tells a null column apart from a zero, so a card validated without a lot gets no lot rather than
// lot 0.
std::optional<int> inteiro(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toInt();
}

// The validated set by card number, and the sellers' rows.
bool leValidadas(const QString& folder, std::vector<Validada>& por, Fechamento& f)
{
    QString error;
    // A file that cannot be opened is reported through avisos, and nothing is counted from it.
    auto file = store::WorkFile::open(QDir(folder).filePath(arquivo(store::schemas::Validadas)), &error);
    if (!file) {
        f.avisos.fail(app::fileCreateErrorMessage(arquivo(store::schemas::Validadas), error), Caption);
        return false;
    }
    const int n = file->fieldIndex(QStringLiteral("Numero")), l = file->fieldIndex(QStringLiteral("Lote")),
              la = file->fieldIndex(QStringLiteral("Lan")), n1 = file->fieldIndex(QStringLiteral("N1"));
    // One seller row per pair of lot and origin, so one lot number reached by two origins gives
    // two separate rows.
    std::map<std::pair<int, int>, Vendedor> rows; // (origin, lot)
    const bool ok = file->forEach(
        [&](const store::Record& r) {
            const int numero = r.value(n).toInt();
            // Numbers outside 1..MaxCartela are skipped entirely and do not count as sold. A
            // number that appears twice is counted twice and listed twice, while the per-card
            // entry keeps the lot of its last row.
            if (numero < 1 || numero > MaxCartela) return true;
            Validada& v = por[std::size_t(numero)];
            v.vendida = true;
            v.lote = inteiro(r.value(l));
            v.lan = inteiro(r.value(la));
            Origem o = Origem::Direta;
            int lote = 0;
            // Lot 8888 with Lan null or 0 counts as the spreadsheet. Lot 8888 with Lan 5, like any
            // other lot, counts as a lot: it is an import when column N1 exists and is blank,
            // otherwise a lot typed here. No lot at all means direct validation under lot 0.
            if (v.lote && *v.lote == LotePlanilha && v.lan.value_or(0) == 0) {
                o = Origem::Planilha;
                lote = LotePlanilha;
            } else if (v.lote) {
                // A lot typed on this machine keeps the card's numbers; an import from an
                // auxiliary machine brings the number alone.
                o = n1 >= 0 && r.value(n1).toString().trimmed().isEmpty() ? Origem::Importacao : Origem::Lote;
                lote = *v.lote;
            }
            Vendedor& s = rows[{lote, int(o)}];
            s.origem = o;
            s.lote = lote;
            s.cartelas.push_back(numero);
            ++f.vendidas;
            return true;
        },
        file->quotedField(QStringLiteral("Numero")));
    // On a read failure the counts and the per-card table keep whatever was read so far, and the
    // seller rows are left unset. monta ignores the result and goes on.
    if (!ok) {
        f.avisos.fail(QStringLiteral("Não foi possível ler o arquivo %1. %2")
                          .arg(arquivo(store::schemas::Validadas), file->lastError())
                          .trimmed(),
                      Caption);
        return false;
    }
    // Lots first (by number), then imports, the spreadsheet, direct validation.
    std::vector<Vendedor> out;
    for (auto& [k, v] : rows)
        out.push_back(std::move(v));
    // Orders by origin in enum order, then by lot: for example Lote 7, Direta, Importacao 3 and
    // Lote 2 become Lote 2, Lote 7, Importação 3, then Direta.
    std::stable_sort(out.begin(), out.end(), [](const Vendedor& a, const Vendedor& b) {
        if (a.origem != b.origem) return int(a.origem) < int(b.origem);
        return a.lote < b.lote;
    });
    f.vendedores = std::move(out);
    return true;
}

// The paper: every complete run's cards once, reprints apart.
void contaPapel(const std::vector<Validada>& por, Fechamento& f)
{
    // vezes counts how many complete runs covered each card, capped at 65535 to fit a quint16.
    // cancelada marks every card in any cancelled run.
    std::vector<quint16> vezes(MaxCartela + 1, 0);
    std::vector<bool> cancelada(MaxCartela + 1, false);
    for (const Emissao& e : f.emissoes) {
        // Each range is clamped to 1..MaxCartela; a run whose final is below its start covers no
        // card.
        const int a = std::max(e.inicial, 1), b = std::min(e.final, MaxCartela);
        for (int c = a; c <= b; ++c) {
            if (!e.completa)
                cancelada[std::size_t(c)] = true;
            else if (vezes[std::size_t(c)] < 65535)
                ++vezes[std::size_t(c)];
        }
    }
    // Example: card 10 is in two complete runs and validated, so impressas, reimpressoes and
    // vendidasImpressas each rise by 1. Card 20 is only in a cancelled run and not validated, so
    // only emCanceladas rises. Card 30 is validated with no run and goes to vendidasSemEmissao.
    // Thus impressas always equals vendidasImpressas + naoVendidas.
    for (int c = 1; c <= MaxCartela; ++c) {
        const quint16 v = vezes[std::size_t(c)];
        const bool vendida = por[std::size_t(c)].vendida;
        if (v > 0) {
            ++f.impressas;
            f.reimpressoes += v - 1;
            if (vendida)
                ++f.vendidasImpressas;
            else
                ++f.naoVendidas;
        } else {
            // Cards are visited in increasing order, so this list comes out ascending, as faixas
            // needs.
            if (vendida) f.vendidasSemEmissao.push_back(c);
            if (cancelada[std::size_t(c)]) ++f.emCanceladas;
        }
    }
}

// One draw's record read back: its winners (a ball taken back takes its winners with it), the
// tie-break numbers, the rounds, the code.
struct LidoRegistro {
    SorteioFechado s;
    int cartelasPorFolha = 0; // rounds: the sheet's cards; 0 without rounds
    QString retomado;         // the record whose balls it took up
    std::vector<Premio> premios;
};

// Replays the record line by line, keeping the balls drawn in their order. A winner line takes its
// ball from that list, and a ball taken back removes the last ball and the winners found on it. An
// unreadable or empty record yields only its file name: no balls, no hash, not closed.
LidoRegistro leRegistro(const QString& path)
{
    LidoRegistro r;
    r.s.registro = QFileInfo(path).fileName();
    const draw::LeituraRegistro lido = draw::RegistroSorteio::le(path);
    if (!lido.legivel || lido.linhas.empty()) return r;
    static const QRegularExpression rodadas(QStringLiteral("rodadas: (\\d+) cartelas por folha"));
    static const QRegularExpression ganhador(
        QStringLiteral("^Ganhador: cartela (\\d+), (.+), com (\\d+) pedras$"));
    static const QRegularExpression desempate(
        QStringLiteral("^Pedra maior: número (\\d+) para a cartela (\\d+), (.+)$"));
    static const QRegularExpression trocada(QStringLiteral("pedra trocada: (\\d+) pela (\\d+)"));
    std::vector<int> bolas;
    for (const draw::LinhaRegistro& l : lido.linhas) {
        const QString& t = l.texto;
        if (t.startsWith(QStringLiteral("Início do sorteio: "))) {
            const auto m = rodadas.match(t);
            // Without the rounds phrase the start line sets 0, meaning the draw did not play in
            // rounds.
            r.cartelasPorFolha = m.hasMatch() ? m.captured(1).toInt() : 0;
        } else if (t.startsWith(draw::evento::Retomada)) {
            r.retomado = t.mid(draw::evento::Retomada.size()).trimmed();
        } else if (t.startsWith(draw::evento::Marcada)) {
            // The ball number is the two characters after the marker; text that is not a number
            // gives 0.
            bolas.push_back(t.mid(draw::evento::Marcada.size(), 2).toInt());
        } else if (t.startsWith(draw::evento::Retirada) || t.startsWith(draw::evento::Devolvida)) {
            // The winners found on the ball taken back go with it.
            const int q = int(bolas.size());
            // Example: balls 5, 12 and 40 with a winner on 3 balls. A withdrawal gives q = 3,
            // which drops that winner and then pops 40.
            std::erase_if(r.premios, [q](const Premio& p) { return p.pedras == q; });
            if (!bolas.empty()) bolas.pop_back();
        } else if (t.startsWith(draw::evento::Trocada)) {
            const auto m = trocada.match(t);
            // A swap replaces the last ball drawn with the second number of the line.
            if (m.hasMatch() && !bolas.empty()) bolas.back() = m.captured(2).toInt();
        } else if (const auto m = ganhador.match(t); m.hasMatch()) {
            Premio p;
            p.registro = r.s.registro;
            p.cartela = m.captured(1).toInt();
            p.tipo = m.captured(2);
            p.pedras = m.captured(3).toInt();
            // pedra stays 0 when the ball count is outside the list of balls drawn.
            if (p.pedras >= 1 && p.pedras <= int(bolas.size())) p.pedra = bolas[std::size_t(p.pedras - 1)];
            r.premios.push_back(p);
        } else if (const auto m = desempate.match(t); m.hasMatch()) {
            const int cartela = m.captured(2).toInt();
            // A tie-break line is matched to its winners by card and pattern only; the ball count
            // is not checked.
            for (Premio& p : r.premios)
                if (p.cartela == cartela && p.tipo == m.captured(3)) p.desempate = m.captured(1).toInt();
        } else if (t == draw::evento::Fim || t.startsWith(draw::evento::Interrompido)) {
            r.s.encerrado = true;
        }
    }
    r.s.pedras = int(bolas.size());
    // The record's last hash becomes the draw's hash, and the short code is derived from it by
    // draw::codigoCurto.
    r.s.hash = lido.linhas.back().hash;
    r.s.codigo = draw::codigoCurto(r.s.hash);
    // Ties: the winners of one pattern on one ball for whom numbers were drawn; the highest keeps it.
    for (Premio& p : r.premios) {
        if (!p.desempate) continue;
        int maior = 0;
        for (const Premio& o : r.premios)
            if (o.tipo == p.tipo && o.pedras == p.pedras && o.desempate)
                maior = std::max(maior, *o.desempate);
        p.empate = true;
        p.venceDesempate = *p.desempate == maior;
    }
    // A winner without its own tie-break number, on the same pattern and ball as one that has a
    // number, is marked tied without winning, so pago() is false.
    for (Premio& p : r.premios)
        if (!p.empate)
            for (const Premio& o : r.premios)
                if (&o != &p && o.tipo == p.tipo && o.pedras == p.pedras && o.desempate) p.empate = true;
    // Counts every winner found, including those who lost a tie-break.
    r.s.ganhadores = int(r.premios.size());
    return r;
}

} // namespace

// The trailing empty return is reached only by a value outside the four enum cases.
QString Vendedor::nome() const
{
    switch (origem) {
    case Origem::Lote:
        return QStringLiteral("Lote %1").arg(lote);
    case Origem::Importacao:
        return QStringLiteral("Importação, lote %1").arg(lote);
    case Origem::Planilha:
        return QStringLiteral("Planilha");
    case Origem::Direta:
        return QStringLiteral("Validação direta");
    }
    return QString();
}

// Each accepted validated row adds one card to a seller and one to vendidas, so this sum equals
// vendidas.
qint64 Fechamento::somaVendedores() const
{
    qint64 s = 0;
    for (const Vendedor& v : vendedores)
        s += qint64(v.cartelas.size());
    return s;
}

// Joins consecutive numbers into ranges: 12,13,14,19,25,26 gives "12-14, 19, 25-26". An empty list
// gives an empty text.
QString faixas(const std::vector<int>& c)
{
    QString out;
    for (std::size_t i = 0; i < c.size();) {
        std::size_t j = i;
        while (j + 1 < c.size() && c[j + 1] == c[j] + 1)
            ++j;
        if (!out.isEmpty()) out += QStringLiteral(", ");
        out += QString::number(c[i]);
        if (j > i) out += QLatin1Char('-') + QString::number(c[j]);
        i = j + 1;
    }
    return out;
}

// A missing file, one that does not open, or one lacking the PremioRod or Numero column gives an
// empty list, with no error reported. Lote and Lan come as text, empty when their column is
// absent.
std::vector<PremioGiro> Fechamento::leGiro(const QString& folder)
{
    std::vector<PremioGiro> out;
    const QString path = QDir(folder).filePath(arquivo(store::schemas::RodaSorte));
    if (!QFileInfo::exists(path)) return out;
    auto file = store::WorkFile::open(path);
    if (!file) return out;
    const int p = file->fieldIndex(QStringLiteral("PremioRod")),
              n = file->fieldIndex(QStringLiteral("Numero")), l = file->fieldIndex(QStringLiteral("Lote")),
              la = file->fieldIndex(QStringLiteral("Lan"));
    if (p < 0 || n < 0) return out;
    file->forEach(
        [&](const store::Record& r) {
            // The card number is read as text and converted, so a non-numeric value becomes 0. The
            // forEach result is not checked, so a read failure leaves a partial list.
            out.push_back({r.value(p).toInt(), r.value(n).toString().toInt(),
                           l >= 0 ? r.value(l).toString() : QString(),
                           la >= 0 ? r.value(la).toString() : QString()});
            return true;
        },
        file->quotedField(QStringLiteral("PremioRod")));
    return out;
}

Fechamento Fechamento::monta(const QString& folder, const std::vector<PremioGiro>* giro)
{
    Fechamento f;
    QString error;
    // A file that cannot be read is recorded in avisos, and the closing is still built from
    // everything else. The same error text is reused for each read.
    if (!Emissoes::le(folder, &f.emissoes, &error))
        f.avisos.fail(QStringLiteral("Não foi possível ler o arquivo %1. %2")
                          .arg(arquivo(store::schemas::Emissoes), error)
                          .trimmed(),
                      Caption);
    if (!Contas::le(folder, &f.contas, &error))
        f.avisos.fail(QStringLiteral("Não foi possível ler o arquivo %1. %2")
                          .arg(arquivo(store::schemas::Contas), error)
                          .trimmed(),
                      Caption);
    // Only the first record of the prizes file is read, giving captions 1..12 in legendas. Without
    // that file every caption stays empty.
    if (auto premios = store::WorkFile::open(QDir(folder).filePath(arquivo(store::schemas::Premios)))) {
        const store::Record r = premios->first();
        for (int i = 1; i <= 12; ++i) {
            const int k = premios->fieldIndex(QStringLiteral("premio%1").arg(i));
            if (k >= 0 && k < r.size()) f.legendas[i] = r.value(k).toString().trimmed();
        }
    }

    // This table must be filled by leValidadas before contaPapel and before the prizes are given
    // their lots, because both read it.
    std::vector<Validada> por(MaxCartela + 1);
    leValidadas(folder, por, f);
    contaPapel(por, f);

    // Every draw of the folder in the order they were held: by the time in the name, then by the
    // "-N" of the N-th record of one second. A draw whose balls a later one took up counts there.
    QDir dir(folder);
    // A name like "Registro-<8 digits>-<6 digits>.txt" gets sequence 1, and one ending in "-2"
    // gets 2. The fixed-width digits sort as text in time order. Files that do not match the
    // pattern are left out.
    static const QRegularExpression nomeRegistro(
        QStringLiteral("^Registro-(\\d{8}-\\d{6})(?:-(\\d+))?\\.txt$"));
    std::vector<std::pair<std::pair<QString, int>, QString>> ordem;
    for (const QString& nome : dir.entryList({QStringLiteral("Registro-*.txt")}, QDir::Files)) {
        const QRegularExpressionMatch m = nomeRegistro.match(nome);
        if (m.hasMatch())
            ordem.push_back({{m.captured(1), m.captured(2).isEmpty() ? 1 : m.captured(2).toInt()}, nome});
    }
    std::sort(ordem.begin(), ordem.end());
    QStringList registros;
    for (const auto& o : ordem)
        registros << o.second;
    std::vector<LidoRegistro> lidos;
    for (const QString& nome : registros)
        lidos.push_back(leRegistro(dir.filePath(nome)));
    // When record X names record Y as the one it took up, Y is marked as continued in X.
    for (LidoRegistro& l : lidos)
        if (!l.retomado.isEmpty())
            for (LidoRegistro& o : lidos)
                if (o.s.registro == l.retomado) o.s.continuadoEm = l.s.registro;
    // Prizes are taken only from records that no later record continued, so a resumed draw's
    // winners count once; every record still appears in sorteios.
    for (LidoRegistro& l : lidos) {
        if (l.s.continuadoEm.isEmpty())
            for (Premio& p : l.premios) {
                // Lot and entry number are filled only for sold cards in range; other winners keep
                // them empty.
                if (p.cartela >= 1 && p.cartela <= MaxCartela && por[std::size_t(p.cartela)].vendida) {
                    p.lote = por[std::size_t(p.cartela)].lote;
                    p.lan = por[std::size_t(p.cartela)].lan;
                }
                // In rounds the card at position p of its sheet plays for prize p.
                if (l.cartelasPorFolha > 0) {
                    // Example: with 6 cards per sheet, card 14 gives (13 % 6) + 1 = 2, so it plays
                    // for prize 2. A prize number above 12 gets no caption or value.
                    p.premio = (p.cartela - 1) % l.cartelasPorFolha + 1;
                    if (p.premio <= 12) {
                        p.legenda = f.legendas[p.premio];
                        p.valor = f.contas.premio[std::size_t(p.premio)];
                    }
                }
                // Only a prize the card keeps enters the money; one kept without a known value is
                // only counted.
                if (p.pago()) {
                    if (p.valor)
                        f.saida += *p.valor;
                    else
                        ++f.premiosSemValor;
                }
                f.premios.push_back(p);
            }
        f.sorteios.push_back(l.s);
    }
    f.giro = giro ? *giro : leGiro(folder);

    // Without a price the income stays 0, and a warning below says so.
    if (f.contas.preco) f.entrada = f.vendidas * *f.contas.preco;

    // What the organiser should know before signing.
    if (!f.vendidasSemEmissao.empty())
        f.avisos.tell(QStringLiteral("%1 cartelas vendidas não constam do registro de emissões (impressas em "
                                     "outro lugar ou antes de o registro existir): %2")
                          .arg(quantidade(qint64(f.vendidasSemEmissao.size())), faixas(f.vendidasSemEmissao)),
                      Caption, app::Icon::Warning);
    if (!f.contas.preco)
        f.avisos.tell(
            QStringLiteral("O preço da cartela não foi informado: a entrada de dinheiro não foi calculada."),
            Caption, app::Icon::Warning);
    if (f.premiosSemValor > 0)
        f.avisos.tell(QStringLiteral("%1 prêmios sem valor informado não entram na saída de dinheiro.")
                          .arg(f.premiosSemValor),
                      Caption, app::Icon::Warning);
    // Warns about a draw that neither reached its end nor was taken up later; an unreadable record
    // also ends up here.
    for (const SorteioFechado& s : f.sorteios)
        if (!s.encerrado && s.continuadoEm.isEmpty())
            f.avisos.tell(QStringLiteral("O sorteio do registro %1 não foi encerrado.").arg(s.registro),
                          Caption, app::Icon::Warning);
    return f;
}

namespace
{

// One CSV file: the rows given as texts, each field quoted when it holds ";" or a quote.
class Csv
{
public:
    // Example: a;b becomes "a;b" and say "hi" becomes "say ""hi""". Each line is converted by
    // empresarial::toWindows1252 and ends in CRLF.
    void linha(const QStringList& campos)
    {
        QStringList out;
        for (QString c : campos) {
            if (c.contains(QLatin1Char(';')) || c.contains(QLatin1Char('"')) || c.contains(QLatin1Char('\n')))
                c = QLatin1Char('"') + c.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            out << c;
        }
        m_bytes += empresarial::toWindows1252(out.join(QLatin1Char(';'))) + "\r\n";
    }
    // The whole buffer is written through app::OutputFile. An open, a short write or a commit
    // failure cancels the file and is reported in the outcome.
    bool grava(const QString& path, app::Outcome& o)
    {
        app::OutputFile file(path);
        if (!file.open() || file.write(m_bytes) != m_bytes.size() || !file.commit()) {
            file.cancel();
            o.fail(file.errorMessage(), app::errorCaption());
            return false;
        }
        return true;
    }

private:
    QByteArray m_bytes;
};

// An absent value becomes an empty cell.
QString opt(const std::optional<int>& v)
{
    return v ? QString::number(*v) : QString();
}
QString optValor(const std::optional<qint64>& v)
{
    return v ? valor(*v) : QString();
}

} // namespace

// Once a file fails, the grava lambda skips every later one. Only files that were actually
// committed are added to written. The order is paper, runs, sellers, prizes, spin, result.
app::Outcome gravaCsv(const Fechamento& f, const QString& folder, QStringList* written)
{
    app::Outcome o;
    QDir dir(folder);
    const auto grava = [&](const QString& nome, Csv& csv) {
        if (!o.ok) return;
        if (csv.grava(dir.filePath(nome), o) && written) *written << dir.filePath(nome);
    };

    Csv papel;
    papel.linha({QStringLiteral("Item"), QStringLiteral("Cartelas")});
    papel.linha({QStringLiteral("impressas"), QString::number(f.impressas)});
    papel.linha({QStringLiteral("reimpressoes"), QString::number(f.reimpressoes)});
    papel.linha({QStringLiteral("validadas"), QString::number(f.vendidas)});
    papel.linha({QStringLiteral("validadas_impressas"), QString::number(f.vendidasImpressas)});
    papel.linha({QStringLiteral("nao_vendidas"), QString::number(f.naoVendidas)});
    papel.linha({QStringLiteral("validadas_sem_emissao"), QString::number(f.vendidasSemEmissao.size())});
    papel.linha({QStringLiteral("em_emissoes_canceladas"), QString::number(f.emCanceladas)});
    grava(QStringLiteral("Fechamento-papel.csv"), papel);

    Csv emissoes;
    emissoes.linha({QStringLiteral("Data"), QStringLiteral("Modelo"), QStringLiteral("Inicial"),
                    QStringLiteral("Final"), QStringLiteral("Folhas"), QStringLiteral("Saida"),
                    QStringLiteral("Situacao")});
    // The runs table shows dates to the minute in day/month/year form, unlike the stored format.
    for (const Emissao& e : f.emissoes)
        emissoes.linha({e.quando.toString(QStringLiteral("dd/MM/yyyy HH:mm")), e.modelo,
                        QString::number(e.inicial), QString::number(e.final), QString::number(e.folhas),
                        e.saida, Emissoes::situacao(e.completa)});
    grava(QStringLiteral("Fechamento-emissoes.csv"), emissoes);

    Csv vend;
    vend.linha({QStringLiteral("Vendedor"), QStringLiteral("Lote"), QStringLiteral("Cartelas"),
                QStringLiteral("Quantidade"), QStringLiteral("Valor")});
    // Direct validation has no lot number in the lot column. Each seller's value is its count
    // times the price, and is empty without a price.
    for (const Vendedor& v : f.vendedores)
        vend.linha({v.nome(), v.origem == Origem::Direta ? QString() : QString::number(v.lote),
                    faixas(v.cartelas), QString::number(v.cartelas.size()),
                    f.contas.preco ? valor(qint64(v.cartelas.size()) * *f.contas.preco) : QString()});
    vend.linha({QStringLiteral("Total"), QString(), QString(), QString::number(f.somaVendedores()),
                f.contas.preco ? valor(f.entrada) : QString()});
    grava(QStringLiteral("Fechamento-vendedores.csv"), vend);

    Csv prem;
    prem.linha({QStringLiteral("Registro"), QStringLiteral("Premio"), QStringLiteral("Padrao"),
                QStringLiteral("Pedras"), QStringLiteral("Pedra"), QStringLiteral("Cartela"),
                QStringLiteral("Lote"), QStringLiteral("Lan"), QStringLiteral("Desempate"),
                QStringLiteral("Situacao"), QStringLiteral("Legenda"), QStringLiteral("Valor")});
    // A winner who lost the tie-break is listed with no value.
    for (const Premio& p : f.premios)
        prem.linha({p.registro, p.premio ? QString::number(p.premio) : QString(), p.tipo,
                    QString::number(p.pedras), p.pedra ? QString::number(p.pedra) : QString(),
                    QString::number(p.cartela), opt(p.lote), opt(p.lan), opt(p.desempate),
                    p.pago() ? QStringLiteral("ganhou") : QStringLiteral("perdeu o desempate"), p.legenda,
                    p.pago() ? optValor(p.valor) : QString()});
    grava(QStringLiteral("Fechamento-premios.csv"), prem);

    // The spin table is written even when the list is empty, with its heading only.
    Csv giro;
    giro.linha({QStringLiteral("PremioRod"), QStringLiteral("Cartela"), QStringLiteral("Lote"),
                QStringLiteral("Lan")});
    for (const PremioGiro& g : f.giro)
        giro.linha({QString::number(g.premio), QString::number(g.cartela), g.lote, g.lan});
    grava(QStringLiteral("Fechamento-giro.csv"), giro);

    Csv res;
    res.linha({QStringLiteral("Item"), QStringLiteral("Valor")});
    res.linha({QStringLiteral("preco_cartela"), optValor(f.contas.preco)});
    res.linha({QStringLiteral("entrada"), valor(f.entrada)});
    res.linha({QStringLiteral("saida_premios"), valor(f.saida)});
    res.linha({QStringLiteral("premios_sem_valor"), QString::number(f.premiosSemValor)});
    res.linha({QStringLiteral("saldo"), valor(f.saldo())});
    // One row per draw with its full hash, not the short code.
    for (const SorteioFechado& s : f.sorteios)
        res.linha({QStringLiteral("codigo ") + s.registro, s.hash});
    grava(QStringLiteral("Fechamento-resultado.csv"), res);
    return o;
}

} // namespace fechamento
