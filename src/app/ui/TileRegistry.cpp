/*
 * Keeps one factory per tile in a map built on first use, so start-up registrations from any file
 * find it ready; registering a tile again replaces its factory.
 */
#include "app/ui/TileRegistry.h"

#include <map>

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

QWidget* createTileContent(Tile tile, TileHost& host, QWidget* parent)
{
    auto it = factories().find(tile);
    return (it == factories().end() || !it->second) ? nullptr : it->second(host, parent);
}

} // namespace app
