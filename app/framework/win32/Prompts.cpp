#include "app/framework/win32/Prompts.h"

#include "app/framework/win32/Language.h"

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
    return Tr(TARVIK_TEXT("Prompts", "所有文件 (*.*)")) + L'\0' + L"*.*" + L'\0';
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

}

void Prompts::ShowMessageBox(WindowHandle owner, std::wstring const& text, std::wstring const& caption)
{
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK);
}

std::wstring Prompts::AskOpenFileName(WindowHandle owner)
{
    std::vector<wchar_t> path(kPathCapacity, L'\0');
    std::wstring const filter = AllFiles();
    std::wstring const documents = DocumentsFolder();
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    // A name with a folder (a document saved before) starts there instead.
    dialog.lpstrInitialDir = documents.empty() ? nullptr : documents.c_str();
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetOpenFileNameW(&dialog))
        return {};
    return path.data();
}

std::wstring Prompts::AskSaveFileName(WindowHandle owner, std::wstring const& suggestedName)
{
    std::vector<wchar_t> path(kPathCapacity, L'\0');
    suggestedName.copy(path.data(), std::min<std::size_t>(suggestedName.size(), kPathCapacity - 1));
    std::wstring const filter = AllFiles();
    std::wstring const documents = DocumentsFolder();
    OPENFILENAMEW dialog {};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCapacity;
    // A name with a folder (a document saved before) starts there instead.
    dialog.lpstrInitialDir = documents.empty() ? nullptr : documents.c_str();
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
    if (!GetSaveFileNameW(&dialog))
        return {};
    return path.data();
}

}
