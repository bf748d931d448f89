#pragma once

#include "scene/ClientArea.h"
#include "scene/Layout.h"
#include "scene/PlaySession.h"
#include "world/Keyboard.h"
#include "world/World.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvik {

// The page's one world and its client image, played by the session every front end shares, with
// the image's copy for the canvas. The image is drawn at a scale the page chooses (its canvas's
// device pixels to the unit of the layout).
class WebSession {
public:
    // The client area in units of the layout.
    static constexpr int kClientWidth = 1000;
    static constexpr int kClientHeight = 200;
    // The unit rows that a walker band redraw can change: the 90-unit stroke round row 128.
    static constexpr int kBandFirstRow = kBandCentreY - kBandPenWidth / 2 - 1;
    static constexpr int kBandLastRow = kBandCentreY + kBandPenWidth / 2;
    // Enough for a phone's three device pixels to the unit and a little more; the heap is sized
    // for the images at this scale.
    static constexpr double kMaxWebScale = 4;
    // The page's animation timer, as the desktop view's.
    static constexpr int kTickMs = 30;

    WebSession();

    World& GetWorld() { return *m_world; }
    Keyboard& GetKeyboard() { return m_play.GetKeyboard(); }
    ClientArea& Client() { return m_client; }
    PlaySession& Play() { return m_play; }

    // A new scale of 1..kMaxWebScale makes the image and its copy anew, white (the page then
    // repaints everything); false, changing nothing, for any other value.
    bool SetScale(double scale);
    double Scale() const { return m_client.Scale(); }
    // The image's rows that a walker band redraw changes, at the current scale.
    int BandFirstPixelRow() const;
    int BandLastPixelRow() const;

    // The world operation and its count of steps and eaten beans while playing.
    Redraw Tick() { return m_play.Tick(); }

    // What the view does for RedrawAll at the next paint, and for RedrawWalkerBand at once;
    // both leave the shown rows in Rgba().
    void DrawAll();
    void DrawWalkerBand();

    // The client pixels as the canvas takes them: R, G, B, A bytes, Client().Image()'s size. A
    // new scale moves them.
    std::uint8_t const* Rgba() const { return m_rgba.get(); }

    std::int64_t Steps() const { return m_play.Steps(); }
    std::int64_t Eaten() const { return m_play.Eaten(); }

private:
    void CopyRows(int firstRow, int lastRow);

    // Its table left unset, not zeroed (3.24 MB): whoever starts the world writes every cell.
    std::unique_ptr<World> m_world { new World };
    ClientArea m_client { kClientWidth, kClientHeight, kDefaultDpi };
    PlaySession m_play { *m_world, m_client };
    // Left unset until drawn: a full repaint writes every byte, and setting a few megabytes first
    // costs a slow phone more than the drawing does.
    std::unique_ptr<std::uint8_t[]> m_rgba {};
};

}
