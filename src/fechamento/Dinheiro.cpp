/*
 * Converts between amounts of reais written the Brazilian way and integer centavos. leReais
 * accepts an optional "R$" prefix, dots between groups of three and up to two decimals after a
 * comma. It gives nullopt for anything else. quantidade puts dots between thousands, valor adds
 * the two centavo digits after a comma, and reais adds the currency sign before the amount.
 * valorInvalido builds the operator's message for a rejected text.
 */
#include "fechamento/Dinheiro.h"

#include <QRegularExpression>

namespace fechamento
{

std::optional<qint64> leReais(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(QLatin1String("R$"))) t = t.mid(2).trimmed();
    // Thousands in groups of three with dots (or none at all), up to two decimals after a comma.
    static const QRegularExpression forma(QStringLiteral("^(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d{1,2}))?$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch()) return std::nullopt;
    QString inteiro = m.captured(1);
    inteiro.remove(QLatin1Char('.'));
    // More than 12 integer digits are refused, which keeps the later multiplication by 100 well
    // inside qint64.
    if (inteiro.size() > 12) return std::nullopt;
    QString dec = m.captured(2);
    while (dec.size() < 2)
        dec += QLatin1Char('0');
    // "1.234,5" gives inteiro 1234 and dec "50", so 123400 + 50 = 123450 centavos.
    return inteiro.toLongLong() * 100 + dec.toInt();
}

QString quantidade(qint64 n)
{
    const bool negativo = n < 0;
    QString d = QString::number(negativo ? -n : n);
    // Dots go in from the right every three digits: 1234567 becomes "1.234.567", while 123 gets
    // none.
    for (int i = int(d.size()) - 3; i > 0; i -= 3)
        d.insert(i, QLatin1Char('.'));
    return negativo ? QLatin1Char('-') + d : d;
}

QString valor(qint64 centavos)
{
    const qint64 a = centavos < 0 ? -centavos : centavos;
    // The sign is handled apart from the digits, so -5 centavos gives "0,05" and then "-0,05".
    const QString v =
        quantidade(a / 100) + QLatin1Char(',') + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return centavos < 0 ? QLatin1Char('-') + v : v;
}

QString reais(qint64 centavos)
{
    // The minus sign goes before "R$", and valor receives the absolute value: -150 gives "-R$
    // 1,50".
    return (centavos < 0 ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) +
           valor(centavos < 0 ? -centavos : centavos);
}

QString valorInvalido(const QString& typed)
{
    return QStringLiteral("'%1' não é um valor em reais válido. Escreva, por exemplo, 1.234,50.").arg(typed);
}

} // namespace fechamento
