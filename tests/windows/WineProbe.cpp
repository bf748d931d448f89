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
//   wine-probe msaa               the view as a screen reader sees it (MSAA): its client object,
//                                 then each child, one property a line
//   wine-probe msaa-do CHILD      the default action of the view's client object (0) or a child
//   wine-probe msaa-events COUNT  waits for COUNT description changes of the view, printing each
//                                 description as read when told ("ready" first, once listening)

#include "app/framework/win32/Unicode.h"
#include "tests/windows/ProbeCells.h"

#include <windows.h>
// The shell's interfaces before the property keys that they define the type of.
#include <shobjidl.h>
#include <propkey.h>
#include <propvarutil.h>
#include <oleacc.h>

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

// The view's client object, as a screen reader in another process gets it.
IAccessible* ViewAccessible()
{
    HWND const view = ViewOf(Frame());
    IAccessible* accessible = nullptr;
    if (!view || FAILED(AccessibleObjectFromWindow(view, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                     reinterpret_cast<void**>(&accessible))))
        return nullptr;
    return accessible;
}

VARIANT Child(long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A string property, "-" for none.
template <typename Getter>
std::string Property(Getter get)
{
    BSTR text = nullptr;
    HRESULT const result = get(&text);
    std::string value = SUCCEEDED(result) && text ? Escaped(text) : (FAILED(result) ? "failed" : "-");
    SysFreeString(text);
    return value;
}

void PrintObject(IAccessible* accessible, long id, std::string const& prefix)
{
    VARIANT const child = Child(id);
    Print(prefix + "name " + Property([&](BSTR* out) { return accessible->get_accName(child, out); }));
    Print(prefix + "description " + Property([&](BSTR* out) { return accessible->get_accDescription(child, out); }));
    Print(prefix + "action " + Property([&](BSTR* out) { return accessible->get_accDefaultAction(child, out); }));
    Print(prefix + "keys " + Property([&](BSTR* out) { return accessible->get_accKeyboardShortcut(child, out); }));
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(accessible->get_accRole(child, &role)) && role.vt == VT_I4)
        Print(prefix + "role " + std::to_string(role.lVal));
    VARIANT state;
    VariantInit(&state);
    if (SUCCEEDED(accessible->get_accState(child, &state)) && state.vt == VT_I4)
        Print(prefix + "state " + Hex(static_cast<unsigned long>(state.lVal)));
    long left = 0, top = 0, width = 0, height = 0;
    if (SUCCEEDED(accessible->accLocation(&left, &top, &width, &height, child)))
        Print(prefix + "location " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(width)
            + " " + std::to_string(height));
}

int Msaa()
{
    IAccessible* const accessible = ViewAccessible();
    if (!accessible)
        return 1;
    PrintObject(accessible, CHILDID_SELF, "");
    long count = 0;
    accessible->get_accChildCount(&count);
    Print("children " + std::to_string(count));
    for (long id = 1; id <= count; ++id)
        PrintObject(accessible, id, "child " + std::to_string(id) + " ");
    accessible->Release();
    return 0;
}

int MsaaDo(char const* child)
{
    IAccessible* const accessible = ViewAccessible();
    if (!accessible)
        return 1;
    HRESULT const result = accessible->accDoDefaultAction(Child(std::atol(child)));
    accessible->Release();
    return SUCCEEDED(result) ? 0 : 1;
}

int s_eventsLeft = 0;

void CALLBACK OnDescriptionChange(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (window != ViewOf(Frame()) || object != OBJID_CLIENT)
        return;
    IAccessible* accessible = nullptr;
    VARIANT found;
    VariantInit(&found);
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
            &found))) {
        Print("description " + Property([&](BSTR* out) { return accessible->get_accDescription(found, out); }));
        accessible->Release();
    }
    std::fflush(stdout);
    if (--s_eventsLeft <= 0)
        PostQuitMessage(0);
}

int MsaaEvents(char const* count)
{
    HWND const view = ViewOf(Frame());
    if (!view)
        return 1;
    DWORD process = 0;
    GetWindowThreadProcessId(view, &process);
    s_eventsLeft = std::atoi(count);
    HWINEVENTHOOK const hook = SetWinEventHook(EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, nullptr,
        OnDescriptionChange, process, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook)
        return 1;
    Print("ready");
    std::fflush(stdout);
    MSG message {};
    while (s_eventsLeft > 0 && GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    UnhookWinEvent(hook);
    return 0;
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
    if (command.starts_with("msaa"))
        CoInitialize(nullptr);
    if (command == "msaa")
        return Msaa();
    if (command == "msaa-do" && argc == 3)
        return MsaaDo(argv[2]);
    if (command == "msaa-events" && argc == 3)
        return MsaaEvents(argv[2]);
    std::fputs("usage: wine-probe windows | frame | texts HANDLE | cells A B WALKER MODE | appid SHORTCUT | msaa\n"
               "       | msaa-do CHILD | msaa-events COUNT\n",
        stderr);
    return 2;
}
