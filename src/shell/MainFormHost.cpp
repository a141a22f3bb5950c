/*
 * Forwards one tile's TileHost calls to the main form. The tile area is the menu area's geometry,
 * and closing passes the tile given at construction.
 */
#include "shell/MainFormHost.h"

#include "shell/TMainForm.h"

namespace shell
{

using app::Tile;

MainFormHost::MainFormHost(TMainForm& form, Tile tile) : TileHost(&form), m_form(form), m_tile(tile) {}

QRect MainFormHost::tileArea() const
{
    return m_form.menuArea()->geometry();
}

void MainFormHost::showPresentation(const QImage& picture)
{
    m_form.presentation()->setImage(picture);
}

void MainFormHost::showPrizeCaptions(bool shown)
{
    m_form.showPrizeCaptions(shown);
}

void MainFormHost::closeTile()
{
    m_form.closeTile(m_tile);
}

} // namespace shell
