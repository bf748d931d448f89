#include "tools/TextSession.h"

#include "scene/win32/GdiText.h"

namespace tarvik {

// GDI needs no session of its own.
struct TextSession::Platform { };

TextSession::TextSession()
{
    InstallGdiText();
}

TextSession::~TextSession() = default;

}
