#pragma once

#include <QWidget>
#include <functional>

// The contents of the main window's tiles come from the subsystems. Each subsystem's ui/
// offers a factory; the shell installs them all (src/shell/TileContents.cpp, one line each),
// and the main window asks for a tile's content when it builds the tile. A content talks to the
// main window through the TileHost it is given (app/ui/TileHost.h) and hears its tile open and
// close by deriving from TileContent (app/ui/TileContent.h); it never looks the main window's
// widgets up.
namespace app
{

class TileHost;

enum class Tile { Emissao, Valida, Sortear, Girar, Exportar, Informar };

// The draw screen (Tile::Sortear) is made once, the first time its picture is clicked, with the
// main window as its parent; the other contents are made with their tile's content area as
// their parent.
using TileFactory = std::function<QWidget*(TileHost& host, QWidget* parent)>;
void registerTileContent(Tile tile, TileFactory factory);
// The content for a tile, or nullptr when no subsystem offers one yet.
QWidget* createTileContent(Tile tile, TileHost& host, QWidget* parent);

} // namespace app
