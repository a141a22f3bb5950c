#pragma once

#include "report/DataSource.h"

#include <memory>

namespace store
{
class WorkFile;
class Statement;
} // namespace store

namespace report
{

// The records of a working file, read one at a time from the database (nothing is held in
// memory but the current record), in the order given (an SQL ORDER BY list; empty = as stored).
class WorkFileDataSource : public DataSource
{
public:
    explicit WorkFileDataSource(store::WorkFile& file, QString orderBy = QString());
    ~WorkFileDataSource() override;
    QStringList fieldNames() const override { return m_fields; }

protected:
    bool moveFirst() override;
    bool moveNext() override;
    QVariant valueAt(int index) const override;

private:
    store::WorkFile& m_file;
    QString m_orderBy;
    QStringList m_fields;
    std::unique_ptr<store::Statement> m_statement;
    QVariantList m_current;
};

} // namespace report
