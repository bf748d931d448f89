#include "app/framework/Prompts.h"

#include "app/framework/win32/Application.h"
#include "app/framework/win32/Unicode.h"
#include "world/Translate.h"

#include <windows.h>

#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <vector>

namespace tarvik {

namespace {

// The dialogs' filter: one entry that shows every file (no type of the program's own), its name
// and pattern each ended by a NUL, the list by another.
std::wstring AllFiles()
{
    return Widen(Translate(TARVIK_TEXT("Prompts", "所有文件 (*.*)"))) + L'\0' + L"*.*" + L'\0';
}
constexpr DWORD kPathCapacity = 32768;

// Where the dialogs start: the user's Documents, never the working folder, which is the program's
// own when the Start menu starts it (a Save As there could replace the installed table).
std::wstring DocumentsFolder()
{
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, 0, nullptr, &folder)) && folder)
        path = folder;
    CoTaskMemFree(folder);
    return path;
}

// The common dialog `ask` (the Open or Save As one) with `flags`, starting with `suggested`: the
// name chosen, or empty when cancelled.
std::string AskFileName(std::string const& suggested, DWORD flags, BOOL(WINAPI* ask)(OPENFILENAMEW*))
{
    std::vector<wchar_t> path(kPathCapacity, L'\0');
    std::wstring const suggestedName = Widen(suggested);
    suggestedName.copy(path.data(), std::min<std::size_t>(suggestedName.size(), kPathCapacity - 1));
    std::wstring const filter = AllFiles();
    std::wstring const documents = DocumentsFolder();
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = MainWindowHandle();
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    // A name with a folder (a document saved before) starts there instead.
    dialog.lpstrInitialDir = documents.empty() ? nullptr : documents.c_str();
    dialog.Flags = flags | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!ask(&dialog))
        return {};
    return Narrow(path.data());
}

}

void Prompts::ShowMessage(std::string_view text, std::string_view caption)
{
    MessageBoxW(MainWindowHandle(), Widen(text).c_str(), Widen(caption).c_str(), MB_OK);
}

std::string Prompts::AskOpenFileName()
{
    return AskFileName({}, OFN_FILEMUSTEXIST, GetOpenFileNameW);
}

std::string Prompts::AskSaveFileName(std::string const& utf8SuggestedName)
{
    return AskFileName(utf8SuggestedName, OFN_OVERWRITEPROMPT, GetSaveFileNameW);
}

}
