#include "scene/Scene.h"

namespace tarvik {

namespace {

// A headless render always shows a document; this stands in for it.
constexpr char kHeadlessDocument = 0;

}

PixelImage RenderScene(World& world, int width, int height, int dpiY, double scale)
{
    ClientArea view(width, height, dpiY, scale);
    view.EraseWhite();
    OnDraw(world, view, &kHeadlessDocument);
    return view.Image();
}

}
