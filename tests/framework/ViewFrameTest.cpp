// The view's and the frame's part that is the same on every platform, over peers without windows:
// the client area's size and scale, the pending draw and erase, the timer, which commands are
// enabled and where they go, the title.

#include "FakeViews.h"
#include "FrameworkTesting.h"

#include "app/framework/Document.h"
#include "app/framework/FrameWindow.h"
#include "app/framework/View.h"
#include "res/Resource.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace tarvik {
namespace {

using testing::FakeViewPeer;
using testing::TestApplication;
using testing::TestView;

// A screen's scale as each platform reports it: Qt's device pixel ratio (floating point, near a
// whole number meaning that number), Windows' pixels per inch; and the resolution texts take.
TEST(View, TheScreensScaleFromItsRatioOrItsDpi)
{
    struct Ratio {
        double ratio;
        double scale;
    };
    for (Ratio const c : { Ratio { 1, 1 }, Ratio { 2.0004, 2 }, Ratio { 1.9996, 2 }, Ratio { 1.5, 1.5 },
             Ratio { 1.25, 1.25 }, Ratio { 1.01, 1.01 }, Ratio { 0.75, 1 }, Ratio { 20, kMaxScale } })
        EXPECT_EQ(SceneScaleFor(c.ratio), c.scale) << c.ratio;

    struct Dpi {
        int dpi;
        double scale;
        int textDpi;
    };
    for (Dpi const c : { Dpi { 96, 1, 96 }, Dpi { 120, 1.25, 96 }, Dpi { 144, 1.5, 96 }, Dpi { 168, 1.75, 96 },
             Dpi { 192, 2, 96 }, Dpi { 240, 2.5, 96 }, Dpi { 72, 1, 72 } }) {
        EXPECT_EQ(SceneScaleForDpi(c.dpi), c.scale) << c.dpi;
        EXPECT_EQ(TextDpiFor(c.dpi), c.textDpi) << c.dpi;
    }
}

TEST(View, TheScaleIsTheScreensUpToTheFramesLimit)
{
    struct Case {
        char const* name;
        double screen;
        // Nothing: the frame set none.
        std::optional<double> limit;
        double scale;
    };
    Case const cases[] {
        { "the screen's own", 2, std::nullopt, 2 },
        { "a fractional screen", 1.25, std::nullopt, 1.25 },
        { "the frame's limit below the screen's", 2, 1.5, 1.5 },
        { "a limit above the screen's changes nothing", 1.5, 3, 1.5 },
        { "a limit below 1 is taken as 1", 2, 0.5, 1 },
        { "a screen beyond the largest scale", 20, std::nullopt, kMaxScale },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        TestView view;
        view.Fake().screen = { test.screen, 96 };
        if (test.limit)
            view.LimitScale(*test.limit);
        ASSERT_TRUE(view.Fake().DeliverCreate());
        EXPECT_EQ(view.Client().Scale(), test.scale);
    }
}

TEST(View, ANewScaleSizesTheClientAnewAndRedrawsItWhole)
{
    TestView view;
    view.Fake().screen = { 1, 120 };
    view.Fake().units = { 400, 80 };
    ASSERT_TRUE(view.Fake().DeliverCreate());
    // Texts take the screen's resolution.
    EXPECT_EQ(view.Client().DpiY(), 120);

    // The same scale again asks for nothing.
    view.Fake().refreshes.clear();
    view.FollowScreenScale();
    EXPECT_TRUE(view.Fake().refreshes.empty());

    // The window moved to a 2x screen: the peer's units are counted at the new scale.
    view.Fake().screen = { 2, 120 };
    view.Fake().units = { 200, 40 };
    view.FollowScreenScale();
    EXPECT_EQ(view.Client().Scale(), 2);
    EXPECT_EQ(std::pair(view.Client().Width(), view.Client().Height()), std::pair(200, 40));
    EXPECT_EQ(view.Fake().refreshes, std::vector { ViewPeer::Refresh::Erase });
    view.Paint();
    EXPECT_EQ(view.drawsOnWhite.back(), true);
}

// The pointer as both platforms hand it on, in device pixels from the client image's corner: the
// unit that pixel lies in (the scene's rounding rule, also between whole units at a fractional
// scale), to the handler of what happened; nothing outside the client area.
TEST(View, APointersDevicePixelReachesTheHandlerAsTheUnitItLiesIn)
{
    using Pointer = ViewPeer::Pointer;
    struct Case {
        char const* name;
        double scale;
        Pointer pointer;
        int x, y;
        // Nothing: the handler hears nothing.
        std::optional<Point> unit;
    };
    // The client area is 100 units by 20 at every scale.
    Case const cases[] {
        { "the corner", 1, Pointer::Down, 0, 0, Point { 0, 0 } },
        { "each pixel its own unit at 1", 1, Pointer::Move, 99, 19, Point { 99, 19 } },
        { "two pixels a unit at 2", 2, Pointer::Up, 5, 4, Point { 2, 2 } },
        { "the second pixel of a unit", 2, Pointer::DoubleClick, 199, 39, Point { 99, 19 } },
        { "at 1.5 unit 1 is pixel 2 alone", 1.5, Pointer::Down, 2, 1, Point { 1, 0 } },
        { "at 1.5 unit 2 starts at pixel 3", 1.5, Pointer::Down, 3, 2, Point { 2, 1 } },
        { "and takes pixel 4 too", 1.5, Pointer::Down, 4, 4, Point { 2, 2 } },
        { "left of the client area", 2, Pointer::Move, -1, 5, std::nullopt },
        { "above it", 2, Pointer::Move, 5, -1, std::nullopt },
        { "right of it", 2, Pointer::Down, 200, 5, std::nullopt },
        { "below it", 1.5, Pointer::Up, 5, 30, std::nullopt },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        TestView view;
        view.Fake().screen = { test.scale, 96 };
        view.Fake().units = { 100, 20 };
        ASSERT_TRUE(view.Fake().DeliverCreate());
        view.Fake().DeliverPointer(test.pointer, test.x, test.y);
        if (!test.unit) {
            EXPECT_TRUE(view.pointers.empty());
            continue;
        }
        ASSERT_EQ(view.pointers.size(), 1u);
        EXPECT_EQ(view.pointers[0].first, test.pointer);
        EXPECT_EQ(view.pointers[0].second, *test.unit);
    }
}

TEST(View, TheClientKeepsItsSizeWhileTheWindowHasNone)
{
    struct Case {
        char const* name;
        std::pair<int, int> units;
        std::pair<int, int> size;
    };
    Case const cases[] {
        { "a new size", { 300, 60 }, { 300, 60 } },
        { "no width", { 0, 60 }, { 500, 100 } },
        { "no height", { 300, 0 }, { 500, 100 } },
        { "negative", { -1, -1 }, { 500, 100 } },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        TestView view;
        view.FitClient();
        view.Fake().units = test.units;
        view.Fake().refreshes.clear();
        view.FitClient();
        EXPECT_EQ(std::pair(view.Client().Width(), view.Client().Height()), test.size);
        // Drawn anew and erased, resized or not.
        EXPECT_EQ(view.Fake().refreshes, std::vector { ViewPeer::Refresh::Erase });
    }
}

TEST(View, APaintDrawsOnlyWhatIsPendingAndErasesOnlyWhereAsked)
{
    enum Step { Draw, Erase, Paint };
    struct Case {
        char const* name;
        std::vector<Step> steps;
        // Each draw: whether it found the client erased.
        std::vector<bool> draws;
    };
    Case const cases[] {
        { "the first paint draws on white", { Paint }, { true } },
        { "nothing pending, nothing drawn", { Paint, Paint }, { true } },
        { "a draw keeps what was drawn", { Paint, Draw, Paint }, { true, false } },
        { "an erase clears it", { Paint, Erase, Paint }, { true, true } },
        { "an erase is kept when a draw follows it", { Paint, Erase, Draw, Paint }, { true, true } },
        { "and when it follows a draw", { Paint, Draw, Erase, Paint }, { true, true } },
        { "one paint for many requests", { Paint, Draw, Draw, Draw, Paint, Paint }, { true, false } },
        { "an erase is used up by its paint", { Paint, Erase, Paint, Draw, Paint }, { true, true, false } },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        TestView view;
        ASSERT_TRUE(view.Fake().DeliverCreate());
        for (Step step : test.steps) {
            if (step == Paint)
                view.Paint();
            else
                view.Invalidate(step == Erase);
        }
        EXPECT_EQ(view.drawsOnWhite, test.draws);
    }
}

TEST(View, RequestsReachThePeerAsTheyWereMeant)
{
    TestView view;
    view.Fake().refreshes.clear();
    view.Invalidate(false);
    view.Invalidate(true);
    // Drawn outside a paint: shown as it is, nothing drawn anew.
    view.ShowClient();
    using Refresh = ViewPeer::Refresh;
    EXPECT_EQ(view.Fake().refreshes, (std::vector { Refresh::Draw, Refresh::Erase, Refresh::Drawn }));

    view.SetTimer(3, 250);
    view.SetTimer(3, 40);
    EXPECT_EQ(view.Fake().timers, (std::vector<std::pair<int, int>> { { 3, 250 }, { 3, 40 } }));
    view.Fake().DeliverTimer(3);
    EXPECT_EQ(view.ticks, std::vector { 3 });

    view.NotifyDescriptionChanged();
    EXPECT_EQ(view.Fake().notices, 1);
}

CreateStruct Frame(int x, int y, int cx, int cy)
{
    CreateStruct cs;
    cs.x = x;
    cs.y = y;
    cs.cx = cx;
    cs.cy = cy;
    return cs;
}

TEST(FrameWindow, AFrameFitsItsScreenByItsFarCornerWhatItLeavesToTheSystemCountingAsNothing)
{
    struct Case {
        char const* name;
        CreateStruct cs;
        double scale;
    };
    // On a 1366 x 768 screen at 150 %.
    Case const cases[] {
        { "room enough", Frame(0, 0, 800, 400), 1.5 },
        { "its corner counts: too wide from where it stands", Frame(366, 0, 800, 400), 1366.0 / 1166 },
        { "a place left to the system counts as the origin", Frame(kUseDefault, kUseDefault, 1000, 400), 1.366 },
        { "a size left to the system fits anywhere", Frame(0, 0, kUseDefault, kUseDefault), 1.5 },
        { "never below 1", Frame(0, 0, 2000, 400), 1 },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        double const scale = ScaleFitting(1.5, test.cs, 1366, 768);
        EXPECT_NEAR(scale, test.scale, 1e-9);
    }
}

// A frame made at a scale: each length in device pixels by the scene's rounding rule, what it leaves
// to the window system left so.
TEST(FrameWindow, AFrameAtAScaleHasItsLengthsInDevicePixels)
{
    struct Case {
        double scale;
        CreateStruct units;
        CreateStruct pixels;
    };
    Case const cases[] {
        { 1, Frame(10, 20, 800, 400), Frame(10, 20, 800, 400) },
        { 2, Frame(10, 20, 800, 401), Frame(20, 40, 1600, 802) },
        // Halves round up: 1.5 x 3 is 5.
        { 1.5, Frame(3, 1, 801, 401), Frame(5, 2, 1202, 602) },
        { 1.25, Frame(kUseDefault, kUseDefault, 1000, 240), Frame(kUseDefault, kUseDefault, 1250, 300) },
        { 2, Frame(0, 0, kUseDefault, kUseDefault), Frame(0, 0, kUseDefault, kUseDefault) },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.scale);
        CreateStruct cs = test.units;
        cs.name = "Tarvik";
        cs.style = kStyleCaption;
        CreateStruct const scaled = ScaledBy(cs, test.scale);
        auto const lengths = [](CreateStruct const& c) { return std::array { c.x, c.y, c.cx, c.cy }; };
        EXPECT_EQ(lengths(scaled), lengths(test.pixels));
        EXPECT_EQ(scaled.style, kStyleCaption);
        EXPECT_EQ(scaled.name, "Tarvik");
    }
}

