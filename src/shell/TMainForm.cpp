/*
 * Builds the main window from a 1333 x 686 design: a menu area holding six TilePanels placed from
 * the Places table, plus a presentation picture, all rescaled from design coordinates on every
 * resize. FormCreate runs the startup checks and the interrupted-draw recovery, then fills every
 * tile except Sortear with the content its registry factory makes, each tied to its own
 * MainFormHost. Clicking a tile picture grows that tile over the menu area and records it in
 * m_last, with its earlier bounds in m_lastBounds; Sai, Esc and closeTile use these to put it
 * back. Sortear instead opens a separate draw screen over the whole window. Activation refreshes
 * the contents through their hosts, and closing asks first, then saves the settings and the draw
 * tables.
 */
#include "shell/TMainForm.h"

#include "draw/RecuperaSorteio.h"

#include "app/ProgramFolder.h"
#include "app/Services.h"
#include "app/SettingsRecord.h"
#include "app/Startup.h"
#include "app/ui/Janelas.h"
#include "app/ui/MessageBoxes.h"
#include "app/ui/TileContent.h"
#include "shell/MainFormHost.h"
#include "shell/PainelInformar.h"
#include "shell/PainelPremios.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <algorithm>
#include <cmath>

namespace shell
{

using namespace app;

namespace
{

// The tiles in the menu area, three by two, as (tile, left, top).
struct Place {
    Tile tile;
    int left, top;
};
// Tile positions are in the menu area's design coordinates, not the window's. The rightmost tile
// ends at 631 + 290 = 921 inside the 941 width, and the bottom row ends at 337 + 305 = 642 inside
// the 659 height.
const Place Places[] = {{Tile::Emissao, 19, 14}, {Tile::Valida, 325, 14},    {Tile::Sortear, 631, 14},
                        {Tile::Girar, 19, 337},  {Tile::Exportar, 325, 337}, {Tile::Informar, 631, 337}};
constexpr int TileWidth = 290, TileHeight = 305;
// The window as designed; larger or smaller windows show everything in proportion.
constexpr int DesignWidth = 1333, DesignHeight = 686;
// Multiplied by the current scale wherever the prize panel is sized, so it shrinks with the
// window.
constexpr int PremiosWidth = 215; // the settings record's boxes beside the emission panel
// Both rectangles are in window design coordinates. The menu ends at 8 + 941 = 949, the picture
// starts at 957 and ends at 1325, both inside 1333.
const QRect MenuDesign(8, 14, 941, 659);
const QRect ApresentaDesign(957, 14, 368, 659);

// x rounded to the nearest integer.
int R(double x)
{
    // std::lround rounds halves away from zero, so R(60.5) is 61 and R(-1.4) is -1.
    return int(std::lround(x));
}

} // namespace

TMainForm::TMainForm(session::Session& session, QWidget* parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Versão 7.10f"));
    setMinimumSize(400, 240);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window starts at the design size at the origin.
    resize(screen ? tamanhoInicial(screen->availableGeometry()) : QSize(DesignWidth, DesignHeight));
    move(screen ? screen->availableGeometry().topLeft() : QPoint(0, 0));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xe9, 0xed, 0xf3));
    setPalette(pal);

    m_menu = new QWidget(this);
    m_menu->setObjectName(QStringLiteral("PanelMenu"));
    m_menu->setGeometry(MenuDesign);

    for (const Place& p : Places) {
        auto* tile = new TilePanel(p.tile, m_menu);
        // One host per tile, made before any content exists; fillTiles and ImagemSortearClick
        // later hand it to that tile's content factory.
        m_hosts[p.tile] = new MainFormHost(*this, p.tile);
        tile->setGeometry(p.left, p.top, TileWidth, TileHeight);
        m_tiles[p.tile] = tile;
        // The Sortear picture has its own path; every other picture is resolved by the object name
        // TileImage gave it.
        connect(tile->picture(), &TileImage::clicked, this, [this, tile] {
            if (tile->tile() == Tile::Sortear)
                ImagemSortearClick();
            else
                ImagemEmissaoClick(tile->picture()->objectName());
        });
        // Sortear's panel has no Sai button, so only the other five connect.
        if (QPushButton* sai = tile->saiButton())
            connect(sai, &QPushButton::clicked, this, &TMainForm::ButtonSaiEmissaoClick);
    }

    m_apresenta = new PictureBox(this);
    m_apresenta->setObjectName(QStringLiteral("ImageApresenta"));
    m_apresenta->setGeometry(ApresentaDesign);
    // Watching the picture lets a release on it reach every host without the picture knowing about
    // them.
    m_apresenta->installEventFilter(this);
    // m_escala starts at 0 and the window is at least 400 x 240, so the scale is at least 0.30 and
    // this first call always sets the fonts.
    arrangeMenu();

    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    f11->setContext(Qt::WindowShortcut);
    connect(f11, &QShortcut::activated, this, &TMainForm::alternaTelaCheia);
    ui::enterAcionaBotao(this);
}

