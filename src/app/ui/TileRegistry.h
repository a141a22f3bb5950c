#pragma once

#include <QWidget>
#include <functional>

// The contents of the main window's tiles come from the subsystems. Each subsystem's ui/
// offers a factory; src/app/ui/TileContents.cpp installs them all (one line each), and the main
// window asks for a tile's content when it builds the tile.
namespace app {

enum class Tile { Emissao, Valida, Sortear, Girar, Exportar, Informar };

using TileFactory = std::function<QWidget*(QWidget* parent)>;
void registerTileContent(Tile tile, TileFactory factory);
// The content for a tile, or nullptr when no subsystem offers one yet.
QWidget* createTileContent(Tile tile, QWidget* parent);
// Installs every subsystem's tile contents (TileContents.cpp).
void installTileContents();

} // namespace app
