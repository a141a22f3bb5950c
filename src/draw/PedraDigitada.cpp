/*
 * Reads a ball typed by the operator: an optional column letter from BINGO, then one or two
 * digits, checked against 1..75 and against the letter's column of 15 numbers; motivoDigitada
 * strips the text the same way to tell why it failed.
 */
#include "draw/PedraDigitada.h"

namespace draw
{

namespace
{
const QString kLetras = QStringLiteral("BINGO");
}

bool caracterDePedra(QChar c)
{
    return c.isDigit() || kLetras.contains(c.toUpper());
}

int pedraDigitada(const QString& texto)
{
    QString t = texto.trimmed().toUpper();
    int coluna = -1;
    if (!t.isEmpty() && kLetras.contains(t.front())) {
        coluna = int(kLetras.indexOf(t.front()));
        t = t.mid(1).trimmed();
    }
    // The size check rejects "100" or "007" before toInt; a letter with nothing after it also
    // gives 0.
    if (t.isEmpty() || t.size() > 2) return 0;
    for (QChar c : t)
        if (c < u'0' || c > u'9') return 0;
    const int n = t.toInt();
    if (n < 1 || n > 75) return 0;
    // "G53" gives column 3 and (53-1)/15 = 3, so 53; "B20" gives (20-1)/15 = 1, which is not 0, so
    // 0.
    if (coluna >= 0 && (n - 1) / 15 != coluna) return 0;
    return n;
}

QString motivoDigitada(const QString& texto, const QStringList& letras)
{
    if (pedraDigitada(texto)) return {};
    QString t = texto.trimmed().toUpper();
    if (!t.isEmpty() && kLetras.contains(t.front())) t = t.mid(1).trimmed();
    bool numero = !t.isEmpty() && t.size() <= 2;
    for (QChar c : t)
        numero = numero && c >= u'0' && c <= u'9';
    if (!numero) return {};
    const int n = t.toInt();
    if (n < 1 || n > 75) return QStringLiteral("%1 não é pedra").arg(t);
    const int coluna = (n - 1) / 15;
    // When letras is shorter than the column index, the default letter is used, so "B53" with an
    // empty list gives "53 é G".
    return QStringLiteral("%1 é %2").arg(n).arg(letras.value(coluna, kLetras.mid(coluna, 1)));
}

} // namespace draw
