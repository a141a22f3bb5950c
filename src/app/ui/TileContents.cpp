#include "app/ui/TileRegistry.h"
#include "draw/Sorteio.h"
#include "draw/ui/PanelSorteio.h"

namespace app
{

// One line per subsystem that fills a tile: registerTileContent(Tile::X, factory).
void installTileContents()
{
    registerTileContent(Tile::Sortear,
                        [](QWidget* parent) { return new draw::ui::PanelSorteio(draw::sorteio(), parent); });
}

} // namespace app
