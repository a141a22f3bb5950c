#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

namespace app
{

// What the main window offers the content of one of its tiles. The main window makes one host
// for each tile, hands it to that tile's content factory and keeps it as long as the content
// lives. A content reaches the rest of the main window only through its host.
class TileHost : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Where an open tile lies (the menu area), in the main window's coordinates: panels a
    // content brings up over the menu take this place.
    virtual QRect tileArea() const = 0;
    // Shows a picture in the presentation picture on the right of the menu area; an empty
    // picture clears it.
    virtual void showPresentation(const QImage& picture) = 0;
    // Shows or hides the twelve prize captions beside the emission tile's content.
    virtual void showPrizeCaptions(bool shown) = 0;
    // Puts this host's tile back in its place in the menu, as its "Sai" does, when it is open.
    virtual void closeTile() = 0;

signals:
    // The presentation picture was clicked.
    void presentationClicked();
    // The main window became the active window (the column letters are already applied).
    void activated();
};

} // namespace app
