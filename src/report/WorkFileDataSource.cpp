/*
 * Reads a working file's rows through one open statement. moveFirst runs a fresh SELECT of every
 * column, moveNext steps it and copies the row into m_current, and valueAt reads from that copy.
 */
#include "report/WorkFileDataSource.h"

#include "store/Sql.h"
#include "store/WorkFile.h"

namespace report
{

WorkFileDataSource::WorkFileDataSource(store::WorkFile& file, QString orderBy)
    : m_file(file), m_orderBy(std::move(orderBy))
{
    for (const store::Field& f : m_file.schema())
        m_fields << f.name;
}

WorkFileDataSource::~WorkFileDataSource() = default;

bool WorkFileDataSource::moveFirst()
{
    // With no order given, rows come by rowid.
    const QString sql = store::sql::selectRows({QStringLiteral("*")}, {},
                                               {m_orderBy.isEmpty() ? QStringLiteral("rowid") : m_orderBy});
    m_statement = std::make_unique<store::Statement>(m_file, sql);
    m_current.clear();
    return moveNext();
}

bool WorkFileDataSource::moveNext()
{
    // Once the rows run out, the statement is dropped, so later calls return false until moveFirst
    // runs again.
    if (!m_statement || !m_statement->step()) {
        m_statement.reset();
        return false;
    }
    const int n = m_statement->columnCount();
    m_current.clear();
    m_current.reserve(n);
    for (int i = 0; i < n; ++i)
        m_current << m_statement->value(i);
    return true;
}

QVariant WorkFileDataSource::valueAt(int index) const
{
    // An index outside the current row gives a null QVariant.
    return index >= 0 && index < m_current.size() ? m_current.at(index) : QVariant();
}

} // namespace report
