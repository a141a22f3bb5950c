#include "cards/CardTable.h"
#include "cli/Verbs.h"

namespace cli {

bool prepareFolder(Context& ctx)
{
    // Until the full start-up preparation exists, the card table alone.
    cards::cardTable().fill(ctx.folder);
    return true;
}

} // namespace cli