// Example: a 1280 x 720 area leaves room 1272 x 686, so f = min(1, 0.9542, 1.0) = 0.9542 and the
// size is 1272 x 655. Any area of at least 1341 x 720 keeps f at 1, giving 1333 x 686.
QSize TMainForm::tamanhoInicial(const QRect& areaDisponivel)
{
    // Room for the title bar and the borders the window manager adds.
    const QSize room = areaDisponivel.size() - QSize(8, 34);
    const double f =
        std::min({1.0, room.width() / double(DesignWidth), room.height() / double(DesignHeight)});
    return {R(DesignWidth * f), R(DesignHeight * f)};
}

void TMainForm::alternaTelaCheia()
{
    ui::alternaTelaCheia(this);
}

QRect TMainForm::scaled(const QRect& d) const
{
    // Each edge is rounded on its own and the size is taken as a difference, so neighbouring
    // rectangles share edges without gaps. Example: at 1000 x 500, MenuDesign becomes left 6, top
    // 10, right R(711.93) = 712, bottom R(490.52) = 491, so 706 x 481.
    const double sx = width() / double(DesignWidth), sy = height() / double(DesignHeight);
    const int l = R(d.left() * sx), t = R(d.top() * sy);
    return {l, t, R((d.left() + d.width()) * sx) - l, R((d.top() + d.height()) * sy) - t};
}

void TMainForm::arrangeMenu()
{
    m_menu->setGeometry(scaled(MenuDesign));
    m_apresenta->setGeometry(scaled(ApresentaDesign));
    // Tiles are placed in the menu area's own proportions.
    const double sx = m_menu->width() / double(MenuDesign.width());
    const double sy = m_menu->height() / double(MenuDesign.height());
    // The scale is set before the tiles move, so the arrange each tile runs on resize already uses
    // it.
    aplicaEscala();
    for (const Place& p : Places) {
        const QRect r(R(p.left * sx), R(p.top * sy), R((p.left + TileWidth) * sx) - R(p.left * sx),
                      R((p.top + TileHeight) * sy) - R(p.top * sy));
        TilePanel* tile = m_tiles.at(p.tile);
        // The open tile keeps covering the whole menu. Its closed place at the new size goes into
        // m_lastBounds, so Sai returns it to a spot that fits the current window.
        if (tile == m_last && tile->isOpen()) {
            tile->setGeometry(m_menu->rect());
            m_lastBounds = r;
        } else {
            tile->setGeometry(r);
        }
    }
}

void TMainForm::aplicaEscala()
{
    // Capped at 1, so fonts never grow past the design size. An unchanged scale returns early, so
    // ordinary resizes do not reset fonts.
    const double f = std::min({1.0, width() / double(DesignWidth), height() / double(DesignHeight)});
    if (f == m_escala) return;
    m_escala = f;
    QFont font = QApplication::font();
    // A font set in pixels reports a point size of -1; it is then passed on unscaled.
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * f);
    for (auto& [tile, panel] : m_tiles) {
        panel->setEscala(f);
        panel->contentArea()->setFont(font);
    }
    // The prize panel exists only after fillTiles, which sizes it from m_escala itself.
    if (m_premios) m_premios->setFixedWidth(R(PremiosWidth * f));
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeMenu();
}

