#include "app/Startup.h"
#include "cli/Verbs.h"
#include "draw/RecuperaSorteio.h"

#include <QDir>
#include <QLockFile>
#include <memory>

namespace cli
{

bool prepareFolder(Context& ctx)
{
    // The program holds this lock while it runs on the folder; preparing would empty the
    // files of its draw under it. Held by the tool until it ends.
    static std::unique_ptr<QLockFile> lock;
    if (!lock) {
        auto own = std::make_unique<QLockFile>(QDir(ctx.folder).filePath(app::Startup::LockFileName));
        own->setStaleLockTime(0);
        if (!own->tryLock(0) && own->error() == QLockFile::LockFailedError) {
            ctx.err << "O programa está aberto nesta pasta. Feche-o antes de usar este comando.\n";
            return false;
        }
        lock = std::move(own);
    }
    const app::StartupResult r = app::Startup(ctx.folder, ctx.session.cards(), ctx.session.settings()).run();
    for (const app::Message& m : r.messages)
        ctx.err << m.text << "\n";
    if (!r.ok) {
        ctx.err.flush();
        return false;
    }
    // A draw cut short by the last run is closed by its record before anything else reads its balls.
    const app::Outcome recuperado = draw::recuperaSorteioInterrompido(ctx.folder);
    for (const app::Message& m : recuperado.messages)
        ctx.err << m.text << "\n";
    ctx.err.flush();
    return recuperado.ok;
}

} // namespace cli
