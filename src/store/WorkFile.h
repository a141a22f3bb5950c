#pragma once

#include "store/Field.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace store
{

using Record = QVariantList; // one value per field, in field order; null = empty

class WorkFile;

// A prepared statement on a working file. Values bind by position (1-based).
class Statement
{
public:
    // Often: a statement kept and run many times (a hot insert), prepared for reuse.
    enum class Use { Once, Often };
    Statement(WorkFile& file, const QString& sql, Use use = Use::Once);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    void bind(int pos, const QVariant& value);
    void bindInt(int pos, qint32 value);
    void bindNull(int pos);
    void bindText(int pos, const QString& value);
    // UTF-8 bytes as text, copied (no conversion).
    void bindUtf8(int pos, const char* data, int size);
    // Steps once: true when a row is available.
    bool step();
    // True when the last step ran to the end without an error.
    bool finished() const;
    // Runs to completion; false (and the file's last error set) on failure.
    bool exec();
    // Back to the start, bindings cleared.
    void reset();
    // Back to the start, bindings kept.
    void rewind();

    int columnCount() const;
    QVariant value(int col) const;
    bool isNull(int col) const;
    qint32 intValue(int col) const;
    QString textValue(int col) const;
    QByteArray bytesValue(int col) const; // raw UTF-8 bytes, no conversion
    // The column's storage class, its 64-bit value, and its text without a copy (valid until
    // the next step; nullptr for an empty column).
    enum class Kind { Null, Integer, Float, Text, Blob };
    Kind kind(int col) const;
    qint64 int64Value(int col) const;
    const char* rawText(int col, int* size) const;
    int lastResult() const { return m_lastRc; }

private:
    WorkFile& m_file;
    sqlite3_stmt* m_stmt = nullptr;
    int m_lastRc = 0;
};

// One working file: an SQLite database holding one table "registros" whose columns are the
// file's fields in order. A connection writes as its Durability says: the operator's files with a
// rollback journal (TRUNCATE) and synchronous=FULL, so the file on its own is complete after a
// commit.
class WorkFile
{
public:
    static constexpr const char* TableName = "registros";

    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // How a file is written; it costs disk syncs in that order, most first.
    //  Durable: a rollback journal (TRUNCATE) and full syncs: every commit is on disk before it
    //    returns, and the file alone is complete once no journal is left beside it. For the
    //    operator's data.
    //  Rebuildable: a write-ahead log ("-wal" beside the file) and syncs only when the log is
    //    folded into the file: a commit survives a crash of the program at once and is never torn,
    //    but a power cut may take the last commits back. For a file the draw's record rebuilds
    //    ("Pedras.cds").
    //  Derived: the write-ahead log without any sync. For the files a draw works out again from
    //    its balls (the winners list, the pass's tables, the options record).
    //  Scratch: no journal and no syncs, for a file written whole once under a temporary name
    //    (or one that every start throws away and makes again).
    // The log is folded into the file and removed when the file is closed.
    enum class Durability { Durable, Rebuildable, Derived, Scratch };
    // Opens an existing working file. Fails (nullptr, reason in *error) when the file is missing,
    // is not a database, or holds no table "registros".
    static std::unique_ptr<WorkFile> open(const QString& path, QString* error = nullptr,
                                          Durability durability = Durability::Durable);
    // Creates the file anew with the given fields (an existing file is removed first).
    static std::unique_ptr<WorkFile> create(const QString& path, const Schema& schema,
                                            QString* error = nullptr,
                                            Durability durability = Durability::Durable);
    // An in-memory table with the given fields (for tables rebuilt by every pass).
    static std::unique_ptr<WorkFile> createInMemory(const Schema& schema);

    const QString& path() const { return m_path; }
    const Schema& schema() const { return m_schema; }
    int fieldIndex(const QString& name) const { return store::fieldIndex(m_schema, name); }
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    // The column name as stored, for use in SQL ("" when absent).
    QString quotedField(const QString& name) const;

    qint64 count();
    // Every record, in the order given (an SQL ORDER BY list of fields; empty = insertion order).
    std::vector<Record> readAll(const QString& orderBy = QString());
    // Calls fn for each record in order until it returns false. Returns false on a read error.
    bool forEach(const std::function<bool(const Record&)>& fn, const QString& orderBy = QString());
    // The first record, or an empty list when the table is empty.
    Record first();

    // Inserts one record (values in field order, normalised by the schema). Use inside a
    // transaction for many rows. Returns false when refused (a unique key, say).
    bool insert(const Record& record);
    // Inserts by field name; fields not named stay empty.
    bool insertNamed(const QVariantMap& values);
    // Sets fields of every record (the single-record files use this).
    bool updateAll(const QVariantMap& values);
    // Removes every record.
    bool clear();
    // Runs SQL without results.
    bool exec(const QString& sql);

    // Transactions: BEGIN IMMEDIATE ... COMMIT. Nested calls are counted; the outermost commits.
    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return m_depth > 0; }

    QString lastError() const { return m_lastError; }
    void setLastError(const QString& e) { m_lastError = e; }
    // The database engine's own text for the last failure (in English, untranslated).
    QString engineMessage() const;
    // Records changed by the last INSERT, UPDATE or DELETE.
    int changes() const;
    // The row id the last successful insert on this connection gave its record.
    qint64 lastInsertedRow() const;
    sqlite3* handle() const { return m_db; }

    // Writes the in-memory contents to a file on disk (replacing it) in one transaction.
    bool saveTo(const QString& path, QString* error = nullptr);

private:
    WorkFile() = default;
    bool loadSchema();
    bool configure(Durability durability = Durability::Durable);

    sqlite3* m_db = nullptr;
    QString m_path;
    Schema m_schema;
    int m_depth = 0;
    QString m_lastError;
    std::unique_ptr<Statement> m_insert;
};

