#pragma once

#include "app/ui/TileRegistry.h"

#include <QWidget>

namespace app
{

// The picture of a menu tile: drawn in code, clicked to open the tile.
class TileImage : public QWidget
{
    Q_OBJECT
public:
    TileImage(Tile tile, QWidget* parent);
    Tile tile() const { return m_tile; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Tile m_tile;
};

} // namespace app
