#pragma once

#include "app/Outcome.h"

#include <QString>
#include <functional>
#include <vector>

namespace cards
{
class CardTable;
}

namespace validation
{

class TableVali;

inline constexpr int SpreadsheetLot = 8888;

QString spreadsheetCaption(); // "Registro por planilha"

struct SpreadsheetOutcome : app::Outcome {
    enum class Kind { Done, InvalidInteger, Unreadable, WriteFailed };
    Kind kind = Kind::Done;
    std::vector<int> validated; // the cards inserted, in row order
    std::vector<int> notFound;  // marked cards the card table does not hold, in row order
    QString error;              // Unreadable: the reason; InvalidInteger: the text
};

// "Validar as cartelas da planilha": rows from 1 down; column B's first non-blank character "S"
// (any case) validates the card of column A (its first five characters, blanks removed), lot
// 8888, launch 0; an empty column B ends the run. Cards out of 1..99999 or validated already are
// skipped without a word; cards the card table does not hold are not validated, and the summary
// names them. Its messages: the summary, the invalid-integer error or why the file could not be
// read; what was inserted before an error stays validated (committed).
// onValidated(n) is called for each card as it is inserted; onRow(row) every so often.
SpreadsheetOutcome importSpreadsheet(TableVali& table, const cards::CardTable& cards, const QString& path,
                                     const std::function<void(int)>& onValidated = {},
                                     const std::function<void(qint64)>& onRow = {});

} // namespace validation
