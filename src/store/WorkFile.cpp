#include "store/WorkFile.h"

#include "app/FileErrors.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <filesystem>
#include <sqlite3.h>
#include <system_error>

namespace store
{

namespace
{

// The reason of the last failure, in the operator's language (the engine's own text follows
// the failures that have no reason of their own).
QString sqliteMessage(sqlite3* db)
{
    // sqlite3_open_v2 leaves the handle null only when it could not allocate one, hence the
    // out-of-memory reason.
    if (!db) return QStringLiteral("Sem memória.");
    // The system errno is checked before the engine's code, so a full disk gets its own reason
    // whatever result code SQLite reported.
    if (sqlite3_system_errno(db) == ENOSPC) return app::diskFullReason();
    return app::databaseErrorReason(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

QString quoteIdent(const QString& name)
{
    // SQL identifier quoting: each embedded double quote is doubled and the whole is wrapped, e.g.
    // a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

} // namespace

// ---------------------------------------------------------------- Statement

Statement::Statement(WorkFile& file, const QString& sql, Use use) : m_file(file)
{
    const QByteArray utf8 = sql.toUtf8();
    // The byte length is passed explicitly, so no terminating NUL is needed. PERSISTENT tells
    // SQLite the statement will be kept and run many times.
    m_lastRc = sqlite3_prepare_v3(file.handle(), utf8.constData(), int(utf8.size()),
                                  use == Use::Often ? SQLITE_PREPARE_PERSISTENT : 0, &m_stmt, nullptr);
    if (m_lastRc != SQLITE_OK) {
        // m_stmt is nulled after finalizing, so ok() is false and every bind, step and exec
        // becomes a no-op returning nothing or false.
        file.setLastError(sqliteMessage(file.handle()));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

Statement::~Statement()
{
    if (m_stmt) sqlite3_finalize(m_stmt);
}

void Statement::bind(int pos, const QVariant& value)
{
    if (!m_stmt) return;
    // Both an invalid and a null QVariant bind SQL NULL.
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(m_stmt, pos);
        return;
    }
    // Integer-like types, Bool included, bind as 64-bit integers (true gives 1). Float and Double
    // bind as doubles. Anything else binds as the text its toString() gives.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool:
        sqlite3_bind_int64(m_stmt, pos, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_stmt, pos, value.toDouble());
        break;
    default:
        bindText(pos, value.toString());
        break;
    }
}

void Statement::bindInt(int pos, qint32 value)
{
    if (m_stmt) sqlite3_bind_int(m_stmt, pos, value);
}

void Statement::bindNull(int pos)
{
    if (m_stmt) sqlite3_bind_null(m_stmt, pos);
}

void Statement::bindText(int pos, const QString& value)
{
    if (!m_stmt) return;
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes now, because utf8 is destroyed when the method
    // returns.
    sqlite3_bind_text(m_stmt, pos, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void Statement::bindUtf8(int pos, const char* data, int size)
{
    // The bytes are copied here as well, so the caller's buffer may go away after the call.
    if (m_stmt) sqlite3_bind_text(m_stmt, pos, data, size, SQLITE_TRANSIENT);
}

bool Statement::finished() const
{
    // True only after a step returned DONE. Before any step, m_lastRc holds the prepare's result.
    return m_lastRc == SQLITE_DONE;
}

void Statement::rewind()
{
    if (m_stmt) sqlite3_reset(m_stmt);
}

Statement::Kind Statement::kind(int col) const
{
    // The readers do not check m_stmt; they are meant for use after step() returned true, while a
    // row is current.
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_INTEGER:
        return Kind::Integer;
    case SQLITE_FLOAT:
        return Kind::Float;
    case SQLITE_TEXT:
        return Kind::Text;
    case SQLITE_BLOB:
        return Kind::Blob;
    default:
        return Kind::Null;
    }
}

qint64 Statement::int64Value(int col) const
{
    return sqlite3_column_int64(m_stmt, col);
}

const char* Statement::rawText(int col, int* size) const
{
    // SQLite owns the returned bytes. The text is fetched before its byte count, the order SQLite
    // asks for, so the count matches the converted text.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    *size = sqlite3_column_bytes(m_stmt, col);
    return p;
}

bool Statement::step()
{
    if (!m_stmt) return false;
    // The result is kept so that finished() and lastResult() can tell a normal end from an error
    // once step() has returned false.
    m_lastRc = sqlite3_step(m_stmt);
    if (m_lastRc == SQLITE_ROW) return true;
    // DONE is the normal end, not an error. Any other code records the engine's reason on the
    // file.
    if (m_lastRc != SQLITE_DONE) m_file.setLastError(sqliteMessage(m_file.handle()));
    return false;
}

bool Statement::exec()
{
    if (!m_stmt) return false;
    // Rows a statement returns are stepped over and discarded.
    while (step()) {
    }
    // The result is taken from m_lastRc, then reset rewinds the statement with its bindings kept,
    // so a cached statement can run again.
    const bool ok = m_lastRc == SQLITE_DONE;
    sqlite3_reset(m_stmt);
    return ok;
}

void Statement::reset()
{
    if (!m_stmt) return;
    sqlite3_reset(m_stmt);
    // clear_bindings sets every parameter back to NULL, so a value left unset for the next run is
    // NULL.
    sqlite3_clear_bindings(m_stmt);
}

int Statement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

bool Statement::isNull(int col) const
{
    return sqlite3_column_type(m_stmt, col) == SQLITE_NULL;
}

QVariant Statement::value(int col) const
{
    // Null gives an invalid QVariant. Text and blob columns both come back as a QString decoded
    // from UTF-8.
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_INTEGER:
        return QVariant(static_cast<qint32>(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(m_stmt, col));
    default:
        return QVariant(textValue(col));
    }
}

qint32 Statement::intValue(int col) const
{
    // A text column goes through parseDecimal: "42" gives 42, and text it refuses gives 0.
    if (sqlite3_column_type(m_stmt, col) == SQLITE_TEXT) {
        int v = 0;
        return parseDecimal(textValue(col), &v) ? v : 0;
    }
    return static_cast<qint32>(sqlite3_column_int64(m_stmt, col));
}

QString Statement::textValue(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    const int n = sqlite3_column_bytes(m_stmt, col);
    // A NULL column gives a null QString, which differs from the empty string an empty text gives.
    return p ? QString::fromUtf8(p, n) : QString();
}

QByteArray Statement::bytesValue(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, col));
    const int n = sqlite3_column_bytes(m_stmt, col);
    return p ? QByteArray(p, n) : QByteArray();
}

// ---------------------------------------------------------------- WorkFile

WorkFile::~WorkFile()
{
    // The cached insert statement is finalized while the connection it belongs to is still open.
    m_insert.reset();
    if (m_db) {
        // A transaction still open when the file goes away is rolled back rather than committed.
        if (m_depth > 0) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close_v2(m_db);
    }
}

bool WorkFile::configure(Durability durability)
{
    // Waits up to 5000 ms for a lock held by another connection before a statement fails as busy.
    sqlite3_busy_timeout(m_db, 5000);
    // An in-memory file has an empty path and gets only the busy timeout.
    if (m_path.isEmpty()) return true;
    switch (durability) {
    case Durability::Scratch:
        // Written whole once: larger pages and cache make a long insert cheaper.
        return exec(
            QStringLiteral("PRAGMA page_size=16384; PRAGMA cache_size=-32768; PRAGMA journal_mode=OFF; "
                           "PRAGMA synchronous=OFF;"));
    case Durability::Rebuildable:
        return exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"));
    case Durability::Derived:
        return exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=OFF;"));
    case Durability::Durable:
        break;
    }
    // A rollback journal that is truncated, not deleted, and full syncs: a finished operation
    // is on disk. An operation cut short leaves its old pages in the journal, which the next
    // open puts back (the start-up preparation does it for every file in the folder). A file that
    // the draw writes with a write-ahead log keeps it (it may be open there right now): with full
    // syncs each commit is on disk as well.
    bool wal = false;
    {
        Statement mode(*this, QStringLiteral("PRAGMA journal_mode"));
        wal = mode.step() && mode.textValue(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    }
    char* err = nullptr;
    if (sqlite3_exec(
            m_db, wal ? "PRAGMA synchronous=FULL;" : "PRAGMA journal_mode=TRUNCATE; PRAGMA synchronous=FULL;",
            nullptr, nullptr, &err) != SQLITE_OK) {
        m_lastError = sqliteMessage(m_db);
        sqlite3_free(err);
        return false;
    }
    return true;
}

bool WorkFile::loadSchema()
{
    m_schema.clear();
    // cid order is the columns' declaration order, so m_schema lists the fields in the table's
    // order.
    Statement st(*this, QStringLiteral("SELECT name, type FROM pragma_table_info('registros') ORDER BY cid"));
    if (!st.ok()) return false;
    while (st.step())
        m_schema.push_back(fieldFromDeclaration(st.textValue(0), st.textValue(1)));
    if (st.lastResult() != 101 /* SQLITE_DONE */) return false;
    if (m_schema.empty()) {
        m_lastError = QStringLiteral("o arquivo não contém a tabela de registros");
        return false;
    }
    return true;
}

std::unique_ptr<WorkFile> WorkFile::open(const QString& path, QString* error, Durability durability)
{
    std::unique_ptr<WorkFile> f(new WorkFile);
    f->m_path = path;
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return std::unique_ptr<WorkFile>();
    };
    // Checked first, so a missing file gets this reason rather than the engine's.
    if (!QFileInfo::exists(path)) return fail(QStringLiteral("arquivo inexistente"));
    const QByteArray p = QFile::encodeName(path);
    if (sqlite3_open_v2(p.constData(), &f->m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return fail(sqliteMessage(f->m_db));
    if (!f->configure(durability) || !f->loadSchema()) return fail(f->m_lastError);
    return f;
}

std::unique_ptr<WorkFile> WorkFile::create(const QString& path, const Schema& schema, QString* error,
                                           Durability durability)
{
    std::unique_ptr<WorkFile> f(new WorkFile);
    f->m_path = path;
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return std::unique_ptr<WorkFile>();
    };
    // The old file must go: a file left in place would be opened and found to hold its table.
    for (const QString& old : companionFiles(path)) {
        QFile file(old);
        errno = 0;
        if (file.exists() && !file.remove()) return fail(app::fileErrorReason(errno, file.errorString()));
    }
    const QByteArray p = QFile::encodeName(path);
    if (sqlite3_open_v2(p.constData(), &f->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return fail(sqliteMessage(f->m_db));
    if (!f->configure(durability)) return fail(f->m_lastError);
    QStringList cols;
    // Each field contributes its declaration; two fields give "CREATE TABLE registros (<first>,
    // <second>)".
    for (const Field& fd : schema)
        cols << fd.declaration();
    if (!f->exec(QStringLiteral("CREATE TABLE registros (%1)").arg(cols.join(QLatin1String(", ")))))
        return fail(f->m_lastError);
    // The schema given is stored as is rather than read back from the file.
    f->m_schema = schema;
    return f;
}

std::unique_ptr<WorkFile> WorkFile::createInMemory(const Schema& schema)
{
    std::unique_ptr<WorkFile> f(new WorkFile);
    // ":memory:" opens a private in-memory database. m_path stays empty, so configure() only sets
    // the busy timeout.
    if (sqlite3_open_v2(":memory:", &f->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK)
        return nullptr;
    f->configure();
    QStringList cols;
    for (const Field& fd : schema)
        cols << fd.declaration();
    if (!f->exec(QStringLiteral("CREATE TABLE registros (%1)").arg(cols.join(QLatin1String(", ")))))
        return nullptr;
    f->m_schema = schema;
    return f;
}

QString WorkFile::quotedField(const QString& name) const
{
    const int i = fieldIndex(name);
    // The name is quoted as the schema spells it, and the result is empty when fieldIndex finds no
    // such field.
    return i < 0 ? QString() : quoteIdent(m_schema[i].name);
}

bool WorkFile::exec(const QString& sql)
{
    char* err = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // sqlite3_exec runs each statement of a ;-separated text in turn and stops at the first one
    // that fails.
    if (sqlite3_exec(m_db, utf8.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        m_lastError = sqliteMessage(m_db);
        sqlite3_free(err);
        return false;
    }
    return true;
}

qint64 WorkFile::count()
{
    Statement st(*this, QStringLiteral("SELECT count(*) FROM registros"));
    return st.step() ? st.value(0).toLongLong() : 0;
}

bool WorkFile::forEach(const std::function<bool(const Record&)>& fn, const QString& orderBy)
{
    QString sql = QStringLiteral("SELECT * FROM registros");
    // orderBy is pasted into the SQL as given; with none, rowid order is the order rows were
    // inserted.
    sql += orderBy.isEmpty() ? QStringLiteral(" ORDER BY rowid") : QStringLiteral(" ORDER BY ") + orderBy;
    Statement st(*this, sql);
    if (!st.ok()) return false;
    const int n = st.columnCount();
    // One list is reused for every row, so fn must copy the record if it keeps it past the call.
    Record rec;
    rec.reserve(n);
    while (st.step()) {
        rec.clear();
        for (int i = 0; i < n; ++i)
            rec.append(st.value(i));
        // fn returning false ends the walk early and still counts as success.
        if (!fn(rec)) return true;
    }
    return st.lastResult() == 101 /* SQLITE_DONE */;
}

std::vector<Record> WorkFile::readAll(const QString& orderBy)
{
    std::vector<Record> out;
    // forEach's result is not checked; after a read error, the rows read so far are returned.
    forEach(
        [&](const Record& r) {
            out.push_back(r);
            return true;
        },
        orderBy);
    return out;
}

Record WorkFile::first()
{
    Record out;
    // Returning false after the first row stops the walk; an empty table leaves out empty.
    forEach([&](const Record& r) {
        out = r;
        return false;
    });
    return out;
}

bool WorkFile::insert(const Record& record)
{
    // Prepared on first use with one placeholder per schema field, then kept for every later
    // insert.
    if (!m_insert) {
        QStringList marks;
        for (size_t i = 0; i < m_schema.size(); ++i)
            marks << QStringLiteral("?");
        m_insert = std::make_unique<Statement>(
            *this, QStringLiteral("INSERT INTO registros VALUES (%1)").arg(marks.join(QLatin1Char(','))));
    }
    if (!m_insert->ok()) return false;
    for (int i = 0; i < static_cast<int>(m_schema.size()); ++i) {
        // A record shorter than the schema leaves its last fields NULL, and values beyond the
        // schema are ignored. Each value is normalised by its field.
        const QVariant v = i < record.size() ? m_schema[i].normalise(record.at(i)) : QVariant();
        m_insert->bind(i + 1, v);
    }
    // exec() keeps the bindings, but each call rebinds every position, so nothing carries over
    // between records.
    return m_insert->exec();
}

bool WorkFile::insertNamed(const QVariantMap& values)
{
    Record rec;
    // Starts with one NULL per field; names that are not fields of the schema are dropped below.
    for (size_t i = 0; i < m_schema.size(); ++i)
        rec.append(QVariant());
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int i = fieldIndex(it.key());
        if (i >= 0) rec[i] = it.value();
    }
    return insert(rec);
}

bool WorkFile::updateAll(const QVariantMap& values)
{
    QStringList sets;
    std::vector<QVariant> binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const int i = fieldIndex(it.key());
        // Names that are not fields are skipped; when none is a field, nothing runs and the result
        // is true.
        if (i < 0) continue;
        sets << quoteIdent(m_schema[i].name) + QStringLiteral("=?");
        binds.push_back(m_schema[i].normalise(it.value()));
    }
    if (sets.isEmpty()) return true;
    // The statement has no WHERE, so every row is updated. QVariantMap iterates in key order and
    // the bound values follow the same order: {"B":2,"A":1} gives SET "A"=?,"B"=? with 1 then 2.
    Statement st(*this, QStringLiteral("UPDATE registros SET ") + sets.join(QLatin1Char(',')));
    for (size_t i = 0; i < binds.size(); ++i)
        st.bind(int(i) + 1, binds[i]);
    return st.exec();
}

bool WorkFile::clear()
{
    return exec(QStringLiteral("DELETE FROM registros"));
}

bool WorkFile::begin()
{
    // Only the outermost call issues BEGIN IMMEDIATE, which takes the write lock at the start
    // instead of at the first write.
    if (m_depth++ > 0) return true;
    if (!exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        // A failed BEGIN leaves no transaction open, so the count goes back to 0.
        m_depth = 0;
        return false;
    }
    return true;
}

bool WorkFile::commit()
{
    if (m_depth == 0) return false;
    // Inner commits only count down. With begin, begin, commit, the transaction stays open at
    // depth 1, and the second commit issues COMMIT.
    if (--m_depth > 0) return true;
    if (!exec(QStringLiteral("COMMIT"))) {
        const QString why = m_lastError; // the reason of the failed commit, not of the roll-back
        // After a failed COMMIT, the transaction is rolled back so the connection is not left
        // inside it. m_depth is already 0 by then.
        exec(QStringLiteral("ROLLBACK"));
        m_lastError = why;
        return false;
    }
    return true;
}

void WorkFile::rollback()
{
    if (m_depth == 0) return;
    // A rollback discards the whole nest at once; commit() calls made afterwards by outer levels
    // return false.
    m_depth = 0;
    const QString why = m_lastError;
    exec(QStringLiteral("ROLLBACK"));
    m_lastError = why;
}

bool WorkFile::saveTo(const QString& path, QString* error)
{
    // Creates the target anew as a Durable file, removing any file already at path.
    auto out = WorkFile::create(path, m_schema, error);
    if (!out) return false;
    // Unless committed, the Transaction rolls back when it goes out of scope, so a partial copy is
    // never committed.
    Transaction t(*out);
    bool ok = t.ok() && forEach([&](const Record& r) { return out->insert(r); });
    ok = ok && t.commit();
    if (!ok && error) *error = out->lastError();
    return ok;
}

// ---------------------------------------------------------------- RowInserter

namespace
{

QString insertSql(const Schema& schema)
{
    QStringList marks;
    for (std::size_t i = 0; i < schema.size(); ++i)
        marks << QStringLiteral("?");
    // One placeholder per schema field, in field order.
    return QStringLiteral("INSERT INTO registros VALUES (%1)").arg(marks.join(QLatin1Char(',')));
}

} // namespace

RowInserter::RowInserter(WorkFile& file)
    : m_file(file), m_st(file, insertSql(file.schema()), Statement::Use::Often)
{
}

void RowInserter::setText(int field, const QString& value)
{
    // A positive size is the field's character limit; text longer than that is cut by cutText.
    // With size 5, "abcdefg" is cut and "abc" is bound unchanged.
    const int size = m_file.schema()[std::size_t(field)].size;
    m_st.bindText(field + 1, size > 0 && value.size() > size ? cutText(value, size) : value);
}

void RowInserter::setUtf8(int field, std::string_view utf8)
{
    // No more bytes than the field has characters: it fits as it is.
    const int size = m_file.schema()[std::size_t(field)].size;
    // Each UTF-16 unit needs at least one UTF-8 byte, so no more bytes than size means no more
    // units than size. 12 bytes with a limit of 10 go through setText, which counts units: six
    // 2-byte characters are 6 units and are not cut.
    if (size <= 0 || qsizetype(utf8.size()) <= size)
        m_st.bindUtf8(field + 1, utf8.data(), int(utf8.size()));
    else
        setText(field, QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

bool RowInserter::insert()
{
    const bool done = m_st.exec();
    // Clears the bindings, so any field the next row does not set is NULL.
    m_st.reset();
    return done;
}

// ---------------------------------------------------------------- probes

QString WorkFile::engineMessage() const
{
    return QString::fromUtf8(sqlite3_errmsg(m_db));
}

int WorkFile::changes() const
{
    // Counts the rows of the most recent INSERT, UPDATE or DELETE on this connection.
    return sqlite3_changes(m_db);
}

qint64 WorkFile::lastInsertedRow() const
{
    return sqlite3_last_insert_rowid(m_db);
}

namespace
{

// SQLite results that mean "these bytes are not a working file" (as opposed to "the file could
// not be reached": locked, no permission, disk error).
bool meansUnreadable(int rc)
{
    // Masking keeps the primary code of an extended one: SQLITE_CORRUPT_VTAB (267) becomes 11,
    // SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
    case SQLITE_EMPTY:
    case SQLITE_RANGE:
        return true;
    default:
        return false;
    }
}

// Closes the handle on every return path, including when open fails but still leaves a handle.
struct Connection {
    sqlite3* h = nullptr;
    ~Connection()
    {
        if (h) sqlite3_close_v2(h);
    }
};

} // namespace

FileProbe probeFile(const QString& path)
{
    FileProbe out;
    Connection db;
    const QByteArray encoded = QFile::encodeName(path);
    int rc = sqlite3_open_v2(encoded.constData(), &db.h, SQLITE_OPEN_READWRITE, nullptr);
    auto verdict = [&](int code) {
        // Uses the connection's message when a handle exists, otherwise the engine's generic text
        // for the code. The code decides between Unreadable and Inaccessible.
        out.detail = db.h ? sqliteMessage(db.h) : QString::fromUtf8(sqlite3_errstr(code));
        out.verdict =
            meansUnreadable(code) ? FileProbe::Verdict::Unreadable : FileProbe::Verdict::Inaccessible;
        return out;
    };
    if (rc != SQLITE_OK) return verdict(rc);
    sqlite3_busy_timeout(db.h, 5000);
    // SQLite falls back to reading only when the file may not be written.
    if (sqlite3_db_readonly(db.h, "main") == 1) {
        out.detail = QStringLiteral("O arquivo não permite gravação.");
        out.verdict = FileProbe::Verdict::Inaccessible;
        return out;
    }

    // The fields of the table "registros"; none means the file holds no working table.
    sqlite3_stmt* st = nullptr;
    // Opening does not read the file, so this first read is where bytes that are not a database
    // fail, for example with NOTADB.
    rc = sqlite3_prepare_v2(db.h, "SELECT name FROM pragma_table_info('registros')", -1, &st, nullptr);
    if (rc != SQLITE_OK) return verdict(rc);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        out.fields << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return verdict(rc);
    if (out.fields.isEmpty()) {
        out.detail = QStringLiteral("o arquivo não contém a tabela de registros");
        out.verdict = FileProbe::Verdict::Unreadable;
        return out;
    }

    // Every page of the table must be readable.
    rc = sqlite3_prepare_v2(db.h, "PRAGMA quick_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) return verdict(rc);
    // quick_check returns the single row "ok" when it finds nothing; otherwise the first row holds
    // the first problem, and only that row is read.
    rc = sqlite3_step(st);
    QString check;
    if (rc == SQLITE_ROW)
        check = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    // Errors such as a lock or an I/O failure make the file Inaccessible. An error code that means
    // unreadable falls through and counts as damage, with the engine's text as the detail.
    if (rc != SQLITE_ROW && !meansUnreadable(rc)) return verdict(rc);
    if (check != QLatin1String("ok")) {
        out.detail = rc == SQLITE_ROW ? check : QString::fromUtf8(sqlite3_errstr(rc));
        out.verdict = FileProbe::Verdict::Damaged;
    }
    return out;
}

QStringList companionFiles(const QString& path)
{
    // The names SQLite gives the rollback journal, the write-ahead log and its shared-memory index
    // beside the file.
    return {path, path + QLatin1String("-journal"), path + QLatin1String("-wal"),
            path + QLatin1String("-shm")};
}

void settleJournal(const QString& path)
{
    Connection db;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db.h, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return;
    sqlite3_busy_timeout(db.h, 5000);
    // Any read makes SQLite put a leftover journal back first; the query's result is not needed.
    sqlite3_exec(db.h, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
}

bool upgradeInPlace(const QString& path, const Schema& schema, const QVariantMap& defaults,
                    QStringList* added, QString* error)
{
    // Cleared before any failure, so a failed upgrade leaves *added empty.
    added->clear();
    auto file = WorkFile::open(path, error);
    if (!file) return false;
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };

    // The fields as the file declares them, so that a field of its own keeps its declaration.
    struct Stored {
        QString name;
        QString type;
    };
    std::vector<Stored> stored;
    {
        Statement st(*file,
                     QStringLiteral("SELECT name, type FROM pragma_table_info('registros') ORDER BY cid"));
        while (st.step())
            stored.push_back({st.textValue(0), st.textValue(1)});
        // finished() is false when the walk stopped on an error rather than at the end.
        if (!st.finished()) return fail(file->lastError());
    }
    auto storedIndex = [&](const QString& name) {
        for (std::size_t i = 0; i < stored.size(); ++i)
            if (stored[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
        return -1;
    };

    QStringList declarations, targets, sources;
    std::vector<QVariant> values; // the added fields' values, in the order of their marks
    for (const Field& f : schema) {
        declarations << f.declaration();
        targets << quoteIdent(f.name);
        // A field the file has is copied from its stored column; a new field gets a ? mark. With
        // schema A, B, C and file columns a, C: targets "A","B","C", sources "a",?,"C", and B
        // binds defaults' B or NULL.
        const int at = storedIndex(f.name);
        if (at >= 0) {
            sources << quoteIdent(stored[std::size_t(at)].name);
            continue;
        }
        *added << f.name;
        sources << QStringLiteral("?");
        QVariant v;
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            if (it.key().compare(f.name, Qt::CaseInsensitive) == 0) v = f.normalise(it.value());
        values.push_back(v);
    }
    // With nothing to add, the file is left untouched even when its field order or extra fields
    // differ from the schema.
    if (added->isEmpty()) return true;
    // Fields of the file's own that the schema lacks go after the schema's fields, keeping their
    // stored type.
    for (const Stored& own : stored) {
        if (fieldIndex(schema, own.name) >= 0) continue;
        declarations << quoteIdent(own.name) + QLatin1Char(' ') + own.type;
        targets << quoteIdent(own.name);
        sources << quoteIdent(own.name);
    }

    Transaction t(*file);
    if (!t.ok()) return fail(file->lastError());
    // A leftover table with the new name would make CREATE TABLE fail, so it is dropped first.
    if (!file->exec(QStringLiteral("DROP TABLE IF EXISTS registros_novo; CREATE TABLE registros_novo (%1)")
                        .arg(declarations.join(QLatin1String(", ")))))
        return fail(file->lastError());
    {
        // rowid is copied explicitly, so every record keeps its row id and its place in rowid
        // order.
        Statement copy(*file, QStringLiteral("INSERT INTO registros_novo (rowid, %1) SELECT rowid, %2 FROM "
                                             "registros ORDER BY rowid")
                                  .arg(targets.join(QLatin1Char(',')), sources.join(QLatin1Char(','))));
        // The ? marks appear in schema order within sources, which is the order of values.
        for (std::size_t i = 0; i < values.size(); ++i)
            copy.bind(int(i) + 1, values[i]);
        if (!copy.exec()) return fail(file->lastError());
    }
    // Dropping and renaming happen inside the same transaction. On any failure, t's destructor or
    // commit() rolls back, leaving the old table as it was.
    if (!file->exec(QStringLiteral("DROP TABLE registros; ALTER TABLE registros_novo RENAME TO registros")) ||
        !t.commit()) {
        const QString why = file->lastError();
        // Nothing was changed, so no field is reported as added.
        added->clear();
        return fail(why);
    }
    return true;
}

bool replaceFile(const QString& from, const QString& to, QString* error)
{
    std::error_code ec;
    // std::filesystem::rename replaces an existing target. The UTF-16 paths keep names with
    // non-ASCII characters intact.
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()),
                            std::filesystem::path(to.toStdU16String()), ec);
    if (ec) {
        if (error) *error = QString::fromStdString(ec.message());
        return false;
    }
    // A file closed after its last commit leaves an empty journal beside its old name; a journal
    // beside the name it takes belonged to the file it replaced and must never touch the new one.
    QFile::remove(from + QLatin1String("-journal"));
    QFile::remove(to + QLatin1String("-journal"));
    return true;
}

} // namespace store
