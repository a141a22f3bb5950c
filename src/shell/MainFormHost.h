#pragma once

#include "app/ui/TileHost.h"
#include "app/ui/TileRegistry.h"

namespace shell
{

class TMainForm;

// The main window as the host of one of its tiles' contents.
class MainFormHost : public app::TileHost
{
    Q_OBJECT
public:
    MainFormHost(TMainForm& form, app::Tile tile);

    QRect tileArea() const override;
    void showPresentation(const QImage& picture) override;
    void showPrizeCaptions(bool shown) override;
    void closeTile() override;

private:
    TMainForm& m_form;
    app::Tile m_tile;
};

} // namespace shell
