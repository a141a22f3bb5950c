/*
 * Registers two read-only card verbs. "cartela" prints the record of one card, and "cartelas"
 * lists every existing card in a range, each line led by its number in five digits. Both check
 * their arguments before preparing the folder, so a wrong argument count exits 2 without touching
 * any file.
 */
#include "cards/CardTable.h"
#include "cli/Verbs.h"

#include "app/Messages.h"

namespace
{

using namespace cli;

int cartela(Context& ctx)
{
    const QStringList pos = positional(ctx.args);
    int n = 0;
    if (pos.size() != 1) {
        ctx.err << "Uso: cartela N\n";
        return 2;
    }
    // A number that does not parse exits 1, not 2 as a wrong argument count does.
    if (!app::parseInteger(pos.at(0), &n)) {
        ctx.err << app::invalidIntegerMessage(pos.at(0)) << "\n";
        return 1;
    }
    if (!prepareFolder(ctx)) return 1;
    if (!ctx.session.cards().exists(n)) {
        ctx.err << "Cartela não encontrada\n";
        return 1;
    }
    ctx.out << ctx.session.cards().record(n) << "\n";
    return 0;
}

int cartelas(Context& ctx)
{
    const QStringList pos = positional(ctx.args);
    int a = 0, b = 0;
    if (pos.size() != 2) {
        ctx.err << "Uso: cartelas A B\n";
        return 2;
    }
    for (int i = 0; i < 2; ++i)
        if (!app::parseInteger(pos.at(i), i == 0 ? &a : &b)) {
            ctx.err << app::invalidIntegerMessage(pos.at(i)) << "\n";
            return 1;
        }
    if (!prepareFolder(ctx)) return 1;
    const cards::CardTable& t = ctx.session.cards();
    // The range is clipped to 1..MaxCardNumber. With "cartelas 0 0" the loop runs from 1 to 0 and
    // does nothing, and likewise when A is greater than B; either way the verb still returns 0.
    for (int n = std::max(a, 1); n <= std::min(b, cards::MaxCardNumber); ++n)
        if (t.exists(n)) ctx.out << cards::fiveDigits(n) << ' ' << t.record(n) << '\n';
    return 0;
}

const Verb v1("cartela", "cartela N                 o registro (48 dígitos) da cartela N", cartela);
const Verb v2("cartelas", "cartelas A B              as cartelas existentes de A a B", cartelas);

} // namespace
