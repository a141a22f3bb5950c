#pragma once

#include "validation/TableVali.h"

#include <QString>
#include <vector>

namespace cards
{
class CardTable;
}

namespace app
{
struct Outcome;
}

namespace validation
{

enum class ListOrder { Numero, LoteLan };

inline constexpr const char* ValidadasCsv = "VALIDADAS.CSV";

// The caption of the printed list for an order.
QString listOrderCaption(ListOrder order);

enum class ExportOutcome {
    Written,          // the file, and the numbers in the set
    NotCreated,       // the file could not be written whole: the older file is as it was (told)
    NumbersNotStored, // the file is written, but the numbers could not be stored in the set (told)
};

// Writes "VALIDADAS.CSV" in the folder: the header, then one line per validated card in the
// order, every field followed by ";", lines ended by CR LF; the card's numbers come from the card
// table (cards imported without numbers get them), and are written back into the set. The file
// is written under a temporary name and put in place only when whole.
// rows receives the records as listed (numbers filled) for the printed list, whenever the file
// was written. told receives the file that could not be written, or the numbers that could not
// be stored, with the reason.
ExportOutcome exportValidadas(TableVali& table, const cards::CardTable& cards, const QString& folder,
                              ListOrder order, std::vector<ValiRecord>* rows = nullptr,
                              app::Outcome* told = nullptr);

} // namespace validation
