#pragma once

#include "shell/TileImage.h"

#include <QFrame>

class QLabel;
class QPushButton;

namespace shell
{

// A white menu tile: its picture and caption while closed; when open it fills the menu area
// and shows its content and its "Sai" button.
class TilePanel : public QFrame
{
    Q_OBJECT
public:
    TilePanel(app::Tile tile, QWidget* parent);
    app::Tile tile() const { return m_tile; }
    TileImage* picture() const { return m_picture; }
    QWidget* contentArea() const { return m_content; }
    QPushButton* saiButton() const { return m_sai; }
    bool isOpen() const { return m_open; }
    void setOpen(bool open);
    // The window's scale (1 at its starting size): the caption and the open tile's header follow it.
    void setEscala(double escala);

protected:
    void resizeEvent(QResizeEvent*) override;
    void paintEvent(QPaintEvent*) override;

private:
    void arrange();
    app::Tile m_tile;
    TileImage* m_picture;
    QLabel* m_caption;
    QWidget* m_content;
    QPushButton* m_sai = nullptr;
    bool m_open = false;
    double m_escala = 1;
    QFont m_fonteTitulo; // the caption's font at the starting size
};

} // namespace shell
