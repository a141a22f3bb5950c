#include "app/ui/TileRegistry.h"
#include "emission/ui/EmissionPanel.h"

namespace app {

// One line per subsystem that fills a tile: registerTileContent(Tile::X, factory).
void installTileContents()
{
    emission::ui::installEmissionTile(); // the emission panel, with the report preview window
}

} // namespace app
