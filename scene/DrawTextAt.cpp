#include "scene/ClientDC.h"
#include "scene/Scene.h"

namespace tarvik {

void DrawTextAt(char const* text, ClientArea& view, int x, int y, int size)
{
    // One UTF-16 character per byte, with that byte's code.
    QString const wide = QString::fromLatin1(text);
    Font font;
    ClientDC dc(view);
    // A font that cannot be made leaves the surface's default in place.
    font.CreatePointFont(size, "", view.DpiY());
    dc.SelectObject(font);
    dc.TextOut(x, y, wide);
}

}
