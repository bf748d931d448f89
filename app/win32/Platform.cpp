#include "app/Accessibility.h"
#include "app/TarvikView.h"

namespace tarvik {

// The installer and the zip put solution.txt beside tarvik.exe, and the Start-menu shortcut
// starts the program in that folder: the working folder's table is the installed one.
std::string InstalledTablePath()
{
    return {};
}

// Windows' screen readers would need an IAccessible of the view (WM_GETOBJECT): not there yet.
void InstallViewAccessibility()
{
}

}