bool TMainForm::FormCreate()
{
    // Startup messages are shown even when the run fails; a failure returns before any tile is
    // filled.
    const StartupResult r = Startup(m_session.folder(), m_session.cards(), m_session.settings()).run();
    for (const Message& m : r.messages)
        dialogs().inform(m.text, m.caption, m.icon);
    if (!r.ok) return false;
    // A draw cut short by the last run is closed by its record before anything else reads its balls.
    for (const app::Message& m : draw::recuperaSorteioInterrompido(m_session.folder()).messages)
        dialogs().inform(m.text, m.caption, m.icon);
    fillTiles();
    return true;
}

void TMainForm::fillTiles()
{
    // Filling is done once; later calls do nothing.
    if (m_filled) return;
    m_filled = true;
    for (auto& [tile, panel] : m_tiles) {
        // Sortear gets no content inside its tile. ImagemSortearClick builds its screen on demand.
        if (tile == Tile::Sortear) continue;
        QWidget* area = panel->contentArea();
        auto* layout = new QHBoxLayout(area);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget* content = createTileContent(tile, *m_hosts.at(tile), area);
        // When the registry yields no content for Informar, a PainelInformar is used instead.
        if (!content && tile == Tile::Informar) content = new PainelInformar(area);
        if (content) {
            layout->addWidget(content, 1);
            // m_contents holds QPointers, so a deleted content reads as null. tileOpened and
            // tileClosed then do nothing, since dynamic_cast of null is null.
            m_contents[tile] = content;
        }
        // In the emission area the content takes all spare width and the prize panel keeps its
        // fixed width at top right. Without a content, the stretch still pushes the panel to the
        // right.
        if (tile == Tile::Emissao) {
            // The settings record's boxes beside whatever the emission subsystem shows.
            m_premios = new PainelPremios(m_session.settings(), area);
            m_premios->setFixedWidth(R(PremiosWidth * m_escala));
            // Applies any showPrizeCaptions request made before this panel existed.
            m_premios->mostraPremios(m_prizeCaptionsShown);
            if (!content) layout->addStretch(1);
            layout->addWidget(m_premios, 0, Qt::AlignTop);
        }
    }
}

void TMainForm::tileOpened(QWidget* content)
{
    // Only contents derived from TileContent are told; other widgets are ignored.
    if (auto* c = dynamic_cast<TileContent*>(content)) c->tileOpened();
}

void TMainForm::tileClosed(QWidget* content)
{
    if (auto* c = dynamic_cast<TileContent*>(content)) c->tileClosed();
}

void TMainForm::ImagemEmissaoClick(const QString& pictureName)
{
    // Sortear is missing here because its picture never calls this handler. An unknown name falls
    // back to the last opened tile.
    static const std::map<QString, Tile> byPicture{{QStringLiteral("ImagemEmissao"), Tile::Emissao},
                                                   {QStringLiteral("ImagemValida"), Tile::Valida},
                                                   {QStringLiteral("ImagemGirar"), Tile::Girar},
                                                   {QStringLiteral("ImagemExportar"), Tile::Exportar},
                                                   {QStringLiteral("ImagemInformar"), Tile::Informar}};
    TilePanel* tile = m_last;
    const auto it = byPicture.find(pictureName);
    if (it != byPicture.end()) tile = m_tiles.at(it->second);
    // Nothing to open when the name is unknown and no tile has been opened yet.
    if (!tile) return;
    // The validation tile is reset at every click on its picture.
    if (it != byPicture.end() && tile->tile() == Tile::Valida) tileOpened(m_contents[tile->tile()]);
    if (tile->geometry() == m_menu->rect()) return; // already fills the menu area

    // Raised first so the growing tile covers its neighbours.
    tile->raise();
    const QRect before = tile->geometry();
    m_last = tile;
    // Saved before the tile moves; this is where Sai puts it back.
    m_lastBounds = before;
    const int L = before.left(), T = before.top(), W = before.width(), H = before.height();
    // Ten steps towards left 19, top 10, 895 x 610, each shown for at least 0.0864 s while
    // nothing else runs.
    for (int i = 1; i <= 10; ++i) {
        // Step i moves i/10 of the way from the start. Example: a tile at 325, 14, 290 x 305 goes
        // at step 1 to 325 - 15 - 29 = 281, 14 + 10 - 1 = 23, size 290 + 61 = 351 by 305 + 31 =
        // 336.
        tile->setGeometry(L - 15 + R(i * (34.0 - L) / 10), T + 10 + R(i * (0.0 - T) / 10),
                          W + R(i * (895.0 - W) / 10), H + R(i * (610.0 - H) / 10));
        // repaint paints at once; without it no step would show while the wait holds the event
        // loop.
        tile->repaint();
        app::clock().waitWithoutEvents(87);
    }
    tile->setGeometry(m_menu->rect());
    // Shows the content and Sai and switches the panel to its open header layout.
    tile->setOpen(true);
    if (tile->tile() != Tile::Valida) tileOpened(m_contents[tile->tile()]);
}

