/*
 * Implements the validadas verb: it prepares the folder, opens the validated set and prints each
 * record as Numero;Lote;Lan, leaving a field empty where the record has no lot or Lan. The status
 * is 1 when the walk over the set fails.
 */
#include "cli/ValidationCli.h"

namespace
{

using namespace cli;

// The validated set in card order: Numero;Lote;Lan.
int validadas(Context& ctx)
{
    auto table = openValidadas(ctx);
    if (!table) return 1;
    const bool ok = table->forEach([&](const validation::ValiRecord& r) {
        ctx.out << r.numero << ';';
        if (r.lote) ctx.out << *r.lote;
        ctx.out << ';';
        if (r.lan) ctx.out << *r.lan;
        ctx.out << '\n';
        return true;
    });
    return ok ? 0 : 1;
}

const Verb v("validadas", "validadas                 as cartelas validadas: Numero;Lote;Lan", validadas);

} // namespace
