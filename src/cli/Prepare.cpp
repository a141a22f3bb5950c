#include "app/Startup.h"
#include "cli/Verbs.h"

namespace cli {

bool prepareFolder(Context& ctx)
{
    const app::StartupResult r = app::Startup(ctx.folder).run();
    for (const app::StartupMessage& m : r.messages) ctx.err << m.text << "\n";
    ctx.err.flush();
    return r.ok;
}

} // namespace cli
