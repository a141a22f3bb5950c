#include "validation/ValiImport.h"

#include "app/Messages.h"
#include "app/Services.h"
#include "cards/CardRecord.h"
#include "store/Field.h"
#include "validation/DirectValidation.h"
#include "validation/TableVali.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <sqlite3.h>

namespace validation
{

namespace
{

QString quote(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// A column value as text and, when it is one, as a 32-bit integer.
QString columnText(sqlite3_stmt* st, int col, bool* isInt, int* value)
{
    *isInt = false;
    *value = 0;
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, col);
        if (v >= INT32_MIN && v <= INT32_MAX) {
            *isInt = true;
            *value = int(v);
        }
        return QString::number(v);
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, col);
        if (std::isfinite(d) && d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) {
            *isInt = true;
            *value = int(d);
            return QString::number(qint64(d));
        }
        return QString::number(d);
    }
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        const QString s = p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
        int v = 0;
        if (store::parseDecimal(s, &v)) {
            *isInt = true;
            *value = v;
        }
        return s;
    }
    }
}

} // namespace

ValiImportFile::~ValiImportFile()
{
    if (m_db) sqlite3_close_v2(m_db);
}

std::unique_ptr<ValiImportFile> ValiImportFile::open(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return std::unique_ptr<ValiImportFile>();
    };
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("arquivo inexistente"));
    std::unique_ptr<ValiImportFile> f(new ValiImportFile);
    const QByteArray p = QFile::encodeName(path);
    if (sqlite3_open_v2(p.constData(), &f->m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errmsg(f->m_db)));
    // An outside file: no code from its schema runs here, and a corrupt one fails cleanly.
    sqlite3_db_config(f->m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(f->m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(f->m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(f->m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_busy_timeout(f->m_db, 2000);

    sqlite3_stmt* st = nullptr;
    // Only a real table will do (a view could compute rows without end).
    if (sqlite3_prepare_v2(f->m_db,
                           "SELECT name FROM pragma_table_info('registros') WHERE EXISTS (SELECT 1 FROM "
                           "sqlite_master WHERE type='table' AND name='registros') ORDER BY cid",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return fail(QString::fromUtf8(sqlite3_errmsg(f->m_db)));
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        const QString lower = name.toLower();
        if (lower == QLatin1String("ctl") && f->m_ctl.isEmpty()) f->m_ctl = quote(name);
        if (lower == QLatin1String("lote") && f->m_lote.isEmpty()) f->m_lote = quote(name);
        if (lower == QLatin1String("lan") && f->m_lan.isEmpty()) f->m_lan = quote(name);
    }
    sqlite3_finalize(st);
    if (f->m_ctl.isEmpty()) return fail(QStringLiteral("campo \"Ctl\" ausente"));
    return f;
}

qint64 ValiImportFile::count()
{
    sqlite3_stmt* st = nullptr;
    qint64 n = -1;
    if (sqlite3_prepare_v2(m_db, "SELECT count(*) FROM registros", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

bool ValiImportFile::forEach(const std::function<bool(const Row&)>& fn)
{
    const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM registros ORDER BY rowid")
                            .arg(m_ctl, m_lote.isEmpty() ? QStringLiteral("NULL") : m_lote,
                                 m_lan.isEmpty() ? QStringLiteral("NULL") : m_lan);
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, utf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc = SQLITE_OK;
    Row row;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        bool isInt = false;
        row.ctl = columnText(st, 0, &row.ctlValid, &row.card);
        row.lote = columnText(st, 1, &isInt, &row.loteValue);
        row.lan = columnText(st, 2, &isInt, &row.lanValue);
        if (!fn(row)) {
            rc = SQLITE_DONE;
            break;
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

QString importCheckCaption()
{
    return QStringLiteral("Verificação do arquivo a importar");
}

namespace
{
void showMissing()
{
    app::dialogs().inform(QStringLiteral("Caminho ou nome de arquivo não encontrado"), importCheckCaption(),
                          app::Icon::Information);
}
} // namespace

qint64 checkImportFile(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        showMissing();
        return -1;
    }
    auto file = ValiImportFile::open(path);
    bool firstValid = false;
    if (file)
        file->forEach([&](const ValiImportFile::Row& r) {
            firstValid = r.ctlValid;
            return false;
        });
    const qint64 n = file && firstValid ? file->count() : -1;
    if (n < 1) {
        app::dialogs().inform(QStringLiteral("Arquivo de validação Inválido"), importCheckCaption(),
                              app::Icon::Information);
        return -1;
    }
    return n;
}

MergeResult mergeImportFile(TableVali& table, const QString& path, const std::function<void(int)>& progress,
                            const std::function<void(const QString&)>& log)
{
    MergeResult result;
    if (progress) progress(0);
    auto addLog = [&](const QString& line) {
        result.log << line;
        if (log) log(line);
    };
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        showMissing();
        return result;
    }
    auto file = ValiImportFile::open(path);
    if (!file) {
        app::dialogs().inform(QStringLiteral("Arquivo de validação Inválido"), importCheckCaption(),
                              app::Icon::Information);
        return result;
    }
    const qint64 total = std::max<qint64>(1, file->count());
    qint64 handled = 0;
    int lastPercent = 0;
    bool writeFailed = false;
    store::Transaction tr(table.file());
    if (!tr.ok()) writeFailed = true;
    const bool readOk = !writeFailed && file->forEach([&](const ValiImportFile::Row& r) {
        if (!r.ctlValid) {
            addLog(QStringLiteral("Cartela %1 ignorada: não é um valor inteiro válido.")
                       .arg(app::printableText(r.ctl.trimmed())));
            return true;
        }
        if (r.card > cards::MaxCardNumber || r.card < 1) {
            addLog(QStringLiteral("Cartela %1 ignorada: fora da faixa de 1 a 99999.").arg(r.ctl.trimmed()));
            return true;
        }
        ++handled;
        const int percent = int(handled * 100 / total);
        if (progress && percent != lastPercent) progress(percent);
        lastPercent = percent;
        if (const auto found = table.find(r.card)) {
            addLog(QStringLiteral("Catela ") + QString::number(r.card) +
                   QStringLiteral(" já validada. Lote:") + QString::number(found->lote.value_or(0)) +
                   QStringLiteral(" Lan:") + QString::number(found->lan.value_or(0)));
            ++result.repeated;
            return true;
        }
        if (!table.insert(r.card, r.loteValue, r.lanValue)) {
            writeFailed = true;
            return false;
        }
        ++result.inserted;
        return true;
    });
    if (writeFailed || !tr.commit()) {
        showWriteFailure(table.lastError());
        result.inserted = 0;
        return result;
    }
    if (!readOk) addLog(QStringLiteral("Leitura do arquivo interrompida: arquivo danificado."));
    file.reset();
    addLog(QStringLiteral("OPERAÇÃO CONCLUIDA."));
    addLog(QStringLiteral("Cartalas inseridas =") + QString::number(result.inserted));
    addLog(QStringLiteral("Cartalas repetidas =") + QString::number(result.repeated));
    result.done = true;
    return result;
}

} // namespace validation