// What a look at an existing working file finds, changing nothing in it. Opened for writing, so
// a file that may not be written counts as out of reach.
struct FileProbe {
    enum class Verdict {
        Sound,       // opens, holds the table "registros" (fields below) and every page reads
        Unreadable,  // the bytes are not a working file
        Damaged,     // a working file with pages that do not read (detail: the check's finding)
        Inaccessible // could not be reached: locked, no permission, read-only, disk error
    };
    Verdict verdict = Verdict::Sound;
    QString detail;
    QStringList fields; // the table's field names, in order
};
FileProbe probeFile(const QString& path);

// Opens the file and reads it once, so that a journal left by an operation cut short is put
// back into it, or a write-ahead log folded into it. A file that does not open is left as it is.
void settleJournal(const QString& path);
// The file and those that belong to it while it is being written: the file, its "-journal", its
// "-wal" and its "-shm". Moved or removed together.
QStringList companionFiles(const QString& path);

// Many rows inserted fast into one working file: each value set by its field's position with its
// own type (a text cut to the field's size, as insert() cuts it), then insert(). One prepared
// statement for every row; use inside a transaction.
class RowInserter
{
public:
    explicit RowInserter(WorkFile& file);
    bool ok() const { return m_st.ok(); }
    void setInt(int field, qint32 value) { m_st.bindInt(field + 1, value); }
    void setNull(int field) { m_st.bindNull(field + 1); }
    void setText(int field, const QString& value);
    // A text given as UTF-8 bytes (no conversion when it fits its field).
    void setUtf8(int field, std::string_view utf8);
    // Inserts the row set; the values are cleared for the next one. False when refused.
    bool insert();

private:
    WorkFile& m_file;
    Statement m_st;
};

// A working file of an older version brought to the fields of schema, in place: one transaction
// makes the table again with the schema's fields in order (then any field of its own the schema
// does not know), every record keeps its values and its place, and each added field takes its
// value from defaults (by name; empty when not named there). Names are matched without regard
// to case. *added receives the fields added (none: the file is left untouched). False, with the
// reason in *error, when the file could not be read or written; it is then as it was.
bool upgradeInPlace(const QString& path, const Schema& schema, const QVariantMap& defaults,
                    QStringList* added, QString* error = nullptr);

// Puts the file from in place of the file to (replacing it in one step, so that to is always
// either the old file or the new one, whole). The empty journal a closed file leaves is removed
// with it. False, with the system's reason in *error, when the file could not be renamed.
bool replaceFile(const QString& from, const QString& to, QString* error = nullptr);

// Begins on construction, rolls back on destruction unless committed.
class Transaction
{
public:
    explicit Transaction(WorkFile& file) : m_file(file) { m_ok = file.begin(); }
    ~Transaction()
    {
        if (m_ok && !m_done) m_file.rollback();
    }
    bool ok() const { return m_ok; }
    bool commit()
    {
        if (!m_ok || m_done) return false;
        m_done = true;
        return m_file.commit();
    }

private:
    WorkFile& m_file;
    bool m_ok = false;
    bool m_done = false;
};

} // namespace store
