#include "app/ui/TileRegistry.h"
#include "draw/ui/PanelSorteio.h"
#include "emission/ui/EmissionPanel.h"
#include "extras/ui/PanelExportar.h"
#include "extras/ui/PanelGirar.h"
#include "session/Session.h"
#include "validation/ui/ValidaTile.h"

namespace app
{

// One line per subsystem that fills a tile: registerTileContent(Tile::X, factory).
void installTileContents(session::Session& session)
{
    emission::ui::installEmissionTile(); // the emission panel, with the report preview window
    registerTileContent(Tile::Valida,
                        [&session](QWidget* parent) { return new validation::ValidaTile(session, parent); });
    registerTileContent(Tile::Sortear,
                        [&session](QWidget* parent) { return new draw::ui::PanelSorteio(session, parent); });
    registerTileContent(Tile::Girar,
                        [&session](QWidget* parent) { return new extras::ui::PanelGirar(session, parent); });
    extras::ui::installExportTile(session);
}

} // namespace app
