// The page's entry: one session, driven by the functions below from tarvik-page.js.

#include "web/CanvasText.h"
#include "web/PageWorld.h"
#include "web/TouchTarget.h"
#include "web/UserTable.h"
#include "web/WebSession.h"

#include "scene/Scene.h"
#include "world/StateSentence.h"
#include "world/StrategyTable.h"
#include "world/Translate.h"

#include <emscripten.h>

#include <algorithm>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using namespace tarvik;

// The world's modal boxes become the page's dialogs, shown one after another.
EM_JS(void, ShowWorldMessage, (char const* text, int textLength, char const* caption, int captionLength), {
    Module.showMessage(UTF8ToString(text, textLength), UTF8ToString(caption, captionLength));
});

// The world's texts in the page's language: looked up in the page's table (qsTranslate), handed
// over in two steps so that the program's memory is the program's to allocate.
EM_JS(int, TranslateInPage, (char const* context, char const* source), {
    Module.lastTranslation = Module.translate(UTF8ToString(context), UTF8ToString(source));
    return lengthBytesUTF8(Module.lastTranslation);
});

EM_JS(void, CopyLastTranslation, (char* text, int size), {
    stringToUTF8(Module.lastTranslation, text, size);
});

namespace {

std::unique_ptr<WebSession> g_session;
// A second world and image for the page's timing, so that measuring never touches the one shown.
std::unique_ptr<WebSession> g_bench;
constexpr char kBenchDocument = 0;
// A table's bytes on their way from the page to the world.
std::vector<char> g_tableBytes;

std::span<char const> TableBytes(int length)
{
    std::size_t const size = length < 0 ? 0 : std::min(static_cast<std::size_t>(length), g_tableBytes.size());
    return { g_tableBytes.data(), size };
}

void ShowMessage(std::string_view text, std::string_view caption)
{
    ShowWorldMessage(text.data(), static_cast<int>(text.size()), caption.data(), static_cast<int>(caption.size()));
}

std::string TranslatedByPage(char const* context, char const* source)
{
    int const length = TranslateInPage(context, source);
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    CopyLastTranslation(text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

bool IsPosition(int value)
{
    return value >= 0 && value < kPositions;
}

World& TheWorld()
{
    return g_session->GetWorld();
}

}

World& tarvik::PageWorld()
{
    return TheWorld();
}

extern "C" {

// Where the page puts a table's bytes for the calls below: room for `size` bytes (at most
// kMaxTableBytes; null for more), valid until the next call.
EMSCRIPTEN_KEEPALIVE char* tarvik_table_buffer(int size)
{
    if (size < 0 || static_cast<std::size_t>(size) > kMaxTableBytes)
        return nullptr;
    g_tableBytes.resize(static_cast<std::size_t>(size));
    return g_tableBytes.data();
}

// Seeds the generator, places the beans and the walker and reads the bundled solution.txt that
// the page fetched (`tableLength` bytes in tarvik_table_buffer(); -1: it could not be had), as
// the desktop does once its help box has closed.
EMSCRIPTEN_KEEPALIVE void tarvik_start(unsigned seed, int tableLength)
{
    static CanvasTextRasteriser text;
    InstallTextRasteriser(&text);
    InstallTranslator(TranslatedByPage);
    g_session = std::make_unique<WebSession>();
    TheWorld().SeedGenerator(seed);
    // The three placements as the world's start makes them; the table from the bytes alone (the
    // page has no files to look in first).
    TheWorld().PlaceAtStart();
    std::span<char const> const bytes = TableBytes(tableLength);
    LoadStrategyTable(TheWorld(), tableLength >= 0 ? &bytes : nullptr, ShowMessage);
    g_tableBytes = std::vector<char>();
}

// A state from the page's address; false leaves the world as it was.
EMSCRIPTEN_KEEPALIVE int tarvik_set_beans(int beanA, int beanB)
{
    if (!IsPosition(beanA) || !IsPosition(beanB))
        return 0;
    TheWorld().m_beanA = beanA;
    TheWorld().m_beanB = beanB;
    return 1;
}

EMSCRIPTEN_KEEPALIVE int tarvik_set_walker(int walker)
{
    if (!IsPosition(walker))
        return 0;
    TheWorld().m_walker = walker;
    return 1;
}

EMSCRIPTEN_KEEPALIVE int tarvik_pointer_down(int x, int y)
{
    Redraw const redraw = TheWorld().PointerDown(x, y);
    g_session->GetKeyboard().FollowPointer(TheWorld());
    return redraw;
}
EMSCRIPTEN_KEEPALIVE int tarvik_pointer_move(int x) { return TheWorld().PointerMove(x); }
EMSCRIPTEN_KEEPALIVE int tarvik_pointer_up() { return TheWorld().PointerUp(); }
EMSCRIPTEN_KEEPALIVE int tarvik_walk_tick() { return g_session->Tick(); }

EMSCRIPTEN_KEEPALIVE void tarvik_draw_all() { g_session->DrawAll(); }
EMSCRIPTEN_KEEPALIVE void tarvik_draw_walker_band() { g_session->DrawWalkerBand(); }

// The scene's image is drawn at a scale of 1..4, whole or not (1 at start): scene pixel x covers
// canvas pixels round(s x) .. round(s (x + 1)) - 1. A new scale makes a new image, so the page
// takes tarvik_rgba(), tarvik_width(), tarvik_height() and the band's rows again and repaints
// everything; the answer is 0, changing nothing, for a scale out of range. Pointer positions stay
// in units: the scene pixel whose canvas pixels hold the pointer.
EMSCRIPTEN_KEEPALIVE int tarvik_set_scale(double scale) { return g_session->SetScale(scale) ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE double tarvik_scale() { return g_session->Scale(); }
EMSCRIPTEN_KEEPALIVE int tarvik_max_scale() { return static_cast<int>(WebSession::kMaxWebScale); }
// The image as the canvas takes it, in device pixels.
EMSCRIPTEN_KEEPALIVE std::uint8_t const* tarvik_rgba() { return g_session->Rgba(); }
EMSCRIPTEN_KEEPALIVE int tarvik_width() { return g_session->Client().Image().Width(); }
EMSCRIPTEN_KEEPALIVE int tarvik_height() { return g_session->Client().Image().Height(); }
EMSCRIPTEN_KEEPALIVE int tarvik_band_first_row() { return g_session->BandFirstPixelRow(); }
EMSCRIPTEN_KEEPALIVE int tarvik_band_last_row() { return g_session->BandLastPixelRow(); }
// The client area in units of the layout, whatever the scale: what pointer positions are in.
EMSCRIPTEN_KEEPALIVE int tarvik_scene_width() { return g_session->Client().Width(); }
EMSCRIPTEN_KEEPALIVE int tarvik_scene_height() { return g_session->Client().Height(); }

EMSCRIPTEN_KEEPALIVE int tarvik_bean_a() { return TheWorld().m_beanA; }
EMSCRIPTEN_KEEPALIVE int tarvik_bean_b() { return TheWorld().m_beanB; }
EMSCRIPTEN_KEEPALIVE int tarvik_walker() { return TheWorld().m_walker; }
EMSCRIPTEN_KEEPALIVE int tarvik_speed() { return TheWorld().m_speed; }
EMSCRIPTEN_KEEPALIVE int tarvik_mode() { return TheWorld().m_mode; }
EMSCRIPTEN_KEEPALIVE int tarvik_threshold() { return TheWorld().Threshold(); }
EMSCRIPTEN_KEEPALIVE double tarvik_steps() { return static_cast<double>(g_session->Steps()); }
EMSCRIPTEN_KEEPALIVE double tarvik_eaten() { return static_cast<double>(g_session->Eaten()); }

// Keyboard play (tarvik-keys.js): a key as the world's Key, its Redraw, or -1 when the key
// leaves the scene (Tab past either end); focus changes with their Redraw.
EMSCRIPTEN_KEEPALIVE int tarvik_key(int key, int shift, int repeated)
{
    KeyResult const result
        = g_session->GetKeyboard().Press(TheWorld(), static_cast<Key>(key), shift != 0, repeated != 0);
    return result.m_handled ? result.m_redraw : -1;
}

EMSCRIPTEN_KEEPALIVE int tarvik_focus(int entry)
{
    return g_session->GetKeyboard().TakeFocus(static_cast<FocusEntry>(entry));
}

EMSCRIPTEN_KEEPALIVE int tarvik_blur(int forGood) { return g_session->GetKeyboard().LoseFocus(forGood != 0); }
EMSCRIPTEN_KEEPALIVE int tarvik_picked() { return g_session->GetKeyboard().Picked(); }
EMSCRIPTEN_KEEPALIVE int tarvik_shows_mark() { return g_session->GetKeyboard().ShowsMark(); }

// The state in words for the page's live region; valid until the next call.
EMSCRIPTEN_KEEPALIVE char const* tarvik_state_sentence()
{
    static std::string sentence;
    sentence = StateSentence(TheWorld());
    return sentence.c_str();
}

// Timing, on a world of its own set up as the native benchmarks set theirs up, so that the two
// are measured on the same work: the midpoint rule, seed 1.
EMSCRIPTEN_KEEPALIVE void tarvik_bench_prepare(int beanA, int beanB, int walker, int mode, int speed)
{
    g_bench = std::make_unique<WebSession>();
    World& world = g_bench->GetWorld();
    FillMidpoint(world.Table(), kPositions);
    world.SeedGenerator(1);
    world.m_beanA = beanA;
    world.m_beanB = beanB;
    world.m_walker = walker;
    world.m_mode = mode;
    world.m_speed = speed;
}

EMSCRIPTEN_KEEPALIVE int tarvik_bench_walk_tick() { return g_bench->GetWorld().WalkTick(); }

// Erase and the whole scene, as the native benchmark does; without the copy for the canvas.
EMSCRIPTEN_KEEPALIVE void tarvik_bench_repaint()
{
    g_bench->Client().EraseWhite();
    OnDraw(g_bench->GetWorld(), g_bench->Client(), &kBenchDocument);
}

// The walker one step on, then its band alone.
EMSCRIPTEN_KEEPALIVE void tarvik_bench_walker_band()
{
    World& world = g_bench->GetWorld();
    world.m_walker = (world.m_walker + 1) % kPositions;
    DrawWalkerBand(world, g_bench->Client());
}

// What the page does for a full repaint: the scene and its copy for the canvas.
EMSCRIPTEN_KEEPALIVE void tarvik_bench_draw_all() { g_bench->DrawAll(); }
EMSCRIPTEN_KEEPALIVE std::uint8_t const* tarvik_bench_rgba() { return g_bench->Rgba(); }

// A table the user opened, `length` bytes in tarvik_table_buffer(); it replaces the table in use
// only when complete (the result of ReplaceStrategyTable).
EMSCRIPTEN_KEEPALIVE int tarvik_replace_table(int length)
{
    int const result = ReplaceStrategyTable(TheWorld(), TableBytes(length));
    g_tableBytes = std::vector<char>();
    return result;
}

// The world's table in place, for the page's tests.
EMSCRIPTEN_KEEPALIVE std::int32_t const* tarvik_table() { return TheWorld().Table(); }

// A finger's press: whether an item lies within `radius` client pixels of (x, y), and then the
// pixel of it to press (tarvik_touch_x, tarvik_touch_y).
static HitPoint g_touchPoint;
EMSCRIPTEN_KEEPALIVE int tarvik_touch_target(double x, double y, double radius)
{
    std::optional<HitPoint> const point = NearestHitPoint(TheWorld(), x, y, radius);
    if (!point)
        return 0;
    g_touchPoint = *point;
    return 1;
}
EMSCRIPTEN_KEEPALIVE int tarvik_touch_x() { return g_touchPoint.m_x; }
EMSCRIPTEN_KEEPALIVE int tarvik_touch_y() { return g_touchPoint.m_y; }
}
