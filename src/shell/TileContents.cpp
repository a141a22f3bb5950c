#include "shell/TileContents.h"
#include "app/ui/TileRegistry.h"
#include "draw/ui/PanelSorteio.h"
#include "emission/ui/EmissionPanel.h"
#include "extras/ui/PanelExportar.h"
#include "extras/ui/PanelGirar.h"
#include "session/Session.h"
#include "validation/ui/ValidaTile.h"

namespace shell
{

using namespace app;

// One line per subsystem that fills a tile: registerTileContent(Tile::X, factory).
void installTileContents(session::Session& session)
{
    emission::ui::installEmissionTile(session); // the emission panel, with the report preview window
    registerTileContent(Tile::Valida, [&session](TileHost& host, QWidget* parent) {
        return new validation::ValidaTile(session, parent, &host);
    });
    registerTileContent(Tile::Sortear, [&session](TileHost&, QWidget* parent) {
        return new draw::ui::PanelSorteio(session, parent);
    });
    registerTileContent(Tile::Girar, [&session](TileHost&, QWidget* parent) {
        return new extras::ui::PanelGirar(session, parent);
    });
    extras::ui::installExportTile(session);
}

} // namespace shell
