/*
 * Reads an SQLite file made by another program without ever writing it. open hardens the
 * connection before any query runs; fields, count and forEach then read the table registros.
 * forEach hands each row to a callback as Cells built by readCell, which keeps the text of every
 * stored value and adds a 32-bit integer when the value is a whole number in range.
 */
#include "store/OutsideFile.h"

#include "store/Field.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <sqlite3.h>

namespace store
{

namespace
{

OutsideFile::Cell readCell(sqlite3_stmt* st, int col)
{
    OutsideFile::Cell c;
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_NULL:
        break;
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, col);
        // An integer outside 32 bits keeps only its text, with isInt false.
        if (v >= INT32_MIN && v <= INT32_MAX) {
            c.isInt = true;
            c.value = int(v);
        }
        c.text = QString::number(v);
        break;
    }
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(st, col);
        // A whole float in range is taken as an integer and its text drops the fraction: 42.0
        // gives value 42 and text "42".
        if (std::isfinite(d) && d == std::floor(d) && d >= INT32_MIN && d <= INT32_MAX) {
            c.isInt = true;
            c.value = int(d);
            c.text = QString::number(qint64(d));
        } else {
            c.text = QString::number(d);
        }
        break;
    }
    // Text and blobs: the bytes are read as UTF-8, with the byte count asked after the text
    // pointer so it matches that form; " 42 " gives value 42 while the text keeps its blanks.
    default: {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        c.text = p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
        int v = 0;
        if (parseDecimal(c.text, &v)) {
            c.isInt = true;
            c.value = v;
        }
        break;
    }
    }
    return c;
}

} // namespace

OutsideFile::~OutsideFile()
{
    if (m_db) sqlite3_close_v2(m_db);
}

std::unique_ptr<OutsideFile> OutsideFile::open(const QString& path, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return std::unique_ptr<OutsideFile>();
    };
    if (!QFileInfo(path).isFile()) return fail(QStringLiteral("arquivo inexistente"));
    std::unique_ptr<OutsideFile> f(new OutsideFile);
    const QByteArray p = QFile::encodeName(path);
    if (sqlite3_open_v2(p.constData(), &f->m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return fail(QString::fromUtf8(sqlite3_errmsg(f->m_db)));
    // Defensive mode blocks statements that could damage the file; with the schema untrusted and
    // triggers and views disabled, no code stored in the file runs during reads.
    sqlite3_db_config(f->m_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(f->m_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(f->m_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(f->m_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // A read waits up to two seconds for a lock held by another process before it fails.
    sqlite3_busy_timeout(f->m_db, 2000);
    return f;
}

bool OutsideFile::fields(QStringList* names, QString* error)
{
    names->clear();
    sqlite3_stmt* st = nullptr;
    // The EXISTS test makes the query return no rows, not an error, when registros is missing or
    // is only a view; cid keeps the names in declared order.
    if (sqlite3_prepare_v2(m_db,
                           "SELECT name FROM pragma_table_info('registros') WHERE EXISTS (SELECT 1 FROM "
                           "sqlite_master WHERE type='table' AND name='registros') ORDER BY cid",
                           -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        if (error) *error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return false;
    }
    while (sqlite3_step(st) == SQLITE_ROW)
        *names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return true;
}

qint64 OutsideFile::count()
{
    sqlite3_stmt* st = nullptr;
    // Stays -1 when prepare or step fails; finalizing a null statement does nothing.
    qint64 n = -1;
    if (sqlite3_prepare_v2(m_db, "SELECT count(*) FROM registros", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n;
}

bool OutsideFile::forEach(const QStringList& columns, const std::function<bool(const std::vector<Cell>&)>& fn)
{
    const QByteArray sql = QStringLiteral("SELECT %1 FROM registros ORDER BY rowid")
                               .arg(columns.join(QStringLiteral(", ")))
                               .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc = SQLITE_OK;
    // One row vector is reused for every row, so fn must copy any Cell it wants to keep.
    std::vector<Cell> row(columns.size());
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        for (int k = 0; k < int(row.size()); ++k)
            row[k] = readCell(st, k);
        if (!fn(row)) {
            // A stop asked for by fn counts as success, like reaching the end; any other step
            // result is a read error.
            rc = SQLITE_DONE;
            break;
        }
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

} // namespace store