// Records what the frame asks of its window; its creation fails on request.
class FakeFramePeer final : public FramePeer {
public:
    using FramePeer::FramePeer;

    bool Create(int resourceId, CreateStruct const& cs, View&) override
    {
        createdWith = resourceId;
        created = cs;
        return creates;
    }
    void SetTitle(std::string const& text) override { title = text; }
    void UpdateMenus() override { ++menuUpdates; }

    bool creates { true };
    int createdWith { 0 };
    CreateStruct created;
    std::optional<std::string> title;
    int menuUpdates { 0 };
};

class TestFrame final : public FrameWindow {
public:
    explicit TestFrame(std::uint32_t style = CreateStruct().style)
        : FrameWindow([](FrameWindow& frame) -> std::unique_ptr<FramePeer> { return std::make_unique<FakeFramePeer>(frame); })
        , m_style(style)
    {
        MapCommand(kFrameCommand, [this] { ++ran; });
    }

    FakeFramePeer& Fake() { return static_cast<FakeFramePeer&>(Peer()); }

    static constexpr int kFrameCommand = 0x8102;
    int ran { 0 };

protected:
    bool PreCreateWindow(CreateStruct& cs) override
    {
        cs.style = m_style;
        return FrameWindow::PreCreateWindow(cs);
    }

private:
    std::uint32_t m_style;
};

