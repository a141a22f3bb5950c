#pragma once

#include "app/Outcome.h"

#include <QString>

// The standard texts shared by every window and by the command-line tool.
namespace app
{

// A text from a file as a message shows it: control characters (a NUL, a line break) as "?".
QString printableText(const QString& text);
// "'TEXTO' não é um valor inteiro válido." (caption "Erro", error icon).
QString invalidIntegerMessage(const QString& typed);
inline QString errorCaption()
{
    return QStringLiteral("Erro");
}
// "Não foi possível criar o arquivo NOME." followed by the system's reason.
QString fileCreateErrorMessage(const QString& fileName, const QString& reason);
// Reads a decimal integer as the operator typed it (blanks around allowed); false when not one.
bool parseInteger(const QString& text, int* value);

// The two standard errors as messages (caption "Erro", error icon).
Message invalidInteger(const QString& typed);
Message fileCreateError(const QString& fileName, const QString& reason);

} // namespace app
