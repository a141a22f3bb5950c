#pragma once

namespace app
{

// What the main window tells the content of one of its tiles. A content widget that also
// derives from TileContent hears when its tile opens and closes; one that does not is only
// shown and hidden with its tile.
class TileContent
{
public:
    virtual ~TileContent() = default;

    // The tile has grown over the menu area. The validation tile's content hears it at every
    // click on its picture, before the tile grows (its reset). The draw screen, made once over
    // the main window the first time its picture is clicked, hears it at every click and shows
    // itself when the operator agrees; a draw screen that is no TileContent is simply shown.
    virtual void tileOpened() {}
    // "Sai": the tile is about to go back to its place in the menu.
    virtual void tileClosed() {}
};

} // namespace app
