#pragma once

#include <QByteArray>
#include <QString>

namespace cards
{

// A card record: 48 decimal digits, 24 numbers of two digits, column by column
// (B rows 1-5, I rows 1-5, N rows 1,2,4,5, G rows 1-5, O rows 1-5).
// Number k (1..24) is characters 2k-1 and 2k.
inline constexpr int RecordLength = 48;
inline constexpr int NumbersPerCard = 24;
inline constexpr int MaxCardNumber = 99999;

// The two-character text of number k of a record ("" past its end).
QByteArray numberText(const QByteArray& record, int k);
// Number k as an integer (0 when it is not two digits).
int numberValue(const QByteArray& record, int k);
// The range of column c (0 = B ... 4 = O): first and last ball.
inline int columnFirst(int c)
{
    return c * 15 + 1;
}
inline int columnLast(int c)
{
    return c * 15 + 15;
}
// The column (0..4) of position k (1..24).
int columnOfPosition(int k);
// A card number as five digits with leading zeros ("00037").
QString fiveDigits(int cardNumber);

} // namespace cards
