#include "app/framework/Dialog.h"

#include "app/framework/win32/Application.h"
#include "app/framework/win32/Unicode.h"
#include "res/Resources.h"
#include "world/Translate.h"

#include <windows.h>

#include <algorithm>

namespace tarvik {

namespace {

// Centres `window` over `owner`, or over the screen's work area without one, kept on it.
void Centre(HWND window, HWND owner)
{
    RECT box {};
    GetWindowRect(window, &box);
    RECT area {};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT over = area;
    if (owner && IsWindowVisible(owner))
        GetWindowRect(owner, &over);
    int const width = box.right - box.left, height = box.bottom - box.top;
    int x = (over.left + over.right - width) / 2;
    int y = (over.top + over.bottom - height) / 2;
    x = std::max(static_cast<int>(area.left), std::min(x, static_cast<int>(area.right) - width));
    y = std::max(static_cast<int>(area.top), std::min(y, static_cast<int>(area.bottom) - height));
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

constexpr int kDialogTextCapacity = 512;

// The caption and every control's text in the user's language, looked up by its text.
BOOL CALLBACK TranslateControl(HWND window, LPARAM)
{
    wchar_t text[kDialogTextCapacity] {};
    if (GetWindowTextW(window, text, kDialogTextCapacity) > 0)
        SetWindowTextW(window, Widen(Translate(Text { res::kAboutContext, Narrow(text).c_str() })).c_str());
    return TRUE;
}

// The dialog manager's procedure for every dialog: the owner to centre over comes with
// WM_INITDIALOG.
INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        TranslateControl(window, 0);
        EnumChildWindows(window, TranslateControl, 0);
        Centre(window, reinterpret_cast<HWND>(lParam));
        // True: the dialog manager gives the focus to the default button.
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, LOWORD(wParam));
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

}

int Dialog::DoModal()
{
    static_assert(kOk == IDOK && kCancel == IDCANCEL);
    HWND const owner = MainWindowHandle();
    return static_cast<int>(DialogBoxParamW(ResourceModule(), MAKEINTRESOURCEW(TemplateId()), owner,
        DialogProcedure, reinterpret_cast<LPARAM>(owner)));
}

}
