/*
 * Turns errno values and SQLite result codes into Portuguese reasons for the operator. Shared
 * reasons come from small functions, so file and database failures read alike. Codes without a
 * sentence of their own fall back to a generic refusal, with the system's or engine's text in
 * parentheses. The access direction chooses between folder and file wording for missing names and
 * refused permissions.
 */
#include "app/FileErrors.h"

#include <cerrno>
#include <sqlite3.h>

namespace app
{

QString diskFullReason()
{
    return QStringLiteral("O disco está cheio.");
}

QString folderHoldsNameReason()
{
    return QStringLiteral("Já existe uma pasta com esse nome.");
}

QString missingFolderReason()
{
    return QStringLiteral("A pasta não existe.");
}

QString notWritableReason()
{
    return QStringLiteral("O arquivo ou a pasta não aceita gravação.");
}

QString diskErrorReason()
{
    return QStringLiteral("Erro de leitura ou gravação no disco.");
}

namespace
{

// A failure with no reason of its own: a Portuguese sentence, the system's text in parentheses.
QString withSystemText(const QString& reason, const QString& systemText)
{
    // With no system text the reason stands alone; otherwise its final full stop moves after the
    // parentheses, so "Falha ao gravar ou ler o arquivo." with "disk I/O error" becomes "Falha ao
    // gravar ou ler o arquivo (disk I/O error)."
    if (systemText.isEmpty()) return reason;
    QString text = reason;
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text + QStringLiteral(" (%1).").arg(systemText);
}

} // namespace

QString fileErrorReason(int systemError, const QString& systemText, FileAccess access)
{
    switch (systemError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return diskFullReason();
    case EFBIG:
        return QStringLiteral("O arquivo ficou grande demais para o disco.");
    case EISDIR:
        return folderHoldsNameReason();
    case ENOENT:
        // The same ENOENT points at the folder when writing and at the file when reading.
        return access == FileAccess::Write ? missingFolderReason() : QStringLiteral("O arquivo não existe.");
    case ENOTDIR:
        return missingFolderReason();
    case EACCES:
    case EPERM:
    case EROFS:
        return access == FileAccess::Write ? notWritableReason()
                                           : QStringLiteral("Sem permissão de acesso ao arquivo.");
    case EIO:
        return diskErrorReason();
    case EBUSY:
#ifdef ETXTBSY
    case ETXTBSY:
#endif
        return QStringLiteral("O arquivo está em uso por outro programa.");
    case ENAMETOOLONG:
        return QStringLiteral("O nome do arquivo é longo demais.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Há arquivos abertos demais.");
    case ENOMEM:
        return QStringLiteral("Sem memória.");
    default:
        return withSystemText(access == FileAccess::Write ? QStringLiteral("O sistema recusou a gravação.")
                                                          : QStringLiteral("O sistema recusou a leitura."),
                              systemText);
    }
}

QString databaseErrorReason(int resultCode, const QString& engineText)
{
    // Masking with 0xff reduces an extended result code to its primary code, so
    // SQLITE_IOERR_WRITE, for instance, lands in the SQLITE_IOERR case.
    switch (resultCode & 0xff) {
    case SQLITE_FULL:
        return diskFullReason();
    case SQLITE_IOERR:
        return diskErrorReason();
    case SQLITE_READONLY:
        return notWritableReason();
    case SQLITE_CANTOPEN:
        return QStringLiteral("O arquivo não pôde ser aberto.");
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return QStringLiteral("Sem permissão de acesso ao arquivo.");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("O arquivo está em uso por outro programa.");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("O arquivo está danificado.");
    case SQLITE_NOMEM:
        return QStringLiteral("Sem memória.");
    default:
        return withSystemText(QStringLiteral("Falha ao gravar ou ler o arquivo."), engineText);
    }
}

} // namespace app
