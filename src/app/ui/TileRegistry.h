#pragma once

#include <QWidget>
#include <functional>

// The contents of the main window's tiles come from the subsystems. Each subsystem's ui/
// offers a factory; src/shell/TileContents.cpp installs them all (one line each), and the main
// window asks for a tile's content when it builds the tile.
namespace app
{

enum class Tile { Emissao, Valida, Sortear, Girar, Exportar, Informar };

// A content widget may offer the invokable methods (Q_INVOKABLE or slots) "tileOpened()" and
// "tileClosed()": the main window calls them when the tile has grown open and before it closes
// ("Sai"); the validation tile's content gets "tileOpened()" at every click on its picture, for
// its reset. The draw screen (Tile::Sortear) is created once, the first time its picture is
// clicked, over the menu at (4, 4); at every click it gets "tileOpened()" and shows itself (it
// asks first), or, without that method, is shown.
using TileFactory = std::function<QWidget*(QWidget* parent)>;
void registerTileContent(Tile tile, TileFactory factory);
// The content for a tile, or nullptr when no subsystem offers one yet.
QWidget* createTileContent(Tile tile, QWidget* parent);
// Installs every subsystem's tile contents (TileContents.cpp).
void installTileContents();

// Work to do each time the main window becomes the active window (after AplicaLetras), such as
// loading the centre picture. Dropped when the owner goes away.
void registerActivateHook(QObject* owner, std::function<void()> hook);
void runActivateHooks();

} // namespace app