// A document whose commands are the test's: it maps the view's command too.
class TestDocument final : public Document {
public:
    TestDocument() { MapCommand(TestView::kViewCommand, [this] { ++ran; }); }
    int ran { 0 };
};

TEST(FrameWindow, LoadFrameMakesTheWindowAroundTheView)
{
    TestApplication app;
    {
        TestFrame frame;
        TestDocument document;
        ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME, std::make_unique<TestView>(), &document));
        EXPECT_EQ(frame.Fake().createdWith, IDR_MAINFRAME);
        // The framework's part of the styles: a client edge, and the document's name first.
        EXPECT_TRUE(frame.Created().exStyle & kExStyleClientEdge);
        EXPECT_TRUE(frame.Created().style & kStylePrefixTitle);
        EXPECT_EQ(frame.Fake().created.style, frame.Created().style);
        ASSERT_NE(frame.GetActiveView(), nullptr);
        EXPECT_EQ(frame.GetActiveView()->GetDocument(), &document);
        // The menus show the commands' state from the start.
        EXPECT_EQ(frame.Fake().menuUpdates, 1);
    }
    {
        TestFrame frame;
        frame.Fake().creates = false;
        EXPECT_FALSE(frame.LoadFrame(IDR_MAINFRAME, std::make_unique<TestView>(), nullptr));
        // No view is left behind without its window, and no menu is asked about.
        EXPECT_EQ(frame.GetActiveView(), nullptr);
        EXPECT_EQ(frame.Fake().menuUpdates, 0);
    }
    {
        TestFrame frame;
        EXPECT_FALSE(frame.LoadFrame(IDR_MAINFRAME, nullptr, nullptr));
        EXPECT_EQ(frame.Fake().createdWith, 0);
    }
}

