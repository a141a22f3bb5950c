#pragma once

#include "store/Field.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

using Record = QVariantList; // one value per field, in field order; null = empty

class WorkFile;

// A prepared statement on a working file. Values bind by position (1-based).
class Statement
{
public:
    Statement(WorkFile& file, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr; }
    void bind(int pos, const QVariant& value);
    void bindInt(int pos, qint32 value);
    void bindNull(int pos);
    void bindText(int pos, const QString& value);
    // Steps once: true when a row is available.
    bool step();
    // Runs to completion; false (and the file's last error set) on failure.
    bool exec();
    void reset();

    int columnCount() const;
    QVariant value(int col) const;
    bool isNull(int col) const;
    qint32 intValue(int col) const;
    QString textValue(int col) const;
    QByteArray bytesValue(int col) const; // raw UTF-8 bytes, no conversion
    int lastResult() const { return m_lastRc; }

private:
    WorkFile& m_file;
    sqlite3_stmt* m_stmt = nullptr;
    int m_lastRc = 0;
};

// One working file: an SQLite database holding one table "registros" whose columns are the
// file's fields in order. Every connection uses a rollback journal (TRUNCATE) with
// synchronous=FULL, so the file on its own is always complete after a commit.
class WorkFile
{
public:
    static constexpr const char* TableName = "registros";

    ~WorkFile();
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;

    // Opens an existing working file. Fails (nullptr, reason in *error) when the file is missing,
    // is not a database, or holds no table "registros".
    static std::unique_ptr<WorkFile> open(const QString& path, QString* error = nullptr);
    // How a new file is written. Durable: every commit is on disk before it returns. Scratch:
    // no journal and no syncs, for the per-draw files that every start throws away and makes
    // again (a file opened later with open() is durable again).
    enum class Durability { Durable, Scratch };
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
