#include "app/ui/TileRegistry.h"

#include <QPointer>
#include <map>
#include <vector>

namespace app
{

namespace
{
std::map<Tile, TileFactory>& factories()
{
    static std::map<Tile, TileFactory> f;
    return f;
}
} // namespace

void registerTileContent(Tile tile, TileFactory factory)
{
    factories()[tile] = std::move(factory);
}

QWidget* createTileContent(Tile tile, QWidget* parent)
{
    auto it = factories().find(tile);
    return (it == factories().end() || !it->second) ? nullptr : it->second(parent);
}

namespace
{
struct Hook {
    QPointer<QObject> owner;
    std::function<void()> fn;
};
std::vector<Hook>& hooks()
{
    static std::vector<Hook> h;
    return h;
}
} // namespace

void registerActivateHook(QObject* owner, std::function<void()> hook)
{
    hooks().push_back(Hook{owner, std::move(hook)});
}

void runActivateHooks()
{
    auto& h = hooks();
    h.erase(std::remove_if(h.begin(), h.end(), [](const Hook& x) { return x.owner.isNull(); }), h.end());
    const std::vector<Hook> now = h; // a hook may register another
    for (const Hook& x : now)
        if (x.owner) x.fn();
}

} // namespace app
