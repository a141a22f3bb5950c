#pragma once

#include "app/ui/TileRegistry.h"

#include <QWidget>

namespace shell
{

// The picture of a menu tile: drawn in code, clicked to open the tile.
class TileImage : public QWidget
{
    Q_OBJECT
public:
    TileImage(app::Tile tile, QWidget* parent);
    app::Tile tile() const { return m_tile; }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    app::Tile m_tile;
};

} // namespace shell