TEST(FrameWindow, TheTitleFollowsTheStyles)
{
    TestApplication app;
    std::string const appTitle = app.AppTitle();
    ASSERT_FALSE(appTitle.empty());
    struct Case {
        char const* name;
        std::uint32_t style;
        char const* document;
        // Nothing: the title is left as it was.
        std::optional<std::string> title;
    };
    std::uint32_t const plain = kStyleCaption | kStyleSysMenu;
    Case const cases[] {
        { "the document's name first", plain | kStyleAddToTitle, "棋局.txt", "棋局.txt - " + appTitle },
        { "no document: the application's alone", plain | kStyleAddToTitle, "", appTitle },
        { "without the title style, left alone", plain, "棋局.txt", std::nullopt },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        TestFrame frame(test.style);
        TestDocument document;
        document.SetTitle(test.document);
        ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME, std::make_unique<TestView>(), &document));
        frame.OnUpdateFrameTitle();
        EXPECT_EQ(frame.Fake().title, test.title);
    }
}

// The menus as both platforms show them: the recent files in their place holder's, as many as the
// list holds (the place holder alone, greyed, while it holds none); each command enabled as the
// route says, its keys apart from its text.
TEST(FrameWindow, TheMenusShowTheRecentFilesInTheirPlaceAndTheRoutesState)
{
    TestApplication app;
    TestFrame frame;
    TestDocument document;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME, std::make_unique<TestView>(), &document));
    auto const itemOf = [&](int id) -> MenuItemShown {
        for (auto const& menu : frame.Menus()) {
            for (auto const& item : menu.items) {
                if (item.id == id)
                    return item;
            }
        }
        ADD_FAILURE() << "no item " << id;
        return {};
    };
    EXPECT_EQ(itemOf(ID_FILE_NEW).text, "新建(&N)");
    EXPECT_EQ(itemOf(ID_FILE_NEW).keys, "Ctrl+N");
    EXPECT_TRUE(itemOf(ID_FILE_NEW).enabled);
    EXPECT_EQ(itemOf(ID_FILE_SAVE_AS).keys, "");
    // Nothing on the route maps the edit commands.
    EXPECT_FALSE(itemOf(ID_EDIT_COPY).enabled);

    int const capacity = app.RecentFiles().Capacity();
    for (int const files : { 0, 1, capacity }) {
        SCOPED_TRACE(files);
        while (app.RecentFiles().Count() < files)
            app.RecentFiles().Add("/home/user/棋局" + std::to_string(app.RecentFiles().Count()) + ".txt");
        std::vector<MenuItemShown> places;
        for (auto const& menu : frame.Menus()) {
            for (auto const& item : menu.items) {
                if (item.id >= ID_FILE_MRU_FILE1 && item.id <= ID_FILE_MRU_LAST)
                    places.push_back(item);
            }
        }
        ASSERT_EQ(places.size(), static_cast<std::size_t>(capacity) + 1);
        EXPECT_EQ(places[0].id, ID_FILE_MRU_FILE1);
        EXPECT_EQ(places[0].shown, files == 0);
        EXPECT_FALSE(places[0].enabled);
        for (int index = 0; index < capacity; ++index) {
            MenuItemShown const& place = places[static_cast<std::size_t>(index) + 1];
            bool const used = index < files;
            EXPECT_EQ(place.id, ID_FILE_MRU_FILE1 + index);
            EXPECT_EQ(place.shown, used);
            EXPECT_EQ(place.enabled, used);
            EXPECT_EQ(place.text, used ? app.RecentFiles().MenuText(index) : "");
        }
    }
}

