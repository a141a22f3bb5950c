#pragma once

#include "app/ui/PictureBox.h"
#include "app/ui/TileRegistry.h"
#include "session/Session.h"
#include "shell/TilePanel.h"

#include <QPointer>
#include <QWidget>
#include <map>

namespace shell
{

class MainFormHost;
class PainelPremios;

// The main window: the menu area with its six tiles on the left, the presentation picture on
// the right.
class TMainForm : public QWidget
{
    Q_OBJECT
public:
    explicit TMainForm(session::Session& session, QWidget* parent = nullptr);

    // Prepares every working file (messages shown to the operator) and then fills the tiles
    // with their contents. False when a working file could not be prepared.
    bool FormCreate();
    // Each time the window becomes active: the column letters, the subsystems' hooks and the
    // pictures named in the settings record.
    void FormActivate();
    // The shared click handler of the tile pictures, by the clicked picture's name.
    void ImagemEmissaoClick(const QString& pictureName);
    // The "Sai" buttons: the open tile goes back where it was.
    void ButtonSaiEmissaoClick();
    // Opens the draw screen over the menu.
    void ImagemSortearClick();

    // Puts the tile back in its place when it is the open one (its content asked).
    void closeTile(app::Tile tile);
    // The prize captions beside the emission tile's content (its "Outros" models hide them).
    void showPrizeCaptions(bool shown);

    TilePanel* panel(app::Tile tile) const { return m_tiles.at(tile); }
    QWidget* menuArea() const { return m_menu; }
    app::PictureBox* presentation() const { return m_apresenta; }
    TilePanel* openTile() const { return m_last && m_last->isOpen() ? m_last.data() : nullptr; }
    QWidget* drawScreen() const { return m_drawScreen; }

    // The window's starting client size, 1333 x 686, made smaller (same proportions) where the
    // available area of the screen is smaller, room kept for the window's frame.
    static QSize tamanhoInicial(const QRect& areaDisponivel);
    // Full screen on and off (F11, and the draw screen's button).
    void alternaTelaCheia();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillTiles();
    // The menu area, its closed tiles and the presentation picture, in proportion to the window.
    void arrangeMenu();
    QRect scaled(const QRect& design) const;
    // The tiles' fonts and fixed sizes in the window's scale (never above the starting size's).
    void aplicaEscala();
    // Tells a content that its tile opened or is about to close, when it listens.
    static void tileOpened(QWidget* content);
    static void tileClosed(QWidget* content);

    session::Session& m_session;
    QWidget* m_menu;
    app::PictureBox* m_apresenta;
    std::map<app::Tile, TilePanel*> m_tiles;
    std::map<app::Tile, QPointer<QWidget>> m_contents;
    std::map<app::Tile, MainFormHost*> m_hosts;
    PainelPremios* m_premios = nullptr;
    // What the emission content last asked of the prize captions, kept for the panel made after it.
    bool m_prizeCaptionsShown = true;
    QPointer<TilePanel> m_last;
    QRect m_lastBounds;
    QPointer<QWidget> m_drawScreen;
    bool m_filled = false;
    double m_escala = 0;
};

} // namespace shell
