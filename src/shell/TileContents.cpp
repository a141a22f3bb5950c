#include "shell/TileContents.h"
#include "app/ui/TileRegistry.h"
#include "draw/Sorteio.h"
#include "draw/ui/PanelSorteio.h"
#include "emission/ui/EmissionPanel.h"
#include "extras/ui/PanelExportar.h"
#include "extras/ui/PanelGirar.h"
#include "validation/ui/ValidaTile.h"

namespace shell
{

using namespace app;

// One line per subsystem that fills a tile: registerTileContent(Tile::X, factory).
void installTileContents()
{
    emission::ui::installEmissionTile(); // the emission panel, with the report preview window
    registerTileContent(Tile::Valida, [](TileHost& host, QWidget* parent) {
        return new validation::ValidaTile(parent, &host);
    });
    registerTileContent(Tile::Sortear, [](TileHost&, QWidget* parent) {
        return new draw::ui::PanelSorteio(draw::sorteio(), parent);
    });
    registerTileContent(Tile::Girar,
                        [](TileHost&, QWidget* parent) { return new extras::ui::PanelGirar(parent); });
    extras::ui::installExportTile();
}

} // namespace shell
