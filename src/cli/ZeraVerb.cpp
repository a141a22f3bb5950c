#include "cli/CliDialogs.h"
#include "cli/ValidationCli.h"
#include "validation/DirectValidation.h"

namespace
{

using namespace cli;

// "Zera as cartelas validadas": only with --sim is the question answered Yes.
int zera(Context& ctx)
{
    auto table = openValidadas(ctx);
    if (!table) return 1;
    CliDialogs say(ctx.err, hasFlag(ctx.args, QStringLiteral("--sim")));
    const app::Outcome r = validation::zeraValidadas(*table, say.asker<validation::Question>());
    say.print(r);
    const bool done = r.ok;
    ctx.out << "Cartelas validadas: " << table->count() << "\n";
    return done ? 0 : 1;
}

const Verb v("zera", "zera --sim                remove todas as validações", zera);

} // namespace
