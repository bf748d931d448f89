#pragma once

// A view over a peer without a window, for the tests of what every platform's view shares.

#include "app/framework/View.h"

#include <memory>
#include <utility>
#include <vector>

namespace tarvik::testing {

// A window that reports what the test sets and records what the view asks of it.
class FakeViewPeer final : public ViewPeer {
public:
    using ViewPeer::ViewPeer;

    std::pair<int, int> ClientUnits() const override { return units; }
    Screen ScreenShown() const override { return screen; }
    void Repaint(Refresh refresh) override { refreshes.push_back(refresh); }
    void StartTimer(int id, int milliseconds) override { timers.emplace_back(id, milliseconds); }
    void NotifyDescriptionChanged() override { ++notices; }

    // As the platform's window would, from its messages.
    using ViewPeer::DeliverCreate;
    using ViewPeer::DeliverPointer;
    using ViewPeer::DeliverTimer;

    std::pair<int, int> units { 500, 100 };
    Screen screen { 1, 96 };
    std::vector<Refresh> refreshes;
    std::vector<std::pair<int, int>> timers;
    int notices { 0 };
};

inline constexpr Rgb kInk = MakeRgb(0, 0, 0);
inline constexpr Rgb kWhite = MakeRgb(255, 255, 255);

// Marks its corner pixel on each draw, and notes whether the draw found it white (erased).
class TestView final : public View {
public:
    TestView()
        : View([](View& view) -> std::unique_ptr<ViewPeer> { return std::make_unique<FakeViewPeer>(view); })
    {
        MapCommand(kViewCommand, [this] { ++ran; }, [this] { return enabled; });
    }

    FakeViewPeer& Fake() { return static_cast<FakeViewPeer&>(Peer()); }

    static constexpr int kViewCommand = 0x8101;
    std::vector<bool> drawsOnWhite;
    std::vector<int> ticks;
    // Each pointer event heard: which, and where.
    std::vector<std::pair<ViewPeer::Pointer, Point>> pointers;
    int ran { 0 };
    bool enabled { true };

protected:
    void OnDraw() override
    {
        auto& image = Client().Image();
        drawsOnWhite.push_back(image.Pixel(0, 0) == kWhite);
        image.SetPixel(0, 0, kInk);
    }
    void OnTimer(int id) override { ticks.push_back(id); }
    void OnLButtonDown(Point point) override { pointers.emplace_back(ViewPeer::Pointer::Down, point); }
    void OnMouseMove(Point point) override { pointers.emplace_back(ViewPeer::Pointer::Move, point); }
    void OnLButtonUp(Point point) override { pointers.emplace_back(ViewPeer::Pointer::Up, point); }
    void OnLButtonDblClk(Point point) override { pointers.emplace_back(ViewPeer::Pointer::DoubleClick, point); }
};

}
