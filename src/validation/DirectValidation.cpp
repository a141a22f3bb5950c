/*
 * Turns the operator's text in the direct-validation box into inserts into, or a removal from, the
 * validated set held by TableVali, checking each card against the card table. The operator's
 * messages are built and returned, not shown. SaiEnter parses the box text, runs its changes
 * inside a store::Transaction on table.file() and commits before it returns. zeraValidadas empties
 * the set after its question. Questions go through the Asker, so the caller decides how they are
 * shown.
 */
#include "validation/DirectValidation.h"

#include "cards/CardTable.h"
#include "store/Field.h"
#include "validation/TableVali.h"

namespace validation
{

namespace
{

// Any text that parseDecimal rejects, including an empty one, counts as 0, which SaiEnter reads as
// "no start number".
int toIntOrZero(const QString& text)
{
    int v = 0;
    return store::parseDecimal(text, &v) ? v : 0;
}

} // namespace

QString cartelaNaoEncontradaCaption()
{
    return QStringLiteral("Cartela não encontrada");
}

QString cartelaNaoEncontradaText()
{
    return QStringLiteral(
               "Para validar cartelas acima de 8.690 instale o arquivo de complemento de cartelas de ") +
           QStringLiteral(
               "quem lhe forneceu o programa, copiando o arquivo compl91nb.cds para a pasta do programa.");
}

app::Message cartelaNaoEncontrada()
{
    return {cartelaNaoEncontradaText(), cartelaNaoEncontradaCaption(), app::Icon::Information};
}

app::Message writeFailure(const QString& reason)
{
    QString text = QStringLiteral("Não foi possível gravar o arquivo Validadas.cds.");
    if (!reason.isEmpty()) text += QLatin1Char(' ') + reason;
    return {text, QStringLiteral("Erro"), app::Icon::Error};
}

EntryOutcome SaiEnter(TableVali& table, const cards::CardTable& cards, const QString& boxText,
                      const Asker& ask)
{
    EntryOutcome out;
    out.boxText = boxText;
    // An empty box gives Kind::Ignored with nothing changed and the text kept.
    if (boxText.isEmpty()) return out;

    // A sheet footer barcode: the first and the last card of the sheet, five digits each.
    const QString t = boxText.trimmed();
    // Ten characters with no hyphen in the first nine are split into two five-character halves:
    // "0001300024" becomes "00013-00024", which then runs as a range from its first half to its
    // second.
    if (t.size() == 10 && !t.left(9).contains(QLatin1Char('-')))
        out.boxText = t.left(5) + QLatin1Char('-') + t.mid(5, 5);

    const QString& text = out.boxText;
    int p = 20; // 1-based position of the first hyphen among characters 1 to 19
    const int hyphen = text.left(19).indexOf(QLatin1Char('-'));
    if (hyphen >= 0) p = hyphen + 1;
    // The start is the text before the hyphen and the end is the text after it, up to character
    // 25. For "30-47" the hyphen is at index 2, so p is 3, s reads "30" and e reads "47". With no
    // hyphen p stays 20, so s reads the first 19 characters and e reads characters 21 to 25,
    // usually none, which gives 0.
    const int s = toIntOrZero(text.left(p - 1));
    int e = toIntOrZero(text.mid(p, 25 - p));
    if (s == 0) return out;
    // An end below the start, or no end at all, makes a single card: "125" gives s = e = 125.
    if (e < s) e = s;
    const bool single = s == e;

    enum class Stop { None, TooHigh, NotFound, WriteFailed } stop = Stop::None;
    QString failure;
    int last = 0;

    if (single) {
        // A single card already validated: the exclusion question, outside any transaction.
        if (s <= cards::MaxCardNumber && table.contains(s)) {
            // Declining still ends the entry as Completed with the box emptied and nothing
            // inserted. A lone card that is not yet in the set, or is above MaxCardNumber, falls
            // through to the insert loop below instead.
            if (ask(Question::ExcluiCartela, {QStringLiteral("Cartela já validada. Exclui da validação?"),
                                              QStringLiteral("Exclusão de cartela"), app::Icon::Question})) {
                store::Transaction tr(table.file());
                if (!tr.ok() || !table.remove(s) || !tr.commit()) {
                    failure = table.lastError();
                    stop = Stop::WriteFailed;
                }
            }
            if (stop == Stop::None) {
                out.kind = EntryOutcome::Kind::Completed;
                out.ultima = 0;
                out.count = table.count();
                out.boxText.clear();
                return out;
            }
        }
    }

    if (stop == Stop::None) {
        store::Transaction tr(table.file());
        if (!tr.ok()) {
            failure = table.lastError();
            stop = Stop::WriteFailed;
        }
        // n is 64-bit, so ++n cannot overflow when e is the largest int. The first card above
        // MaxCardNumber, or the first card missing from the card table, stops the run at that
        // card.
        for (qint64 n = s; stop == Stop::None && n <= e; ++n) {
            if (n > cards::MaxCardNumber) {
                stop = Stop::TooHigh;
                break;
            }
            const int card = int(n);
            if (table.contains(card)) continue; // inside a range: skipped without a word
            if (!cards.exists(card)) {
                stop = Stop::NotFound;
                break;
            }
            // Cards inserted here carry no lot and no launch number (both nullopt), so the lot
            // window later reports them as "Indefinido".
            if (!table.insert(card, std::nullopt, std::nullopt, cards.record(card))) {
                failure = table.lastError();
                stop = Stop::WriteFailed;
                break;
            }
            last = card;
            ++out.inserted;
        }
        // What was inserted before a stop stays validated: commit it in every case but a failed write.
        if (stop != Stop::WriteFailed && tr.ok() && !tr.commit()) {
            failure = table.lastError();
            stop = Stop::WriteFailed;
        }
        // After a failed write the transaction was not committed, so nothing is reported as
        // inserted.
        if (stop == Stop::WriteFailed) out.inserted = 0;
    }

    // Only Completed refreshes ultima and count and empties the box. A stopped entry keeps the box
    // text for correction, and ultima stays 0 even when cards before the stop were committed.
    switch (stop) {
    case Stop::None:
        out.kind = EntryOutcome::Kind::Completed;
        out.ultima = last;
        out.count = table.count();
        out.boxText.clear();
        break;
    case Stop::TooHigh:
        out.kind = EntryOutcome::Kind::Stopped;
        break;
    case Stop::NotFound:
        out.kind = EntryOutcome::Kind::Stopped;
        out.notFound = true;
        out.messages.push_back(cartelaNaoEncontrada());
        break;
    case Stop::WriteFailed:
        out.kind = EntryOutcome::Kind::Stopped;
        out.writeFailed = true;
        out.ok = false;
        out.messages.push_back(writeFailure(failure));
        break;
    }
    return out;
}

app::Outcome zeraValidadas(TableVali& table, const Asker& ask)
{
    app::Outcome out;
    // Declining gives ok = false with no message, while a failed write gives ok = false plus the
    // writeFailure text.
    if (!ask(Question::ZeraValidadas,
             {QStringLiteral("Quer mesmo cancelar todas as validacões existentes e iniciar o processo?"),
              QStringLiteral("Inicia validação"), app::Icon::Question})) {
        out.ok = false;
        return out;
    }
    store::Transaction tr(table.file());
    if (!tr.ok() || !table.clear() || !tr.commit()) {
        out.ok = false;
        out.messages.push_back(writeFailure(table.lastError()));
    }
    return out;
}

} // namespace validation
