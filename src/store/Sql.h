#pragma once

#include <QString>
#include <QStringList>

// The statements the operations run on a working file's one table, named by what they do. The
// operations pass column expressions as WorkFile::quotedField gives them (or NULL for a field the
// file lacks) and run the text through store::Statement or WorkFile::exec; only this folder
// writes SQL.
namespace store::sql
{

// The columns of every row, [of the rows whose whereColumn holds the bound value,] in the order
// of the orderBy columns (as stored when none is given).
QString selectRows(const QStringList& columns, const QString& whereColumn = {},
                   const QStringList& orderBy = {});
// One row when some row's column holds the bound value.
QString anyRowWhere(const QString& column);
// The highest value of column [among the rows whose whereColumn holds the bound value].
QString maxOf(const QString& column, const QString& whereColumn = {});
// A row with a value bound for each column in order (every field of the table when none is named).
QString insertRow(const QStringList& columns);
QString insertRow(int fieldCount);
// The setColumns of the rows whose whereColumns hold the bound values (bound in that order:
// the new values, then the keys).
QString updateWhere(const QStringList& setColumns, const QStringList& whereColumns);
// The rows whose column holds the bound value.
QString deleteWhere(const QString& column);
// The first row (by orderColumn, then as stored) whose column holds the bound value.
QString deleteFirstWhere(const QString& column, const QString& orderColumn);

// One row when the table has an index of that name.
QString indexNamed(const QString& name);
// One row (the index's name) when a unique index has the field alone as its column.
QString uniqueIndexOn(const QString& field);
// The values that more than one row holds in column, ascending.
QString repeatedValues(const QString& column);
// Removes every row that repeats an earlier row's value in column (the first of each stays).
QString removeRepeats(const QString& column);

} // namespace store::sql
