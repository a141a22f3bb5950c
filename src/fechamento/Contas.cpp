/*
 * Reads and writes the event's one money record. le resets the output and opens the Contas file,
 * then copies the first record's Preco and Valor1..Valor12 into optionals. Any field the file
 * lacks stays empty. grava creates the file from its schema when it is missing, then inside one
 * transaction inserts the record if the file is empty or else overwrites every record. Amounts are
 * integer centavos, and a null field and an empty optional map onto each other in both directions.
 */
#include "fechamento/Contas.h"

#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFileInfo>

namespace fechamento
{

namespace
{
std::optional<qint64> centavos(const QVariant& v)
{
    // A null or invalid field reads as "not given" rather than zero.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.toLongLong();
}
QVariant campo(const std::optional<qint64>& v)
{
    return v ? QVariant(qint64(*v)) : QVariant();
}
} // namespace

bool Contas::le(const QString& folder, Contas* contas, QString* error)
{
    *contas = Contas();
    auto file = store::WorkFile::open(QDir(folder).filePath(QLatin1String(store::schemas::Contas)), error);
    if (!file) return false;
    const store::Record r = file->first();
    // An empty file is not an error: every value stays empty.
    if (r.isEmpty()) return true;
    const int preco = file->fieldIndex(QStringLiteral("Preco"));
    // fieldIndex is negative for a column this file does not have, and that value stays empty.
    if (preco >= 0) contas->preco = centavos(r.value(preco));
    for (int i = 1; i <= 12; ++i) {
        const int f = file->fieldIndex(QStringLiteral("Valor%1").arg(i));
        // premio[0] is never read or written; prizes use indexes 1..12.
        if (f >= 0) contas->premio[i] = centavos(r.value(f));
    }
    return true;
}

bool Contas::grava(const QString& folder, QString* error) const
{
    const QString path = QDir(folder).filePath(QLatin1String(store::schemas::Contas));
    auto file = QFileInfo::exists(path) ? store::WorkFile::open(path, error)
                                        : store::WorkFile::create(path, store::schemas::contas(), error);
    if (!file) return false;
    QVariantMap values{{QStringLiteral("Preco"), campo(preco)}};
    for (int i = 1; i <= 12; ++i)
        values.insert(QStringLiteral("Valor%1").arg(i), campo(premio[i]));
    store::Transaction t(*file);
    bool ok = t.ok();
    // A new file gets the record inserted; otherwise every existing record is given the same
    // values.
    if (ok && file->count() == 0)
        ok = file->insertNamed(values);
    else if (ok)
        ok = file->updateAll(values);
    if (!ok || !t.commit()) {
        // The reason for the failure is taken from the file, whether the insert, the update or the
        // commit failed.
        if (error) *error = file->lastError();
        return false;
    }
    return true;
}

} // namespace fechamento