void TMainForm::ButtonSaiEmissaoClick()
{
    TilePanel* tile = m_last;
    if (!tile || !tile->isOpen()) return;
    // The content hears of the closing while still visible, before the panel hides it.
    tileClosed(m_contents[tile->tile()]);
    tile->setOpen(false);
    tile->setGeometry(m_lastBounds);
}

void TMainForm::closeTile(Tile tile)
{
    // Only the most recently opened tile can be closed this way; ButtonSaiEmissaoClick also checks
    // it is still open.
    if (m_last && m_last->tile() == tile) ButtonSaiEmissaoClick();
}

void TMainForm::showPrizeCaptions(bool shown)
{
    // Stored even when no panel exists yet, so fillTiles can apply it later.
    m_prizeCaptionsShown = shown;
    if (m_premios) m_premios->mostraPremios(shown);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Each host hears of a release on the presentation picture. The event is still passed on, so
    // the picture handles it as usual.
    if (watched == m_apresenta && event->type() == QEvent::MouseButtonRelease)
        for (auto& [tile, host] : m_hosts)
            emit host->presentationClicked();
    return QWidget::eventFilter(watched, event);
}

void TMainForm::ImagemSortearClick()
{
    // Built once as a child of the whole window, 4 pixels inside its edges. The QPointer clears if
    // the screen is deleted, so the next click builds a new one.
    if (!m_drawScreen) {
        m_drawScreen = createTileContent(Tile::Sortear, *m_hosts.at(Tile::Sortear), this);
        if (!m_drawScreen) return;
        m_drawScreen->setGeometry(rect().adjusted(4, 4, -4, -4));
    }
    // A screen that asks before it opens shows itself once the answer is Yes.
    if (auto* c = dynamic_cast<TileContent*>(m_drawScreen.data())) {
        c->tileOpened();
        return;
    }
    m_drawScreen->show();
    m_drawScreen->raise();
}

void TMainForm::FormActivate()
{
    m_session.settings().AplicaLetras();
    // The contents refresh what they show from the settings record (the emission tile: the
    // card look's pictures and their file boxes).
    for (auto& [tile, host] : m_hosts)
        emit host->activated();
    const SettingsRecord& s = m_session.settings();
    // The presentation picture is reloaded at each activation, so a name changed in the settings
    // takes effect.
    m_apresenta->loadFile(m_session.folder(), s.cApresenta());
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    // Esc in an open tile does what its "Sai" does.
    if (event->key() == Qt::Key_Escape && openTile() && openTile()->saiButton()) {
        ButtonSaiEmissaoClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TMainForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Runs when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    // No is the default answer; refusing ignores the event and the window stays open.
    if (!dialogs().ask(QStringLiteral("Quer mesmo sair do sistema?"), QStringLiteral("Sair do sistema"),
                       Answer::No)) {
        event->ignore();
        return;
    }
    // Whatever is still typed in the settings boxes is kept.
    if (m_premios && m_premios->isEditing()) m_premios->PanelPremiosExit();
    m_session.settings().close();
    // The tables of a draw left open are written before the program ends (and a failed write told).
    app::showOutcome(m_session.draw().gravaTabelas());
    event->accept();
}

} // namespace shell
