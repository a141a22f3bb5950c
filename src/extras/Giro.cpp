/*
 * Keeps the draws of the lucky spin in the RodaSorte work file of the folder, created with its
 * schema when it is absent. sorteia runs escolhe, then anota. escolhe picks at random among the
 * validated cards whose five-digit number is not yet among the prizes. anota stores the pick under
 * the next prize number inside a transaction. premios reads every prize in PremioRod order, and
 * limpa empties the file. A failed write is reported through writeFailure, which adds the file's
 * last error when there is one.
 */
#include "extras/Giro.h"

#include "store/Schemas.h"
#include "store/Sql.h"
#include "validation/TableVali.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace extras
{

namespace sch = store::schemas;

QString numeroGiro(int numero)
{
    // 42 gives "100042", which becomes "00042".
    return QString::number(100000 + numero).mid(1);
}

std::unique_ptr<Giro> Giro::open(const QString& folder, QString* error)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(sch::RodaSorte));
    // An existing file is opened; otherwise an empty one is created with the rodaSorte schema.
    auto file = QFileInfo::exists(path) ? store::WorkFile::open(path, error)
                                        : store::WorkFile::create(path, sch::rodaSorte(), error);
    if (!file) return nullptr;
    return std::unique_ptr<Giro>(new Giro(std::move(file)));
}

QString Giro::writeFailure() const
{
    QString text =
        QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QString::fromLatin1(sch::RodaSorte));
    if (!m_file->lastError().isEmpty()) text += QLatin1Char(' ') + m_file->lastError();
    return text;
}

GiroOutcome Giro::escolhe(validation::TableVali& vali)
{
    GiroOutcome out;
    // No validated cards at all is told apart from all of them having been drawn.
    const auto validated = vali.records();
    if (validated.empty()) {
        out.kind = GiroOutcome::Kind::NoValidated;
        out.fail(QStringLiteral("Não há cartelas validadas para sortear."), QStringLiteral("Valide cartelas"),
                 app::Icon::Information);
        return out;
    }
    // Prize numbers are stored as text, so each card number is formatted with numeroGiro before it
    // is compared.
    QSet<QString> drawn;
    for (const PremioGiro& p : premios())
        drawn.insert(p.numero);
    std::vector<const validation::ValiRecord*> pending;
    for (const auto& r : validated)
        if (!drawn.contains(numeroGiro(r.numero))) pending.push_back(&r);
    if (pending.empty()) {
        out.kind = GiroOutcome::Kind::AllDrawn;
        out.fail(QStringLiteral("Todas as cartelas validadas já foram sorteadas."),
                 QStringLiteral("Giro da sorte"), app::Icon::Information);
        return out;
    }
    const int k = app::random().uniform(0, int(pending.size()) - 1);
    // The clamp keeps the index inside pending whatever the random source returns.
    const validation::ValiRecord& r = *pending[size_t(std::clamp(k, 0, int(pending.size()) - 1))];
    out.premio.numero = numeroGiro(r.numero);
    // A missing lote or lan becomes an empty string, and anota writes that as null.
    out.premio.lote = r.lote ? QString::number(*r.lote) : QString();
    out.premio.lan = r.lan ? QString::number(*r.lan) : QString();
    return out;
}

GiroOutcome Giro::anota(const PremioGiro& escolhido)
{
    GiroOutcome out;
    out.premio = escolhido;
    // The maximum is read and the row inserted in one transaction, so the prize number and its row
    // are committed together.
    store::Transaction tx(*m_file);
    bool ok = tx.ok();
    if (ok) {
        int highest = 0;
        {
            store::Statement max(*m_file,
                                 store::sql::maxOf(m_file->quotedField(QStringLiteral("PremioRod"))));
            ok = max.ok();
            // An empty file, or a null maximum, leaves highest at 0, so the first prize is 1.
            if (ok && max.step() && !max.isNull(0)) highest = max.intValue(0);
        }
        out.premio.premio = highest + 1;
        store::Record rec{out.premio.premio, out.premio.numero};
        // The record holds the prize number and the card number, then the card's five digits one
        // by one, then lote and lan.
        for (int d = 1; d <= 5; ++d)
            rec << QString(out.premio.digito(d));
        rec << (out.premio.lote.isEmpty() ? QVariant() : QVariant(out.premio.lote))
            << (out.premio.lan.isEmpty() ? QVariant() : QVariant(out.premio.lan));
        ok = ok && m_file->insert(rec) && tx.commit();
    }
    if (!ok) {
        out.kind = GiroOutcome::Kind::WriteFailed;
        out.fail(writeFailure(), QStringLiteral("Erro"), app::Icon::Error);
    }
    return out;
}

GiroOutcome Giro::sorteia(validation::TableVali& vali)
{
    GiroOutcome out = escolhe(vali);
    // A failed escolhe is returned as it is, and nothing is written.
    return out.ok ? anota(out.premio) : out;
}

std::vector<PremioGiro> Giro::premios()
{
    std::vector<PremioGiro> list;
    // The field positions are looked up once, not for each row.
    const int fPremio = m_file->fieldIndex(QStringLiteral("PremioRod"));
    const int fNumero = m_file->fieldIndex(QStringLiteral("Numero"));
    const int fLote = m_file->fieldIndex(QStringLiteral("Lote"));
    const int fLan = m_file->fieldIndex(QStringLiteral("Lan"));
    m_file->forEach(
        [&](const store::Record& r) {
            list.push_back({r.value(fPremio).toInt(), r.value(fNumero).toString(), r.value(fLote).toString(),
                            r.value(fLan).toString()});
            // True keeps the walk going over every row.
            return true;
        },
        m_file->quotedField(QStringLiteral("PremioRod")));
    return list;
}

bool Giro::limpa(QString* message)
{
    store::Transaction tx(*m_file);
    // Cleared inside a transaction, so a failure leaves the earlier prizes in place.
    if (tx.ok() && m_file->clear() && tx.commit()) return true;
    if (message) *message = writeFailure();
    return false;
}

} // namespace extras
