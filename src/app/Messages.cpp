/*
 * Builds the standard Portuguese texts and error messages that windows and the command-line tool
 * share, pairing each text with the error caption and icon.
 */
#include "app/Messages.h"

#include "app/Services.h"
#include "store/Field.h"

namespace app
{

QString printableText(const QString& text)
{
    QString out = text;
    // Every character below 0x20 except tab becomes '?', so a line break or NUL in typed text
    // cannot break the message's layout; for example "1\n2" shows as "1?2".
    for (QChar& c : out)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t')) c = QLatin1Char('?');
    return out;
}

QString invalidIntegerMessage(const QString& typed)
{
    return QStringLiteral("'%1' não é um valor inteiro válido.").arg(printableText(typed));
}

QString fileCreateErrorMessage(const QString& fileName, const QString& reason)
{
    QString text = QStringLiteral("Não foi possível criar o arquivo %1.").arg(fileName);
    if (!reason.isEmpty()) text += QLatin1Char(' ') + reason;
    return text;
}

bool parseInteger(const QString& text, int* value)
{
    return store::parseDecimal(text, value);
}

Message invalidInteger(const QString& typed)
{
    return {invalidIntegerMessage(typed), errorCaption(), Icon::Error};
}

Message fileCreateError(const QString& fileName, const QString& reason)
{
    return {fileCreateErrorMessage(fileName, reason), errorCaption(), Icon::Error};
}

} // namespace app
