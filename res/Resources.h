#pragma once

#include "res/Resource.h"

#include <span>
#include <string_view>

namespace tarvik::res {

// The texts of these tables are written in Chinese and marked for translation under the contexts
// below (res/translations): the Qt edition shows them through Translated(context, text)
// (res/Translated.h).
inline constexpr char const* kMenuContext = "Menu";
inline constexpr char const* kAboutContext = "CAboutDlg";
inline constexpr char const* kStringContext = "StringTable";

// Menu 128. A separator is an item with id 0 and no text; `&` marks the mnemonic, the text after
// a tab is the shortcut shown at the right edge.
struct MenuItem {
    int id;
    std::string_view text;
    bool greyed { false };
};

struct Popup {
    std::string_view text;
    std::span<MenuItem const> items;
};

std::span<Popup const> MainMenu();

// Accelerator table 128, in order. Keys are in QKeySequence's portable text form.
struct Accelerator {
    std::string_view key;
    int command;
};

std::span<Accelerator const> MainAccelerators();

// The string table; an unknown id gives an empty text.
std::string_view LoadText(int id);

// Field `index` (0-based) of a line-feed separated document string.
std::string_view DocStringField(std::string_view docString, int index);
inline constexpr int kDocWindowTitle = 0;
inline constexpr int kDocName = 1;

// Dialog 100, the about box, in dialog units.
enum class ControlKind { Icon, Text, DefaultButton };

struct DialogControl {
    ControlKind kind;
    int id;
    std::string_view content;
    int x, y, cx, cy;
};

struct DialogTemplate {
    int x, y, cx, cy;
    std::string_view caption;
    int fontPoints;
    std::span<DialogControl const> controls;
};

DialogTemplate const& AboutBox();

// The compiled catalogues, <name>_<language>.qm, one for each res/translations/*.ts.
inline constexpr std::string_view kTranslationsFolder = ":/translations";
inline constexpr std::string_view kCatalogueName = "tarvik";

// The main icon, 128, at every size it is drawn in (Qt resource paths).
inline constexpr int kIconSizes[] = { 16, 24, 32, 48, 256 };
inline constexpr std::string_view kIconResource = ":/icons/tarvik-%1.png";

}
