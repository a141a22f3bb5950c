/*
 * Turns field descriptions into SQL column declarations and back, and coerces values to the form
 * each field type stores. normalise relies on parseDecimal and cutText, so a text field of size 0
 * is never cut and a numeric text holding a NUL counts as no number. fieldFromDeclaration reads a
 * declared column type back into a Field, and fieldIndex finds a field by name.
 */
#include "store/Field.h"

#include <QDate>
#include <QRegularExpression>
#include <limits>

namespace store
{

QString Field::declaration() const
{
    // Doubling each quote keeps any name legal inside the quoted identifier: a"b becomes "a""b".
    QString quoted =
        QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    switch (type) {
    case FieldType::Integer:
        return quoted + QLatin1String(" INTEGER");
    case FieldType::Text:
        return quoted + QStringLiteral(" TEXT(%1)").arg(size);
    case FieldType::Boolean:
        return quoted + QLatin1String(" BOOLEAN");
    case FieldType::Real:
        return quoted + QLatin1String(" REAL");
    case FieldType::Date:
        return quoted + QLatin1String(" DATE");
    }
    // Reached only by an enum value outside the five cases, which gets a name with no type.
    return quoted;
}

bool parseDecimal(QStringView text, qint64* value)
{
    if (text.contains(QChar(0))) return false;
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok, 10);
    if (ok && value) *value = v;
    return ok;
}

bool parseDecimal(QStringView text, int* value)
{
    qint64 v = 0;
    // The range check comes after the 64-bit parse: "3000000000" parses but exceeds int, so the
    // result is false and *value is left untouched.
    if (!parseDecimal(text, &v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    if (value) *value = int(v);
    return true;
}

QString cutText(const QString& text, int n)
{
    // A size of 0 means no limit, as for a TEXT column read back without a length.
    if (n <= 0 || text.size() <= n) return text;
    // Count characters, not UTF-16 units: a surrogate pair is one character.
    int chars = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate()) continue;
        // Trace n=2 on "a", a surrogate pair, "b": the pair counts once at its high half and its
        // low half is skipped, so at "b" chars is 2 and left(3) keeps the whole pair.
        if (chars == n) return text.left(i);
        ++chars;
    }
    return text;
}

QVariant Field::normalise(const QVariant& value) const
{
    if (!value.isValid() || value.isNull()) return QVariant();
    switch (type) {
    case FieldType::Integer: {
        if (value.typeId() == QMetaType::QString) {
            qint64 v = 0;
            if (!parseDecimal(value.toString(), &v)) return QVariant();
            // Keeps the low 32 bits, so "4294967297" becomes 1; a text that is no number becomes
            // null rather than 0.
            return QVariant(static_cast<qint32>(static_cast<quint32>(v)));
        }
        const qlonglong v = value.toLongLong();
        return QVariant(static_cast<qint32>(static_cast<quint32>(v)));
    }
    case FieldType::Text:
        return QVariant(cutText(value.toString(), size));
    case FieldType::Boolean:
        return QVariant(value.toBool() ? 1 : 0);
    case FieldType::Real:
        return QVariant(value.toDouble());
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime)
            return QVariant(value.toDate().toString(QStringLiteral("yyyy-MM-dd")));
        const QString s = value.toString();
        if (s.isEmpty()) return QVariant();
        // A text that is not a date is stored as given; only an empty one becomes null.
        return QVariant(s);
    }
    }
    return value;
}

Field fieldFromDeclaration(const QString& name, const QString& declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    static const QRegularExpression textRe(QStringLiteral("^(?:VAR)?(?:CHAR|TEXT)\\s*\\(\\s*(\\d+)\\s*\\)$"));
    const auto m = textRe.match(t);
    // The sized form is tried first, so VARCHAR(40) gives Text of 40 before the bare TEXT/CHAR
    // test below can give size 0.
    if (m.hasMatch()) return textField(name, m.captured(1).toInt());
    if (t.startsWith(QLatin1String("TEXT")) || t.contains(QLatin1String("CHAR"))) return textField(name, 0);
    if (t.startsWith(QLatin1String("BOOL"))) return booleanField(name);
    if (t.startsWith(QLatin1String("REAL")) || t.startsWith(QLatin1String("FLOA")) ||
        t.startsWith(QLatin1String("DOUB")))
        return realField(name);
    if (t.startsWith(QLatin1String("DATE"))) return dateField(name);
    // Any type not recognised, an empty one included, reads back as an integer; DATETIME starts
    // with DATE and so reads back as a date.
    return integerField(name);
}

int fieldIndex(const Schema& schema, const QString& name)
{
    for (int i = 0; i < static_cast<int>(schema.size()); ++i)
        if (schema[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

} // namespace store
