#pragma once

#include <QString>
#include <QStringList>

namespace draw
{

// A ball as the operator types it in a manual draw: its number with or without its column's
// letter ("B7", "b 07", "7", "07"). 0 when the text is no ball of 1..75, or its letter is not the
// ball's column (B 1-15, I 16-30, N 31-45, G 46-60, O 61-75).
int pedraDigitada(const QString& texto);

// Why a typed text is no ball, for the operator: "53 é G" when its letter is another column's
// (letras: the column letters as set, B I N G O by default), "76 não é pedra" for a number
// outside 1..75; empty for a ball, or for a text that is no number at all.
QString motivoDigitada(const QString& texto, const QStringList& letras);

// Whether a typed character may be part of a ball typed so (a column letter or a digit).
bool caracterDePedra(QChar c);

} // namespace draw
