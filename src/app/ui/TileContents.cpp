#include "app/ui/TileRegistry.h"
#include "validation/ui/ValidaTile.h"

namespace app
{

// One line per subsystem that fills a tile: registerTileContent(Tile::X, factory).
void installTileContents()
{
    registerTileContent(Tile::Valida, [](QWidget* parent) { return new validation::ValidaTile(parent); });
}

} // namespace app
