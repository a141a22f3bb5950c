/*
 * Reads the numbers of a card record by position and formats card numbers.
 */
#include "cards/CardRecord.h"

namespace cards
{

QByteArray numberText(const QByteArray& record, int k)
{
    if (k < 1 || k > NumbersPerCard) return QByteArray();
    // Number 3 is characters 5 and 6, so mid(4, 2); a short record gives fewer than two
    // characters, which numberValue turns into 0.
    return record.mid(2 * (k - 1), 2);
}

int numberValue(const QByteArray& record, int k)
{
    const QByteArray t = numberText(record, k);
    if (t.size() != 2 || t[0] < '0' || t[0] > '9' || t[1] < '0' || t[1] > '9') return 0;
    return (t[0] - '0') * 10 + (t[1] - '0');
}

int columnOfPosition(int k)
{
    if (k <= 5) return 0;
    if (k <= 10) return 1;
    if (k <= 14) return 2;
    if (k <= 19) return 3;
    return 4;
}

QString fiveDigits(int cardNumber)
{
    // 37 becomes 100037, and dropping its first digit leaves "00037".
    return QString::number(cardNumber + 100000).mid(1);
}

} // namespace cards
