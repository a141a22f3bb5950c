/*
 * Implements the valida verb: its one positional text goes to SaiEnter as ENTER in the
 * direct-validation box would, with questions answered through CliDialogs. It then prints the
 * set's count and the last card validated, which is 0 unless the entry completed.
 */
#include "cards/CardTable.h"
#include "cli/CliDialogs.h"
#include "cli/ValidationCli.h"
#include "validation/DirectValidation.h"

namespace
{

using namespace cli;

// As ENTER in the direct-validation box with TEXTO.
int valida(Context& ctx)
{
    const QStringList pos = positional(ctx.args);
    if (pos.size() != 1) {
        ctx.err << "Uso: valida TEXTO [--sim]\n";
        return 2;
    }
    auto table = openValidadas(ctx);
    if (!table) return 1;
    CliDialogs say(ctx.err, hasFlag(ctx.args, QStringLiteral("--sim")));
    const validation::EntryOutcome r =
        validation::SaiEnter(*table, ctx.session.cards(), pos.at(0), say.asker<validation::Question>());
    say.print(r);
    // An ignored entry had nothing to validate and gives status 1.
    if (r.kind == validation::EntryOutcome::Kind::Ignored) {
        ctx.err << "Nada a validar: " << pos.at(0) << "\n";
        return 1;
    }
    ctx.out << "Cartelas validadas: " << table->count() << "\n";
    ctx.out << "Última validada: " << (r.kind == validation::EntryOutcome::Kind::Completed ? r.ultima : 0)
            << "\n";
    // A card not found or a failed write gives status 1 even though the count is printed.
    return (r.notFound || r.writeFailed) ? 1 : 0;
}

const Verb v("valida",
             "valida TEXTO [--sim]      valida uma cartela, um intervalo (30-47) ou um código de barras",
             valida);

} // namespace
