/*
 * Records each print run in the folder's work file named by store::schemas::Emissoes and reads the
 * runs back. anota appends one row inside a transaction and creates the file with its schema when
 * it is absent. le turns every row back into an Emissao. Both sides use the same date format and
 * the same situation text from situacao, so a row written by one reads back in the other.
 */
#include "fechamento/Emissoes.h"

#include "app/Messages.h"
#include "store/Schemas.h"
#include "store/WorkFile.h"

#include <QDir>
#include <QFileInfo>

namespace fechamento
{

namespace
{
// Dates are stored as text with seconds and parsed back with this same pattern; a stored text that
// does not match it reads back as an invalid QDateTime.
const QString Formato = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString Emissoes::situacao(bool completa)
{
    return completa ? QStringLiteral("Completa") : QStringLiteral("Cancelada");
}

QString Emissoes::falhaAnotar(const QString& reason)
{
    return app::fileCreateErrorMessage(QLatin1String(store::schemas::Emissoes), reason) +
           QStringLiteral(" A emissão não ficou anotada no registro de emissões.");
}

bool Emissoes::anota(const QString& folder, const Emissao& e, QString* error)
{
    // Every start makes the file; one removed since is made again rather than lose the run.
    const QString path = QDir(folder).filePath(QLatin1String(store::schemas::Emissoes));
    // An existing file is opened as it is; only a missing one is created with the schema, so
    // earlier rows are never lost by re-creating the file.
    auto file = QFileInfo::exists(path) ? store::WorkFile::open(path, error)
                                        : store::WorkFile::create(path, store::schemas::emissoes(), error);
    if (!file) return false;
    store::Transaction t(*file);
    const bool ok = t.ok() && file->insertNamed({{QStringLiteral("Quando"), e.quando.toString(Formato)},
                                                 {QStringLiteral("Modelo"), e.modelo},
                                                 {QStringLiteral("Inicial"), e.inicial},
                                                 {QStringLiteral("Final"), e.final},
                                                 {QStringLiteral("Folhas"), e.folhas},
                                                 {QStringLiteral("Saida"), e.saida},
                                                 {QStringLiteral("Situacao"), situacao(e.completa)}});
    // Both a failed insert and a failed commit report the file's last error, and the row counts as
    // not written.
    if (!ok || !t.commit()) {
        if (error) *error = file->lastError();
        return false;
    }
    return true;
}

bool Emissoes::le(const QString& folder, std::vector<Emissao>* rows, QString* error)
{
    // The vector is cleared before the file is opened, so a failed open returns it empty; a
    // failure partway through reading can leave the rows read before it.
    rows->clear();
    auto file = store::WorkFile::open(QDir(folder).filePath(QLatin1String(store::schemas::Emissoes)), error);
    if (!file) return false;
    // Each column index is looked up once by name, so every record is then read by index.
    const int q = file->fieldIndex(QStringLiteral("Quando")), m = file->fieldIndex(QStringLiteral("Modelo")),
              i = file->fieldIndex(QStringLiteral("Inicial")), f = file->fieldIndex(QStringLiteral("Final")),
              fo = file->fieldIndex(QStringLiteral("Folhas")), s = file->fieldIndex(QStringLiteral("Saida")),
              si = file->fieldIndex(QStringLiteral("Situacao"));
    const bool ok = file->forEach([&](const store::Record& r) {
        Emissao e;
        e.quando = QDateTime::fromString(r.value(q).toString(), Formato);
        e.modelo = r.value(m).toString();
        e.inicial = r.value(i).toInt();
        e.final = r.value(f).toInt();
        e.folhas = r.value(fo).toInt();
        e.saida = r.value(s).toString();
        // Only the exact "Cancelada" text marks a cancelled run; an empty or unknown situation
        // reads as complete.
        e.completa = r.value(si).toString() != situacao(false);
        rows->push_back(std::move(e));
        return true;
    });
    if (!ok && error) *error = file->lastError();
    return ok;
}

} // namespace fechamento
