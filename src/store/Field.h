#pragma once

#include <QString>
#include <QVariant>
#include <vector>

namespace store
{

// The kinds of field a working file may hold. Declared in SQLite as
// INTEGER, TEXT(n), BOOLEAN, REAL and DATE.
enum class FieldType { Integer, Text, Boolean, Real, Date };

struct Field {
    QString name;
    FieldType type = FieldType::Integer;
    int size = 0; // characters, for text fields only

    // The SQL declaration of the column: "Numero" INTEGER, "Tipo" TEXT(15), ...
    QString declaration() const;

    // A value as this field keeps it: texts cut to `size` characters, integers to
    // 32 bits, booleans to 0/1, dates as yyyy-mm-dd. An empty (null) value stays null.
    QVariant normalise(const QVariant& value) const;
};

using Schema = std::vector<Field>;

inline Field integerField(const QString& name)
{
    return {name, FieldType::Integer, 0};
}
inline Field textField(const QString& name, int size)
{
    return {name, FieldType::Text, size};
}
inline Field booleanField(const QString& name)
{
    return {name, FieldType::Boolean, 0};
}
inline Field realField(const QString& name)
{
    return {name, FieldType::Real, 0};
}
inline Field dateField(const QString& name)
{
    return {name, FieldType::Date, 0};
}

// Parses a declared column type back into a field ("TEXT(30)" -> Text, 30).
Field fieldFromDeclaration(const QString& name, const QString& declaredType);

// Index of a field by name, without regard to letter case; -1 when absent.
int fieldIndex(const Schema& schema, const QString& name);

// A decimal integer written as text, blanks around allowed ("  42 "). A text holding a NUL
// character is never one: the toolkit's conversion would stop at the NUL and read "12\0" "34" as
// 12. False when the text is not a 64-bit integer.
bool parseDecimal(QStringView text, qint64* value);
// The same for a 32-bit integer.
bool parseDecimal(QStringView text, int* value);

// Text cut to at most n characters (characters, not bytes).
QString cutText(const QString& text, int n);

} // namespace store
