#pragma once

#include <QString>

namespace draw
{

// A ball as the operator types it in a manual draw: its number with or without its column's
// letter ("B7", "b 07", "7", "07"). 0 when the text is no ball of 1..75, or its letter is not the
// ball's column (B 1-15, I 16-30, N 31-45, G 46-60, O 61-75).
int pedraDigitada(const QString& texto);

// Whether a typed character may be part of a ball typed so (a column letter or a digit).
bool caracterDePedra(QChar c);

} // namespace draw