// Without an application (as in a platform's own tests of its frame) there is no list: the place
// holder alone, and the application's commands are off.
TEST(FrameWindow, WithoutAnApplicationTheMenusHoldThePlaceHolderAlone)
{
    TestFrame frame;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME, std::make_unique<TestView>(), nullptr));
    int places = 0;
    for (auto const& menu : frame.Menus()) {
        for (auto const& item : menu.items) {
            if (item.id >= ID_FILE_MRU_FILE1 && item.id <= ID_FILE_MRU_LAST) {
                ++places;
                EXPECT_TRUE(item.shown);
            }
            if (item.id == ID_FILE_OPEN) {
                EXPECT_FALSE(item.enabled);
            }
        }
    }
    EXPECT_EQ(places, 1);
}

TEST(FrameWindow, ACommandGoesToTheFirstTargetOnTheRouteThatMapsIt)
{
    TestApplication app;
    TestFrame frame;
    TestDocument document;
    ASSERT_TRUE(frame.LoadFrame(IDR_MAINFRAME, std::make_unique<TestView>(), &document));
    auto& view = static_cast<TestView&>(*frame.GetActiveView());

    struct Case {
        char const* name;
        int command;
        bool viewEnables;
        bool enabled;
        // Who ran it: view, document, frame, application.
        std::vector<int> ran;
    };
    Case const cases[] {
        { "the view before the document", TestView::kViewCommand, true, true, { 1, 0, 0, 0 } },
        { "a view that disables it keeps it from the document", TestView::kViewCommand, false, false, { 0, 0, 0, 0 } },
        { "the frame's own", TestFrame::kFrameCommand, true, true, { 0, 0, 1, 0 } },
        { "the application's Open", ID_FILE_OPEN, true, true, { 0, 0, 0, 1 } },
        { "nobody's", 0x8199, true, false, { 0, 0, 0, 0 } },
        // The pane commands are the view's, and do nothing.
        { "the next pane", ID_NEXT_PANE, true, false, { 0, 0, 0, 0 } },
    };
    for (auto const& test : cases) {
        SCOPED_TRACE(test.name);
        view.ran = document.ran = frame.ran = 0;
        view.enabled = test.viewEnables;
        // The application's Open asks for a file, and is cancelled.
        app.Asked().openAnswers = { "" };
        EXPECT_EQ(frame.IsCommandEnabled(test.command), test.enabled);
        frame.RouteCommand(test.command);
        int const applicationRan = app.Asked().openAnswers.empty() ? 1 : 0;
        EXPECT_EQ((std::vector { view.ran, document.ran, frame.ran, applicationRan }), test.ran);
    }
}

}
}
