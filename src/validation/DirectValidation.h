#pragma once

#include "validation/Questions.h"

#include <QString>

namespace cards
{
class CardTable;
}

namespace validation
{

class TableVali;

// The refusal shown when a typed card is not in the card table (direct and lot validation).
QString cartelaNaoEncontradaCaption();
QString cartelaNaoEncontradaText();
app::Message cartelaNaoEncontrada();
// A failed write of the validated set (disk full, file taken away): told once, with the reason.
app::Message writeFailure(const QString& reason);

// What one ENTER in the direct-validation box did, and the messages it has for the operator.
struct EntryOutcome : app::Outcome {
    enum class Kind {
        Ignored,   // empty box or no start number: nothing happened, the text stays
        Completed, // the run passed its end: counters refreshed, box emptied
        Stopped    // a number above 99 999, a missing card or a write failure: counters unchanged
    };
    Kind kind = Kind::Ignored;
    QString boxText;  // the box's text afterwards
    int ultima = 0;   // last card inserted by this entry (0: none)
    int inserted = 0; // cards inserted by this entry
    qint64 count = 0; // records in the set afterwards
    bool notFound = false;
    bool writeFailed = false;
};

// ENTER in the direct-validation box with the box's text. A single card, a range "30-47" or a
// ten-digit sheet barcode "0001300024" (first and last card of the sheet). The exclusion
// question goes to ask. Everything the entry inserted or deleted is committed in one transaction
// before it returns (and so before any message is shown).
EntryOutcome SaiEnter(TableVali& table, const cards::CardTable& cards, const QString& boxText,
                      const Asker& ask);

// "Zera as cartelas validadas" after its question (ok when the set was emptied).
app::Outcome zeraValidadas(TableVali& table, const Asker& ask);

} // namespace validation
