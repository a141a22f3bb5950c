/*
 * DataSource wraps a concrete source's moveFirst/moveNext with a record count, an end flag and an
 * after-scroll callback, and resolves field names to indexes through a cache. MemoryDataSource
 * keeps its field names and rows in memory.
 */
#include "report/DataSource.h"

namespace report
{

// A move that fails sets eof without counting. Only a successful landing increments the count and
// calls the callback. On an empty source, first() leaves the count at 0 with eof set.
bool DataSource::landed(bool ok)
{
    m_eof = !ok;
    if (ok) {
        ++m_recNo;
        if (m_afterScroll) m_afterScroll(*this);
    }
    return ok;
}

bool DataSource::first()
{
    m_recNo = 0;
    return landed(moveFirst());
}

bool DataSource::next()
{
    // Once eof is set, moveNext is no longer called.
    if (m_eof) return false;
    return landed(moveNext());
}

int DataSource::fieldIndex(const QString& field) const
{
    // The key is lower-cased, and a miss is cached as -1 too, so a later change to fieldNames() is
    // not seen.
    const QString key = field.toLower();
    auto it = m_indexCache.constFind(key);
    if (it != m_indexCache.constEnd()) return *it;
    const QStringList names = fieldNames();
    int found = -1;
    for (int i = 0; i < names.size() && found < 0; ++i)
        if (names.at(i).compare(field, Qt::CaseInsensitive) == 0) found = i;
    m_indexCache.insert(key, found);
    return found;
}

QVariant DataSource::value(const QString& field) const
{
    const int i = fieldIndex(field);
    return i < 0 ? QVariant() : value(i);
}

MemoryDataSource::MemoryDataSource(QStringList fields, std::vector<QVariantList> rows)
    : m_fields(std::move(fields)), m_rows(std::move(rows))
{
}

bool MemoryDataSource::moveFirst()
{
    m_pos = 0;
    return !m_rows.empty();
}

bool MemoryDataSource::moveNext()
{
    // Past the end, m_pos stays on the last row.
    if (m_pos + 1 >= m_rows.size()) return false;
    ++m_pos;
    return true;
}

QVariant MemoryDataSource::valueAt(int index) const
{
    // A position or index out of range gives an invalid QVariant.
    if (m_pos >= m_rows.size()) return QVariant();
    const QVariantList& row = m_rows[m_pos];
    return index >= 0 && index < row.size() ? row.at(index) : QVariant();
}

} // namespace report
