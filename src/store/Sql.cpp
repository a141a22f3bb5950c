/*
 * Builds SQL text for the one table named by WorkFile::TableName. Every value goes in as a ? mark
 * that the caller binds in the order the marks appear, while column names are inserted as they are
 * given.
 */
#include "store/Sql.h"

#include "store/WorkFile.h"

namespace store::sql
{

namespace
{
QString tabela()
{
    return QString::fromLatin1(WorkFile::TableName);
}
} // namespace

QString selectRows(const QStringList& columns, const QString& whereColumn, const QStringList& orderBy)
{
    // Columns Numero and Lote, where Lote, order Numero give SELECT Numero,Lote FROM the table
    // WHERE Lote = ? ORDER BY Numero.
    QString s = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QLatin1Char(',')), tabela());
    if (!whereColumn.isEmpty()) s += QStringLiteral(" WHERE %1 = ?").arg(whereColumn);
    if (!orderBy.isEmpty()) s += QStringLiteral(" ORDER BY ") + orderBy.join(QStringLiteral(", "));
    return s;
}

QString anyRowWhere(const QString& column)
{
    return QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1").arg(tabela(), column);
}

QString maxOf(const QString& column, const QString& whereColumn)
{
    // When no row matches, max yields one row holding NULL rather than no row.
    QString s = QStringLiteral("SELECT max(%1) FROM %2").arg(column, tabela());
    if (!whereColumn.isEmpty()) s += QStringLiteral(" WHERE %1 = ?").arg(whereColumn);
    return s;
}

QString insertRow(const QStringList& columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela(), columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
}

QString insertRow(int fieldCount)
{
    QStringList marks;
    for (int i = 0; i < fieldCount; ++i)
        marks << QStringLiteral("?");
    // With no column list the values fill the columns in table order, so fieldCount must match the
    // schema's count.
    return QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(tabela(), marks.join(QLatin1Char(',')));
}

QString updateWhere(const QStringList& setColumns, const QStringList& whereColumns)
{
    QStringList sets, keys;
    for (const QString& c : setColumns)
        sets << c + QStringLiteral(" = ?");
    for (const QString& c : whereColumns)
        keys << c + QStringLiteral(" = ?");
    // The set values are bound first, then the keys, each in list order; several keys are joined
    // with AND.
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3")
        .arg(tabela(), sets.join(QStringLiteral(", ")), keys.join(QStringLiteral(" AND ")));
}

QString deleteWhere(const QString& column)
{
    return QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tabela(), column);
}

QString deleteFirstWhere(const QString& column, const QString& orderColumn)
{
    // Deletes one matching row only, the lowest by orderColumn and then by rowid, so duplicates go
    // one per call.
    return QStringLiteral(
               "DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE %2 = ? ORDER BY %3, rowid "
               "LIMIT 1)")
        .arg(tabela(), column, orderColumn);
}

QString indexNamed(const QString& name)
{
    return QStringLiteral("SELECT 1 FROM pragma_index_list('%1') WHERE name = '%2'").arg(tabela(), name);
}

QString uniqueIndexOn(const QString& field)
{
    // Matches only a unique index on exactly this one column, with names compared in lower case; a
    // unique index on a pair of columns does not count.
    return QStringLiteral(
               "SELECT il.name FROM pragma_index_list('%1') il WHERE il.\"unique\" = 1 AND (SELECT "
               "count(*) FROM pragma_index_info(il.name)) = 1 AND (SELECT lower(ii.name) FROM "
               "pragma_index_info(il.name) ii) = '%2'")
        .arg(tabela(), field.toLower());
}

QString repeatedValues(const QString& column)
{
    // Each value that occurs more than once is listed once; NULLs are left out.
    return QStringLiteral(
               "SELECT %1 FROM %2 WHERE %1 IS NOT NULL GROUP BY %1 HAVING count(*) > 1 ORDER BY %1")
        .arg(column, tabela());
}

QString removeRepeats(const QString& column)
{
    // Keeps the first stored row of each non-null value: Numero 5, 7, 5 in rowids 1, 2, 3 loses
    // rowid 3; rows holding NULL all stay.
    return QStringLiteral(
               "DELETE FROM %2 WHERE %1 IS NOT NULL AND rowid NOT IN (SELECT min(rowid) FROM %2 WHERE "
               "%1 IS NOT NULL GROUP BY %1)")
        .arg(column, tabela());
}

} // namespace store::sql
