#include "scene/ClientDC.h"
#include "scene/Scene.h"

#include <string>

namespace tarvik {

void DrawTextAt(char const* text, ClientArea& view, int x, int y, int size)
{
    // One UTF-16 character per byte, with that byte's code.
    std::u16string wide;
    for (char const* byte = text; *byte; ++byte)
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(*byte)));
    Font font;
    ClientDC dc(view);
    // A font that cannot be made leaves the surface's default in place.
    font.CreatePointFont(size, "", view.DpiY());
    dc.SelectObject(font);
    dc.WriteText(x, y, wide);
}

}
