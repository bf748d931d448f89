#include "app/framework/win32/Dialog.h"

#include "app/framework/win32/Application.h"
#include "app/framework/win32/Language.h"
#include "res/Resources.h"

#include <windows.h>

#include <algorithm>

namespace tarvik {

namespace {

INT_PTR CALLBACK DialogProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(window, DWLP_USER, lParam);
    auto* dialog = reinterpret_cast<Dialog*>(GetWindowLongPtrW(window, DWLP_USER));
    std::intptr_t result = 0;
    if (dialog && dialog->HandleMessage(window, message, wParam, lParam, result))
        return result;
    return FALSE;
}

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
        SetWindowTextW(window, TranslateResourceText(res::kAboutContext, text).c_str());
    return TRUE;
}

}

Dialog::Dialog(int templateId)
    : m_templateId(templateId)
{
}

std::intptr_t Dialog::DoModal(WindowHandle owner)
{
    if (!owner && Application::Instance())
        owner = Application::Instance()->MainWindowHandle();
    m_owner = owner;
    return DialogBoxParamW(ResourceModule(), MAKEINTRESOURCEW(m_templateId), owner, DialogProcedure,
        reinterpret_cast<LPARAM>(this));
}

bool Dialog::OnInitDialog()
{
    TranslateControl(m_window, 0);
    EnumChildWindows(m_window, TranslateControl, 0);
    Centre(m_window, m_owner);
    return true;
}

bool Dialog::HandleMessage(WindowHandle window, unsigned message, std::uintptr_t wParam, std::intptr_t,
    std::intptr_t& result)
{
    switch (message) {
    case WM_INITDIALOG:
        m_window = window;
        // True: the dialog manager gives the focus to the default button.
        result = OnInitDialog();
        return true;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, LOWORD(wParam));
            result = TRUE;
            return true;
        }
        return false;
    default:
        return false;
    }
}

}
