/*
 * Keeps the event record and the list of companies of a program folder in memory while company
 * bingo edits them, and formats event fields for the card and the panel. open reads the single
 * event record into a field map keyed in lower case, adding an empty record when the file has
 * none, and loads every company row into a vector. Later reads (dado, empresas, empresa) use only
 * that memory. Each write (gravaDados, gravaCampo, gravaEmpresa) goes to its file in one
 * transaction and changes memory only after the commit succeeds, so a failed write leaves memory
 * as it was. close, which open also runs first, drops both files and the cached data.
 */
#include "empresarial/EventoEmpresarial.h"

#include "app/Messages.h"
#include "empresarial/CartGrafBE.h"
#include "store/Schemas.h"
#include "store/Sql.h"
#include "store/WorkFile.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <cmath>

namespace empresarial
{

namespace sch = store::schemas;

const std::vector<CampoEvento>& camposEvento()
{
    // Built once on first call and never changed, so campoEvento can hand out pointers into it
    // that stay valid for the whole run.
    static const std::vector<CampoEvento> campos{
        {"Titulo", "Titulo"},       {"Promotor", "Promovido por: "},
        {"Data", "Data: "},         {"Hora", "Hora: "},
        {"Local", "Local: "},       {"Valor", "Valor: "},
        {"Obs1", "Observação 1: "}, {"Obs2", "Observação 2: "},
    };
    return campos;
}

const CampoEvento* campoEvento(const QString& field)
{
    // A linear search over the eight entries, so "valor", "VALOR" and "Valor" all find the same
    // entry.
    for (const CampoEvento& c : camposEvento())
        if (field.compare(QLatin1String(c.field), Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

QString formataValor(const QVariant& value)
{
    if (value.isNull()) return QString();
    bool ok = false;
    const double v = value.toDouble(&ok);
    // Null, text that is not a number and zero all give an empty string, so the card leaves the
    // amount blank.
    if (!ok || v == 0) return QString();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // Worked: -12.6 rounds to 13 and prints "13", with no sign and no decimals; 1234.5 on the next
    // line prints "1.234,50".
    if (v < 0) return br.toString(std::llround(-v)); // the negative section prints the bare amount
    return br.toString(v, 'f', 2);
}

QString formataData(const QVariant& value)
{
    if (value.isNull()) return QString();
    QDate d = value.toDate();
    // A QDate value converts directly; a text is tried in ISO form (yyyy-MM-dd), and anything else
    // gives an empty string.
    if (!d.isValid()) d = QDate::fromString(value.toString(), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString textoCampo(const QString& field, const QVariant& value)
{
    // Only Data and Valor are formatted; every other field shows its stored value as text, so a
    // null value shows as an empty box.
    if (field.compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0) return formataData(value);
    if (field.compare(QLatin1String("Valor"), Qt::CaseInsensitive) == 0) {
        // As the card prints it, with the sign of a negative value kept so it reads back the same.
        if (value.toDouble() < 0)
            return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value.toDouble(), 'f', 2);
        return formataValor(value);
    }
    return value.toString();
}

namespace
{

// A number typed in Brazilian or plain notation: "1.234,50", "1234,5", "12.5".
bool leValor(const QString& typed, double* out)
{
    QString t = typed.trimmed();
    t.remove(QLatin1Char(' '));
    // When a comma is present it is the decimal mark and every dot is a thousands separator:
    // "1.234,50" becomes "1234.50", which is 1234.5. Without a comma a dot stays the decimal
    // point, so "1.234" reads as 1.234.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    *out = v;
    return true;
}

QString dadosName()
{
    return QLatin1String(sch::Dados);
}
QString empresasName()
{
    return QLatin1String(sch::Empresas);
}

} // namespace

EventoEmpresarial::EventoEmpresarial() = default;
EventoEmpresarial::~EventoEmpresarial() = default;

// Builds a failed Outcome with the shared error caption; the reason, usually the WorkFile's last
// error, is added only when there is one.
app::Outcome EventoEmpresarial::writeFailed(const QString& fileName, const QString& reason) const
{
    app::Outcome o;
    QString text = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(fileName);
    if (!reason.isEmpty()) text += QLatin1Char(' ') + reason;
    o.fail(text, app::errorCaption());
    return o;
}

app::Outcome EventoEmpresarial::open(const QString& folder)
{
    // Starting with close means a reopen never keeps the rows or values of a previous folder.
    close();
    app::Outcome o;
    QString error;
    m_dados = store::WorkFile::open(QDir(folder).filePath(dadosName()), &error);
    if (!m_dados) {
        o.fail(QStringLiteral("Não foi possível abrir o arquivo %1. %2").arg(dadosName(), error),
               app::errorCaption());
        return o;
    }
    m_emp = store::WorkFile::open(QDir(folder).filePath(empresasName()), &error);
    if (!m_emp) {
        // Both files are open or neither is: the event file is released when the companies file
        // fails, so isOpen stays false.
        m_dados.reset();
        o.fail(QStringLiteral("Não foi possível abrir o arquivo %1. %2").arg(empresasName(), error),
               app::errorCaption());
        return o;
    }
    const store::Record r = m_dados->first();
    for (int i = 0; i < int(m_dados->schema().size()); ++i)
        m_values.insert(m_dados->schema()[size_t(i)].name.toLower(), i < r.size() ? r.at(i) : QVariant());
    // An empty file gets a blank record so that gravaDados's updateAll has a row to change.
    if (r.isEmpty() && !m_dados->insertNamed({})) return writeFailed(dadosName(), m_dados->lastError());

    const int pedra = m_emp->fieldIndex(QStringLiteral("Pedra"));
    int nomes[3];
    for (int l = 0; l < 3; ++l)
        nomes[l] = m_emp->fieldIndex(QStringLiteral("Nome%1").arg(l + 1));
    // m_empresas must stay in ball order, because gravaEmpresa inserts a new company before the
    // first higher ball.
    for (const store::Record& row : m_emp->readAll(m_emp->quotedField(QStringLiteral("Pedra")))) {
        Empresa e;
        e.pedra = row.value(pedra).toInt();
        for (int l = 0; l < 3; ++l)
            e.nome[size_t(l)] = nomes[l] >= 0 ? row.value(nomes[l]).toString() : QString();
        m_empresas.push_back(e);
    }
    return o;
}

void EventoEmpresarial::close()
{
    m_dados.reset();
    m_emp.reset();
    m_values.clear();
    m_empresas.clear();
}

bool EventoEmpresarial::isOpen() const
{
    return m_dados && m_emp;
}

QVariant EventoEmpresarial::dado(const QString& field) const
{
    return m_values.value(field.toLower());
}

app::Outcome EventoEmpresarial::gravaDados(const QVariantMap& values)
{
    // Without an open file nothing is written, and the failure names the file with no reason.
    if (!m_dados) return writeFailed(dadosName(), QString());
    QVariantMap normalised;
    const store::Schema schema = sch::dados();
    // Keys are matched against the schema and stored under the schema's own spelling; unknown keys
    // are dropped, and each value passes through its field's normalise before writing.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int i = store::fieldIndex(schema, it.key());
        if (i < 0) continue;
        normalised.insert(schema[size_t(i)].name, schema[size_t(i)].normalise(it.value()));
    }
    store::Transaction t(*m_dados);
    // Any failure (begin, update or commit) returns before m_values is touched, so memory still
    // matches the file.
    if (!t.ok() || !m_dados->updateAll(normalised) || !t.commit())
        return writeFailed(dadosName(), m_dados->lastError());
    // Keyed in lower case, the same way dado looks fields up.
    for (auto it = normalised.cbegin(); it != normalised.cend(); ++it)
        m_values.insert(it.key().toLower(), it.value());
    return {};
}

app::Outcome EventoEmpresarial::gravaCampo(const QString& field, const QString& typed)
{
    const CampoEvento* c = campoEvento(field);
    app::Outcome o;
    if (!c) {
        o.fail(QStringLiteral("Campo desconhecido: %1. Os campos são Titulo, Promotor, Data, Hora, Local, "
                              "Valor, Obs1 e Obs2.")
                   .arg(app::printableText(field)),
               app::errorCaption());
        return o;
    }
    const QString name = QLatin1String(c->field);
    const QString text = typed.trimmed();
    QVariant value;
    // d/M/yyyy also takes a one-digit day and month; an empty box leaves value null, which empties
    // the field.
    if (name == QLatin1String("Data")) {
        if (!text.isEmpty()) {
            const QDate d = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
            if (!d.isValid()) {
                o.fail(QStringLiteral("'%1' não é uma data válida.").arg(app::printableText(typed)),
                       app::errorCaption());
                return o;
            }
            value = d;
        }
    } else if (name == QLatin1String("Valor")) {
        if (!text.isEmpty()) {
            double v = 0;
            // An amount the card prints after "Valor:": never below zero.
            if (!leValor(text, &v) || v < 0) {
                o.fail(QStringLiteral("'%1' não é um valor em reais, como 10,00.")
                           .arg(app::printableText(typed)),
                       app::errorCaption());
                return o;
            }
            value = v;
        }
    } else if (!typed.isEmpty()) {
        value = typed;
        // A text holds what its field holds; what is cut is told, not lost in silence.
        const store::Schema schema = sch::dados();
        const int i = store::fieldIndex(schema, name);
        const QString kept = i >= 0 ? schema[size_t(i)].normalise(typed).toString() : typed;
        // normalise decides what is kept; a result that differs from the typed text counts as a
        // cut, and the kept length is reported as the field's size.
        if (kept != typed) {
            // The caption without its trailing blank and colon names the box: "Local: " becomes
            // "Local".
            QString box = QString::fromUtf8(c->caption).trimmed();
            if (box.endsWith(QLatin1Char(':'))) box.chop(1);
            o.tell(QStringLiteral("O texto \"%1\" foi gravado como \"%2\": o campo %3 tem até %4 caracteres.")
                       .arg(app::printableText(typed), kept, box)
                       .arg(kept.size()),
                   QStringLiteral("Texto cortado"), app::Icon::Information);
        }
    }
    const app::Outcome written = gravaDados({{name, value}});
    if (!written.ok) return written; // nothing was kept, so nothing was cut
    // The write's own Outcome is appended after any cut notice, so the caller gets both.
    o.append(written);
    return o;
}

const Empresa* EventoEmpresarial::empresa(int pedra) const
{
    for (const Empresa& e : m_empresas)
        if (e.pedra == pedra) return &e;
    return nullptr;
}

app::Outcome EventoEmpresarial::gravaEmpresa(int pedra, const std::array<QString, 3>& nome)
{
    app::Outcome o;
    // The range check comes before the open check, so an out-of-range ball is refused with an
    // information message and nothing is written.
    if (pedra < 1 || pedra > 75) {
        o.fail(QStringLiteral("A pedra deve ser de 1 a 75."), QStringLiteral("Pedra inválida"),
               app::Icon::Information);
        return o;
    }
    if (!m_emp) return writeFailed(empresasName(), QString());
    const store::Schema& schema = m_emp->schema();
    std::array<QVariant, 3> values;
    for (int l = 0; l < 3; ++l) {
        const int i = m_emp->fieldIndex(QStringLiteral("Nome%1").arg(l + 1));
        const QString& t = nome[size_t(l)];
        // An empty line stores null; a non-empty line goes through the field's normalise when the
        // field exists, otherwise it is stored as typed.
        values[size_t(l)] =
            t.isEmpty() ? QVariant() : (i >= 0 ? schema[size_t(i)].normalise(t) : QVariant(t));
        // A line holds what the field holds; what is cut is told, not lost in silence.
        if (values[size_t(l)].isValid() && values[size_t(l)].toString() != t)
            o.tell(QStringLiteral("O nome \"%1\" foi gravado como \"%2\": cada linha tem até %3 caracteres.")
                       .arg(app::printableText(t), values[size_t(l)].toString())
                       .arg(values[size_t(l)].toString().size()),
                   QStringLiteral("Nome cortado"), app::Icon::Information);
    }
    store::Transaction t(*m_emp);
    bool ok = t.ok();
    // Whether the ball already has a row decides between an update keyed on Pedra and an insert.
    // existing points into m_empresas, which does not change before the commit, so afterwards it
    // serves only as that flag.
    const Empresa* existing = empresa(pedra);
    if (ok && existing) {
        store::Statement s(*m_emp, store::sql::updateWhere({m_emp->quotedField(QStringLiteral("Nome1")),
                                                            m_emp->quotedField(QStringLiteral("Nome2")),
                                                            m_emp->quotedField(QStringLiteral("Nome3"))},
                                                           {m_emp->quotedField(QStringLiteral("Pedra"))}));
        ok = s.ok();
        if (ok) {
            for (int l = 0; l < 3; ++l)
                s.bind(l + 1, values[size_t(l)]);
            s.bindInt(4, pedra);
            ok = s.exec();
        }
    } else if (ok) {
        ok = m_emp->insertNamed({{QStringLiteral("Pedra"), pedra},
                                 {QStringLiteral("Nome1"), values[0]},
                                 {QStringLiteral("Nome2"), values[1]},
                                 {QStringLiteral("Nome3"), values[2]}});
    }
    // Any failed step returns before m_empresas changes.
    if (!ok || !t.commit()) return writeFailed(empresasName(), m_emp->lastError());

    // The cache gets the stored lines, cut where normalise cut them and with nulls as empty
    // strings, so it reads the same as after a fresh open.
    Empresa e;
    e.pedra = pedra;
    for (int l = 0; l < 3; ++l)
        e.nome[size_t(l)] = values[size_t(l)].toString();
    if (existing) {
        for (Empresa& x : m_empresas)
            if (x.pedra == pedra) x.nome = e.nome;
    } else {
        // Inserted before the first higher ball, which keeps ball order: adding 12 to 3, 10, 40
        // puts it between 10 and 40.
        auto at = std::find_if(m_empresas.begin(), m_empresas.end(),
                               [&](const Empresa& x) { return x.pedra > pedra; });
        m_empresas.insert(at, e);
    }
    // Kept as typed (the cards print it), but the print shop's file cannot hold every character:
    // the operator hears it now, not when the file is refused.
    const QString notice = windows1252Notice(e);
    if (!notice.isEmpty())
        o.tell(QStringLiteral("O nome tem caracteres que o arquivo %1 não comporta (Windows-1252):\n%2\n"
                              "As cartelas mostram o nome como foi digitado, mas o %1 não será gravado "
                              "enquanto esses caracteres estiverem no nome.")
                   .arg(QLatin1String(CartGrafBECsv), notice),
               QStringLiteral("Nome de empresa"), app::Icon::Information);
    return o;
}

} // namespace empresarial
