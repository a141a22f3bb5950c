#pragma once

#include "app/ui/TileHost.h"

#include <optional>

namespace testing_support
{

// A main window as a tile content sees it: it records what the content asks for. Tests emit
// its signals (presentationClicked, activated) as the main window would.
class FakeTileHost : public app::TileHost
{
public:
    QRect area{8, 14, 941, 659};
    QImage presentation;               // the last picture shown in the presentation picture
    int presentations = 0;             // how many times one was shown (or cleared)
    std::optional<bool> prizeCaptions; // the last visibility asked for the prize captions
    int closes = 0;                    // how many times the content put its tile back

    QRect tileArea() const override { return area; }
    void showPresentation(const QImage& picture) override
    {
        presentation = picture;
        ++presentations;
    }
    void showPrizeCaptions(bool shown) override { prizeCaptions = shown; }
    void closeTile() override { ++closes; }
};

} // namespace testing_support
