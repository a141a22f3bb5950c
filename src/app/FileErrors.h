#pragma once

#include <QString>

// Why a file could not be written or read, told in the operator's language. Every message about
// a file names it and gives one of these reasons; for a failure without a reason of its own the
// system's text follows in parentheses.
namespace app
{

// What was being done with the file when the system refused it: a missing name means a missing
// folder when writing, a missing file when reading.
enum class FileAccess { Write, Read };

// The reason for a system error number (errno) met on a file. systemText is the system's own
// text of the failure, kept in parentheses when the number has no reason of its own.
QString fileErrorReason(int systemError, const QString& systemText = QString(),
                        FileAccess access = FileAccess::Write);

// The reason for a failure of the database engine (SQLite's result code, the extended one or its
// primary part) on a working file; engineText is the engine's own text.
QString databaseErrorReason(int resultCode, const QString& engineText = QString());

// The reasons every file message shares.
QString diskFullReason();        // "O disco está cheio."
QString folderHoldsNameReason(); // "Já existe uma pasta com esse nome."
QString missingFolderReason();   // "A pasta não existe."
QString notWritableReason();     // "O arquivo ou a pasta não aceita gravação."
QString diskErrorReason();       // "Erro de leitura ou gravação no disco."

} // namespace app
