#pragma once

#include "scene/TextRasteriser.h"

#include <windows.h>

namespace tarvik {

// The font as GDI makes it for the scene: a negative lfHeight (the em height), DEFAULT_CHARSET,
// NONANTIALIASED_QUALITY, the face or none. The caller deletes it. Null for the default font,
// which a device context starts with (SYSTEM_FONT).
HFONT CreateSceneFont(FontSpec const& font);

}
