#pragma once

#include "app/ui/TileRegistry.h"

#include <QRectF>
#include <QString>

class QPainter;

// The pictures the main window carries: drawn in code, so they scale to any size and need no
// file beside the program.
namespace shell
{

// The picture of a menu tile, filling rect.
void paintTilePicture(QPainter& p, const QRectF& rect, app::Tile tile);
// The caption written under a tile's picture.
QString tileCaption(app::Tile tile);
// The picture of the opening window, filling rect.
void paintSplashPicture(QPainter& p, const QRectF& rect);

} // namespace shell
