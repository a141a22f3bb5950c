#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace report
{

// The records a report walks through, with their fields by name (without regard to case). Each
// time the source stands on another record it runs its after-scroll hook, before anything of
// that record is printed.
class DataSource
{
public:
    virtual ~DataSource() = default;

    // Stands on the first record; false when there is none.
    bool first();
    // Moves to the next record; false (and eof) past the last, still standing on the last one.
    bool next();
    bool eof() const { return m_eof; }
    // 1-based position of the current record (0 before first()).
    int recordNumber() const { return m_recNo; }

    QVariant value(const QString& field) const;
    QVariant value(int index) const { return valueAt(index); }
    int fieldIndex(const QString& field) const;
    virtual QStringList fieldNames() const = 0;

    using Hook = std::function<void(DataSource&)>;
    void setAfterScroll(Hook hook) { m_afterScroll = std::move(hook); }

protected:
    virtual bool moveFirst() = 0;
    virtual bool moveNext() = 0;
    virtual QVariant valueAt(int index) const = 0;

private:
    bool landed(bool ok);
    Hook m_afterScroll;
    bool m_eof = true;
    int m_recNo = 0;
    mutable QHash<QString, int> m_indexCache;
};

// Records held in memory.
class MemoryDataSource : public DataSource
{
public:
    MemoryDataSource(QStringList fields, std::vector<QVariantList> rows = {});
    void append(const QVariantList& row) { m_rows.push_back(row); }
    QStringList fieldNames() const override { return m_fields; }

protected:
    bool moveFirst() override;
    bool moveNext() override;
    QVariant valueAt(int index) const override;

private:
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    std::size_t m_pos = 0;
};

} // namespace report
