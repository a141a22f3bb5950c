#include "app/ui/TileRegistry.h"

namespace app {

// One line per subsystem that fills a tile: registerTileContent(Tile::X, factory).
void installTileContents() {}

} // namespace app
