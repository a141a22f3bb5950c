/*
 * Implements the lote verb by driving LotValidation as the lot window would: it activates it,
 * leaves the lot box with L, then enters each further argument as a card, in order. When L opens
 * no lot, a non-negative shown count counts as success and anything else as an invalid lot. Each
 * accepted card is printed as Numero;lot;Lan, and the count of the whole validated set ends the
 * output. Rejections other than ignored entries set status 1.
 */
#include "cards/CardTable.h"
#include "cli/CliDialogs.h"
#include "cli/ValidationCli.h"
#include "validation/LotValidation.h"

namespace
{

using namespace cli;

// Opens lot L and types each card in turn, as in the lot window.
int lote(Context& ctx)
{
    const QStringList pos = positional(ctx.args);
    if (pos.isEmpty()) {
        ctx.err << "Uso: lote L CARTELA...\n";
        return 2;
    }
    auto table = openValidadas(ctx);
    if (!table) return 1;
    CliDialogs say(ctx.err, hasFlag(ctx.args, QStringLiteral("--sim")));
    validation::LotValidation lot(*table, ctx.session.cards(), ctx.folder, say.asker<validation::Question>());
    lot.activate();
    lot.leaveLotBox(pos.at(0));
    say.print(lot.outcome());
    if (!lot.lotOpen()) {
        // The lot box can close without opening a lot and still leave a count to show; that case
        // ends with status 0.
        if (lot.shownCount() >= 0) {
            ctx.out << "Cartelas validadas: " << lot.shownCount() << "\n";
            return 0;
        }
        ctx.err << "Lote inválido: " << pos.at(0) << "\n";
        return 1;
    }
    // Read once while the lot is open; the reopening after a full lot uses it.
    const int lotNumber = *lot.currentLot();
    int status = 0;
    for (int i = 1; i < pos.size(); ++i) {
        // Once the card box is disabled, the remaining cards are left unvalidated and the status
        // becomes 1.
        if (!lot.cardBoxEnabled()) {
            ctx.err << "Lote " << lotNumber << " completo: as cartelas seguintes não foram validadas.\n";
            status = 1;
            break;
        }
        using R = validation::LotValidation::CardResult;
        const R r = lot.enterCard(pos.at(i));
        say.print(lot.outcome());
        if (r == R::Accepted || r == R::LotFull) {
            const auto rec = table->find(lot.lastAccepted());
            // A record without Lan prints 0 in that column.
            ctx.out << lot.lastAccepted() << ';' << lotNumber << ';' << (rec && rec->lan ? *rec->lan : 0)
                    << "\n";
        } else if (r != R::Ignored) {
            status = 1;
        }
        if (r == R::LotFull) {
            // The window closes a full lot; later cards need it reopened (and it stays full).
            lot.leaveLotBox(QString::number(lotNumber));
            say.print(lot.outcome());
        }
    }
    // The count is of the whole validated set, not only of this lot.
    ctx.out << "Cartelas validadas: " << table->count() << "\n";
    return status;
}

const Verb v("lote", "lote L CARTELA...         abre o lote L e valida as cartelas na ordem dada", lote);

} // namespace
