/*
 * A focusable tile picture drawn in code. It emits clicked on a left-button release inside it or
 * on Return, Enter or Space. Its object name, taken from the tile, is the key TMainForm's click
 * handler looks up.
 */
#include "shell/TileImage.h"

#include "shell/TilePictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace shell
{

using app::Tile;

namespace
{
// These names must match the keys of TMainForm's byPicture map. An out-of-range tile value gets an
// empty name.
const char* pictureName(Tile tile)
{
    switch (tile) {
    case Tile::Emissao:
        return "ImagemEmissao";
    case Tile::Valida:
        return "ImagemValida";
    case Tile::Sortear:
        return "ImagemSortear";
    case Tile::Girar:
        return "ImagemGirar";
    case Tile::Exportar:
        return "ImagemExportar";
    case Tile::Informar:
        return "ImagemInformar";
    }
    return "";
}
} // namespace

TileImage::TileImage(Tile tile, QWidget* parent) : QWidget(parent), m_tile(tile)
{
    setObjectName(QLatin1String(pictureName(tile)));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus); // ENTER or space opens the tile too
    setToolTip(tileCaption(tile));
}

void TileImage::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The 2-pixel inset keeps the drawing clear of the dashed focus frame drawn at 560.
    paintTilePicture(p, QRectF(rect()).adjusted(2, 2, -2, -2), m_tile);
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2, Qt::DashLine));
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void TileImage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit clicked();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void TileImage::mouseReleaseEvent(QMouseEvent* event)
{
    // A release outside the widget cancels the click, and other buttons are ignored.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

} // namespace shell
