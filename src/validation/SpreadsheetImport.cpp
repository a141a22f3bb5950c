/*
 * Validates the cards marked in a spreadsheet, with every insert in one store transaction. Each
 * row that readFirstSheet hands over is checked in the callback, and the marked cards the card
 * table holds are inserted. The outcome collects the inserted numbers and the unknown ones. After
 * reading, a write failure is reported first, then an invalid integer, then an unreadable file;
 * otherwise a summary is built. The commit comes before the invalid-integer and unreadable checks,
 * so rows inserted before those errors stay validated.
 */
#include "validation/SpreadsheetImport.h"

#include "app/Messages.h"
#include "cards/CardRecord.h"
#include "cards/CardTable.h"
#include "validation/DirectValidation.h"
#include "validation/SheetReader.h"
#include "validation/TableVali.h"

#include <QFileInfo>

namespace validation
{

QString spreadsheetCaption()
{
    return QStringLiteral("Registro por planilha");
}

SpreadsheetOutcome importSpreadsheet(TableVali& table, const cards::CardTable& cards, const QString& path,
                                     const std::function<void(int)>& onValidated,
                                     const std::function<void(qint64)>& onRow)
{
    SpreadsheetOutcome out;
    // If the transaction cannot start, the file is never read and the only message is the write
    // failure.
    store::Transaction tr(table.file());
    if (!tr.ok()) {
        out.kind = SpreadsheetOutcome::Kind::WriteFailed;
        out.ok = false;
        out.messages.push_back(writeFailure(table.lastError()));
        return out;
    }
    // Readers may leave out rows without cells, so a gap such as rows 1, 2, 5 (5 is not the
    // expected 3) ends the run just as an empty column B does.
    qint64 expected = 1;
    bool writeFailed = false;
    const SheetResult read = readFirstSheet(path, [&](qint64 row, const QString& a, const QString& b) {
        if (row != expected) return false; // the rows between were empty: column B ends the run
        ++expected;
        // Progress is reported only on multiples of 1024, so rows 1024, 2048 and so on.
        if (onRow && row % 1024 == 0) onRow(row);
        const QString mark = b.trimmed();
        if (mark.isEmpty()) return false;
        // Any other non-blank mark, such as "N", skips the row but keeps reading.
        if (mark.at(0).toUpper() != QLatin1Char('S')) return true;
        // Only the first five characters count, then blanks are removed: " 123 " gives "123" and
        // "123456" gives "12345".
        const QString typed = a.left(5).trimmed();
        int n = 0;
        // A non-integer stops reading; the kind and text are kept and reported only after the
        // commit.
        if (!app::parseInteger(typed, &n)) {
            out.kind = SpreadsheetOutcome::Kind::InvalidInteger;
            out.error = typed;
            return false;
        }
        if (n <= 0 || n > cards::MaxCardNumber || table.contains(n)) return true;
        if (!cards.exists(n)) {
            out.notFound.push_back(n);
            return true;
        }
        // A failed insert stops reading, and the flag makes the code below skip the commit.
        if (!table.insert(n, SpreadsheetLot, 0)) {
            writeFailed = true;
            return false;
        }
        out.validated.push_back(n);
        if (onValidated) onValidated(n);
        return true;
    });
    // On a write failure the validated list is emptied, so the outcome reports no inserted cards.
    if (writeFailed || !tr.commit()) {
        out.kind = SpreadsheetOutcome::Kind::WriteFailed;
        out.validated.clear();
        out.ok = false;
        out.messages.push_back(writeFailure(table.lastError()));
        return out;
    }
    if (out.kind == SpreadsheetOutcome::Kind::InvalidInteger) {
        out.ok = false;
        out.messages.push_back(app::invalidInteger(out.error));
        return out;
    }
    if (!read.ok) {
        out.kind = SpreadsheetOutcome::Kind::Unreadable;
        out.error = read.error;
        QString text = QStringLiteral("Não foi possível ler a planilha %1: %2.")
                           .arg(QFileInfo(path).fileName(), read.error);
        // Rows inserted before the read error were committed above, so the message gives their
        // count.
        if (!out.validated.empty())
            text += QStringLiteral(" %1 validações das linhas anteriores foram mantidas.")
                        .arg(out.validated.size());
        out.fail(text, spreadsheetCaption(), app::Icon::Information);
        return out;
    }
    QString summary = QString::number(out.validated.size()) + QStringLiteral(" validações realizadas.");
    if (!out.notFound.empty()) {
        // With 45 unknown cards, 30 numbers are listed, followed by " e mais 15".
        constexpr std::size_t Shown = 30; // a sheet of thousands of rows may name thousands
        QStringList numbers;
        for (std::size_t i = 0; i < out.notFound.size() && i < Shown; ++i)
            numbers << QString::number(out.notFound[i]);
        QString list = numbers.join(QStringLiteral(", "));
        if (out.notFound.size() > Shown)
            list += QStringLiteral(" e mais %1").arg(out.notFound.size() - Shown);
        summary += QStringLiteral("\n%1 cartelas da planilha não existem e não foram validadas: %2.")
                       .arg(out.notFound.size())
                       .arg(list);
        // The note about higher card numbers is added only when the card table has no complement
        // file.
        if (cards.complementFile().isEmpty())
            summary += QStringLiteral(" Cartelas acima de 8999 existem somente com o arquivo de cartelas "
                                      "complementares (compl91nb.cds) na pasta do programa.");
    }
    out.tell(summary, QStringLiteral("Validação concluída"), app::Icon::Information);
    return out;
}

} // namespace validation
