#include "app/Messages.h"

#include "app/Services.h"

namespace app {

QString invalidIntegerMessage(const QString& typed)
{
    return QStringLiteral("'%1' não é um valor inteiro válido.").arg(typed);
}

QString fileCreateErrorMessage(const QString& fileName, const QString& reason)
{
    QString text = QStringLiteral("Não foi possível criar o arquivo %1.").arg(fileName);
    if (!reason.isEmpty()) text += QLatin1Char(' ') + reason;
    return text;
}

bool parseInteger(const QString& text, int* value)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (ok && value) *value = v;
    return ok;
}

void showInvalidInteger(const QString& typed)
{
    dialogs().inform(invalidIntegerMessage(typed), errorCaption(), Icon::Error);
}

void showFileCreateError(const QString& fileName, const QString& reason)
{
    dialogs().inform(fileCreateErrorMessage(fileName, reason), errorCaption(), Icon::Error);
}

} // namespace app
