// Looks at the Windows program from beside it, in the same Wine prefix and on the same X server,
// as a test needs: the top-level windows, the frame and its view, a box's texts, and the cells of
// the texts the program draws (its pixels and menus are the X server's and the user's to see).
// Prints UTF-8, one fact a line.
//
//   wine-probe windows            every visible top-level window: handle class rect title
//   wine-probe frame              the frame: rect, styles, caption, the view's client area on screen
//   wine-probe texts HANDLE       the texts of a window's child controls
//   wine-probe cells A B WALKER MODE   the text cells of that scene (GDI's fonts, the screen's DPI)
//   wine-probe appid SHORTCUT     the AppUserModelID a shortcut carries ("unsupported" where the
//                                 shell cannot read it back)

#include "app/framework/win32/Unicode.h"
#include "tests/windows/ProbeCells.h"

#include <windows.h>
// The shell's interfaces before the property keys that they define the type of.
#include <shobjidl.h>
#include <propkey.h>
#include <propvarutil.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using tarvik::Narrow;

void Print(std::string const& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
}

std::string Hex(unsigned long value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08lX", value);
    return text;
}

std::string RectText(RECT const& rect)
{
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " " + std::to_string(rect.right - rect.left)
        + " " + std::to_string(rect.bottom - rect.top);
}

std::wstring TextOf(HWND window)
{
    int const length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256] {};
    GetClassNameW(window, name, 256);
    return name;
}

// Line feeds and backslashes escaped, so that a text stays on its line.
std::string Escaped(std::wstring const& text)
{
    std::string out;
    for (char const c : Narrow(text)) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

HWND Frame()
{
    return FindWindowW(L"TarvikFrame", nullptr);
}

HWND ViewOf(HWND frame)
{
    return frame ? FindWindowExW(frame, nullptr, L"AfxFrameOrView100su", nullptr) : nullptr;
}

BOOL CALLBACK ListWindow(HWND window, LPARAM)
{
    if (!IsWindowVisible(window))
        return TRUE;
    RECT rect {};
    GetWindowRect(window, &rect);
    char handle[32];
    std::snprintf(handle, sizeof handle, "%llu", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    Print(std::string(handle) + " " + Escaped(ClassOf(window)) + " " + RectText(rect) + " " + Escaped(TextOf(window)));
    return TRUE;
}

int Windows()
{
    EnumWindows(ListWindow, 0);
    return 0;
}

int FrameFacts()
{
    HWND const frame = Frame();
    HWND const view = ViewOf(frame);
    if (!frame || !view)
        return 1;
    RECT rect {};
    GetWindowRect(frame, &rect);
    Print("rect " + RectText(rect));
    Print("style " + Hex(static_cast<unsigned long>(GetWindowLongW(frame, GWL_STYLE))));
    Print("exstyle " + Hex(static_cast<unsigned long>(GetWindowLongW(frame, GWL_EXSTYLE))));
    Print("visible " + std::to_string(IsWindowVisible(frame) ? 1 : 0));
    Print("caption " + Escaped(TextOf(frame)));
    RECT client {};
    GetClientRect(view, &client);
    POINT origin { 0, 0 };
    ClientToScreen(view, &origin);
    Print("view " + std::to_string(origin.x) + " " + std::to_string(origin.y) + " " + std::to_string(client.right) + " "
        + std::to_string(client.bottom));
    Print("viewexstyle " + Hex(static_cast<unsigned long>(GetWindowLongW(view, GWL_EXSTYLE))));
    Print("viewclass " + Hex(static_cast<unsigned long>(GetClassLongPtrW(view, GCL_STYLE))));
    return 0;
}

BOOL CALLBACK ListChild(HWND child, LPARAM)
{
    Print(Escaped(ClassOf(child)) + " " + std::to_string(GetDlgCtrlID(child)) + " " + Escaped(TextOf(child)));
    return TRUE;
}

int Texts(char const* handle)
{
    auto const window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::strtoull(handle, nullptr, 10)));
    if (!IsWindow(window))
        return 1;
    EnumChildWindows(window, ListChild, 0);
    return 0;
}

int AppIdOf(char const* shortcut)
{
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
            reinterpret_cast<void**>(&link))))
        return 1;
    IPersistFile* file = nullptr;
    IPropertyStore* store = nullptr;
    int status = 1;
    if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))
        && SUCCEEDED(file->Load(tarvik::Widen(shortcut).c_str(), STGM_READ))
        && SUCCEEDED(link->QueryInterface(IID_IPropertyStore, reinterpret_cast<void**>(&store)))) {
        PROPVARIANT value;
        PropVariantInit(&value);
        HRESULT const read = store->GetValue(PKEY_AppUserModel_ID, &value);
        if (read == E_NOTIMPL) {
            Print("unsupported");
            status = 0;
        } else if (SUCCEEDED(read)) {
            Print(value.vt == VT_LPWSTR ? Narrow(value.pwszVal) : std::string());
            status = 0;
        }
        PropVariantClear(&value);
    }
    if (store)
        store->Release();
    if (file)
        file->Release();
    link->Release();
    return status;
}

}

int main(int argc, char** argv)
{
    // Line ends as written: the test reads them on Linux.
    _setmode(_fileno(stdout), _O_BINARY);
    // Positions and sizes in the screen's own pixels, as the DPI-aware program has them.
    SetProcessDPIAware();
    std::string const command = argc > 1 ? argv[1] : "";
    if (command == "windows")
        return Windows();
    if (command == "frame")
        return FrameFacts();
    if (command == "texts" && argc == 3)
        return Texts(argv[2]);
    if (command == "cells" && argc == 6) {
        std::fputs(tarvik::probe::SceneTextCells(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                       std::atoi(argv[5]))
                       .c_str(),
            stdout);
        return 0;
    }
    if (command == "appid" && argc == 3)
        return AppIdOf(argv[2]);
    std::fputs("usage: wine-probe windows | frame | texts HANDLE | cells A B WALKER MODE | appid SHORTCUT\n",
        stderr);
    return 2;
}
