// Looks at the Windows program from beside it, in the same Wine prefix and on the same X server,
// as a test needs: the top-level windows, the frame and its view, the view's pixels, the menu, a
// box's texts, and the cells of the texts the program draws. Prints UTF-8, one fact a line.
//
//   wine-probe windows            every visible top-level window: handle class rect title
//   wine-probe frame              the frame: rect, styles, caption, the view's client area on screen
//   wine-probe capture FILE.ppm   the view's client pixels
//   wine-probe menu               the frame's menu bar: popup index, item id, state, text
//   wine-probe texts HANDLE       the texts of a window's child controls
//   wine-probe cells A B WALKER MODE   the text cells of that scene (GDI's fonts, the screen's DPI)

#include "app/framework/win32/Unicode.h"
#include "tests/windows/ProbeCells.h"

#include <windows.h>

#include <cstdio>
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
    Print("viewclass " + Hex(static_cast<unsigned long>(GetClassLongPtrW(view, GCL_STYLE))) + " "
        + std::to_string(static_cast<long long>(GetClassLongPtrW(view, GCLP_HBRBACKGROUND))));
    return 0;
}

int Capture(char const* file)
{
    HWND const view = ViewOf(Frame());
    if (!view)
        return 1;
    RECT client {};
    GetClientRect(view, &client);
    int const width = client.right, height = client.bottom;
    HDC const dc = GetDC(view);
    HDC const memory = CreateCompatibleDC(dc);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP const bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ const previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, dc, 0, 0, SRCCOPY);
    GdiFlush();
    std::FILE* out = std::fopen(file, "wb");
    if (!out)
        return 1;
    std::fprintf(out, "P6\n%d %d\n255\n", width, height);
    auto const* pixels = static_cast<unsigned char const*>(bits);
    for (int index = 0; index < width * height; ++index) {
        unsigned char const rgb[3] = { pixels[4 * index + 2], pixels[4 * index + 1], pixels[4 * index] };
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(view, dc);
    return 0;
}

int Menu()
{
    HWND const frame = Frame();
    HMENU const bar = frame ? GetMenu(frame) : nullptr;
    if (!bar)
        return 1;
    for (int popupIndex = 0; popupIndex < GetMenuItemCount(bar); ++popupIndex) {
        HMENU const popup = GetSubMenu(bar, popupIndex);
        for (int item = 0; popup && item < GetMenuItemCount(popup); ++item) {
            wchar_t text[512] {};
            GetMenuStringW(popup, static_cast<UINT>(item), text, 512, MF_BYPOSITION);
            UINT const state = GetMenuState(popup, static_cast<UINT>(item), MF_BYPOSITION);
            Print(std::to_string(popupIndex) + " " + std::to_string(GetMenuItemID(popup, item)) + " "
                + std::string(state & (MF_GRAYED | MF_DISABLED) ? "grey" : "on") + " " + Escaped(text));
        }
    }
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

}

int main(int argc, char** argv)
{
    std::string const command = argc > 1 ? argv[1] : "";
    if (command == "windows")
        return Windows();
    if (command == "frame")
        return FrameFacts();
    if (command == "capture" && argc == 3)
        return Capture(argv[2]);
    if (command == "menu")
        return Menu();
    if (command == "texts" && argc == 3)
        return Texts(argv[2]);
    if (command == "cells" && argc == 6) {
        std::fputs(tarvik::probe::SceneTextCells(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]),
                       std::atoi(argv[5]))
                       .c_str(),
            stdout);
        return 0;
    }
    std::fputs("usage: wine-probe windows | frame | capture FILE | menu | texts HANDLE | cells A B WALKER MODE\n",
        stderr);
    return 2;
}
