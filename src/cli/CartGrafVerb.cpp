/*
 * Registers the "cartgraf" verb. It passes the start, quantity and per-record options as raw text
 * to extras::geraCartGraf together with the card table and folder, then maps the outcome kind to
 * an output line and an exit status. The numbers are checked by geraCartGraf; the verb itself
 * rejects only stray positional arguments.
 */
#include "cards/CardTable.h"
#include "cli/Verbs.h"
#include "extras/CartGraf.h"

namespace
{

const char* const Usage = "cartgraf --inicial S --quantidade Q [--por-registro P]";

// Writes CARTGRAF.CSV in the program folder as "Gera" of the export tile does.
int cartgraf(cli::Context& ctx)
{
    // What remains after the three options and their values must be empty; any leftover word is a
    // usage error.
    if (!cli::positional(ctx.args, {QStringLiteral("--inicial"), QStringLiteral("--quantidade"),
                                    QStringLiteral("--por-registro")})
             .isEmpty()) {
        ctx.err << "Uso: " << Usage << "\n";
        return 2;
    }
    if (!cli::prepareFolder(ctx)) return 1;
    const extras::CartGrafRequest request{
        cli::optionValue(ctx.args, QStringLiteral("--inicial")),
        cli::optionValue(ctx.args, QStringLiteral("--quantidade")),
        cli::optionValue(ctx.args, QStringLiteral("--por-registro"), QStringLiteral("1"))};
    const extras::CartGrafOutcome o = extras::geraCartGraf(ctx.session.cards(), ctx.folder, request);
    switch (o.kind) {
    case extras::CartGrafOutcome::Kind::Written:
        // The count is inclusive: first 5 and last 14 print "10 cartelas".
        ctx.out << extras::CartGrafCsv << ": " << (o.last - o.first + 1) << " cartelas\n";
        return 0;
    case extras::CartGrafOutcome::Kind::Nothing:
        ctx.err << "Cartela inicial ou quantidade vazia ou zero: nada foi gravado.\n";
        return 1;
    case extras::CartGrafOutcome::Kind::Refused:
    case extras::CartGrafOutcome::Kind::Failed:
        for (const app::Message& m : o.messages)
            ctx.err << m.caption << ": " << m.text << "\n";
        return 1;
    }
    // Reached only for a kind outside the four cases; it counts as a failure.
    return 1;
}

cli::Verb v("cartgraf",
            "cartgraf --inicial S --quantidade Q [--por-registro P]  grava CARTGRAF.CSV para a gráfica",
            cartgraf);

} // namespace
