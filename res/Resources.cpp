/*
 * Holds the menus, accelerators, strings and about box as constant tables and hands them out
 * through small accessors. Nothing is copied or translated here: callers get spans, views and
 * references into static data, which stay valid for the whole run. The tables are tied together by
 * command id, so one id can name a menu item, the keys that trigger it and its prompt in the
 * string table. DocStringField then cuts a text with several fields, such as string 128, into its
 * parts.
 */
#include "res/Resources.h"

// The tables' texts are marked for lupdate, which reads this macro by name; the tables themselves
// hold the Chinese sources on every platform, Qt or not.
#ifndef QT_TRANSLATE_NOOP
#    define QT_TRANSLATE_NOOP(context, text) text
#endif

#include <algorithm>
#include <array>

namespace tarvik::res {

namespace {

// The shortcut after the tab is part of the label; the key itself is bound in kAccelerators, so a
// change of key has to be made in both. The greyed item carries the first id of the range 57616 to
// 57631.
constexpr MenuItem kFileItems[] = {
    { ID_FILE_NEW, QT_TRANSLATE_NOOP("Menu", "新建(&N)\tCtrl+N") },
    { ID_FILE_OPEN, QT_TRANSLATE_NOOP("Menu", "打开(&O)...\tCtrl+O") },
    { ID_FILE_SAVE, QT_TRANSLATE_NOOP("Menu", "保存(&S)\tCtrl+S") },
    { ID_FILE_SAVE_AS, QT_TRANSLATE_NOOP("Menu", "另存为(&A)...") },
    { 0, "" },
    { ID_FILE_MRU_FILE1, QT_TRANSLATE_NOOP("Menu", "最近的文件"), true },
    { 0, "" },
    { ID_APP_EXIT, QT_TRANSLATE_NOOP("Menu", "退出(&X)") },
};

constexpr MenuItem kEditItems[] = {
    { ID_EDIT_UNDO, QT_TRANSLATE_NOOP("Menu", "撤消(&U)\tCtrl+Z") },
    { 0, "" },
    { ID_EDIT_CUT, QT_TRANSLATE_NOOP("Menu", "剪切(&T)\tCtrl+X") },
    { ID_EDIT_COPY, QT_TRANSLATE_NOOP("Menu", "复制(&C)\tCtrl+C") },
    { ID_EDIT_PASTE, QT_TRANSLATE_NOOP("Menu", "粘贴(&P)\tCtrl+V") },
};

constexpr MenuItem kHelpItems[] = {
    { ID_HELP, QT_TRANSLATE_NOOP("Menu", "使用说明(&H)\tF1") },
    { ID_APP_ABOUT, QT_TRANSLATE_NOOP("Menu", "关于 Tarvik(&A)...") },
};

// Each popup refers to its item array by span, so the arrays need static storage and must be
// defined above.
constexpr Popup kMainMenu[] = {
    { QT_TRANSLATE_NOOP("Menu", "文件(&F)"), kFileItems },
    { QT_TRANSLATE_NOOP("Menu", "编辑(&E)"), kEditItems },
    { QT_TRANSLATE_NOOP("Menu", "帮助(&H)"), kHelpItems },
};

// A command may have several keys: Ctrl+Z and Alt+Backspace both give ID_EDIT_UNDO, though the
// menu label names only the first. The two pane commands have keys but no menu item.
constexpr Accelerator kAccelerators[] = {
    { "Ctrl+N", ID_FILE_NEW },
    { "Ctrl+O", ID_FILE_OPEN },
    { "Ctrl+S", ID_FILE_SAVE },
    { "Ctrl+Z", ID_EDIT_UNDO },
    { "Ctrl+X", ID_EDIT_CUT },
    { "Ctrl+C", ID_EDIT_COPY },
    { "Ctrl+V", ID_EDIT_PASTE },
    { "Alt+Backspace", ID_EDIT_UNDO },
    { "Shift+Del", ID_EDIT_CUT },
    { "Ctrl+Ins", ID_EDIT_COPY },
    { "Shift+Ins", ID_EDIT_PASTE },
    { "F1", ID_HELP },
    { "F6", ID_NEXT_PANE },
    { "Shift+F6", ID_PREV_PANE },
};

struct StringEntry {
    int id;
    std::string_view text;
};

// Shared by the sixteen entries 57616 to 57631, so the text is marked for translation once.
constexpr std::string_view kOpenThisDocument = QT_TRANSLATE_NOOP("StringTable", "打开此文档");

// Only 128 and 57344 show anywhere: the frame has no status bar or tool bar for the prompts. The
// prompts are in the catalogues all the same, for a shell that shows them.
constexpr StringEntry kStrings[] = {
    { IDR_MAINFRAME, "Tarvik\n\nTarvik\n\n\nTarvik.Document\nTarvik.Document" },
    { IDS_APP_TITLE, "Tarvik" },
    { 57345, QT_TRANSLATE_NOOP("StringTable", "就绪") },
    { 57600, QT_TRANSLATE_NOOP("StringTable", "创建新文档\n新建") },
    { 57601, QT_TRANSLATE_NOOP("StringTable", "打开现有文档\n打开") },
    { 57602, QT_TRANSLATE_NOOP("StringTable", "关闭活动文档\n关闭") },
    { 57603, QT_TRANSLATE_NOOP("StringTable", "保存活动文档\n保存") },
    { 57604, QT_TRANSLATE_NOOP("StringTable", "用新名称保存活动文档\n另存为") },
    { 57616, kOpenThisDocument }, { 57617, kOpenThisDocument }, { 57618, kOpenThisDocument }, { 57619, kOpenThisDocument },
    { 57620, kOpenThisDocument }, { 57621, kOpenThisDocument }, { 57622, kOpenThisDocument }, { 57623, kOpenThisDocument },
    { 57624, kOpenThisDocument }, { 57625, kOpenThisDocument }, { 57626, kOpenThisDocument }, { 57627, kOpenThisDocument },
    { 57628, kOpenThisDocument }, { 57629, kOpenThisDocument }, { 57630, kOpenThisDocument }, { 57631, kOpenThisDocument },
    { 57632, QT_TRANSLATE_NOOP("StringTable", "清除所选内容\n清除") },
    { 57633, QT_TRANSLATE_NOOP("StringTable", "清除全部内容\n全部清除") },
    { 57634, QT_TRANSLATE_NOOP("StringTable", "复制所选内容，将其放入剪贴板\n复制") },
    { 57635, QT_TRANSLATE_NOOP("StringTable", "剪切所选内容，将其放入剪贴板\n剪切") },
    { 57636, QT_TRANSLATE_NOOP("StringTable", "查找指定的文本\n查找") },
    { 57637, QT_TRANSLATE_NOOP("StringTable", "插入剪贴板内容\n粘贴") },
    { 57640, QT_TRANSLATE_NOOP("StringTable", "重复上一操作\n重复") },
    { 57641, QT_TRANSLATE_NOOP("StringTable", "用其他文本替换特定的文本\n替换") },
    { 57642, QT_TRANSLATE_NOOP("StringTable", "选定整个文档\n全选") },
    { 57643, QT_TRANSLATE_NOOP("StringTable", "撤消上一操作\n撤消") },
    { 57644, QT_TRANSLATE_NOOP("StringTable", "重做上次撤消的操作\n重做") },
    { 57653, QT_TRANSLATE_NOOP("StringTable", "将活动窗口拆分为多个窗格\n拆分") },
    { 57664, QT_TRANSLATE_NOOP("StringTable", "显示程序信息、版本号和版权信息\n关于") },
    { ID_HELP, QT_TRANSLATE_NOOP("StringTable", "再次显示使用说明\n使用说明") },
    { 57665, QT_TRANSLATE_NOOP("StringTable", "退出应用程序；提示保存文档\n退出") },
    { 57680, QT_TRANSLATE_NOOP("StringTable", "切换到下一个窗格\n下一窗格") },
    { 57681, QT_TRANSLATE_NOOP("StringTable", "切换回上一个窗格\n上一窗格") },
    { 59136, "EXT" },
    { 59137, "CAP" },
    { 59138, "NUM" },
    { 59139, "SCRL" },
    { 59140, "OVR" },
    { 59141, "REC" },
    { 61184, QT_TRANSLATE_NOOP("StringTable", "更改窗口大小") },
    { 61185, QT_TRANSLATE_NOOP("StringTable", "更改窗口位置") },
    { 61186, QT_TRANSLATE_NOOP("StringTable", "将窗口缩小成图标") },
    { 61187, QT_TRANSLATE_NOOP("StringTable", "将窗口放大到最大尺寸") },
    { 61188, QT_TRANSLATE_NOOP("StringTable", "切换到下一个文档窗口") },
    { 61189, QT_TRANSLATE_NOOP("StringTable", "切换到上一个文档窗口") },
    { 61190, QT_TRANSLATE_NOOP("StringTable", "关闭活动窗口并提示保存文档") },
    { 61202, QT_TRANSLATE_NOOP("StringTable", "将窗口恢复到正常大小") },
    { 61203, QT_TRANSLATE_NOOP("StringTable", "激活任务列表") },
};

// The icon's content is its id written as text, not a caption, and is therefore not marked for
// translation. Controls must fit the 170 by 62 box below: the button ends at 113 + 50 = 163 and 41
// + 14 = 55, which leaves 7 units on both sides.
constexpr DialogControl kAboutControls[] = {
    { ControlKind::Icon, IDC_STATIC, "128", 14, 14, 21, 20 },
    { ControlKind::Text, IDC_STATIC, QT_TRANSLATE_NOOP("CAboutDlg", "Tarvik，1.0 版"), 42, 14, 114, 8 },
    { ControlKind::Text, IDC_STATIC, QT_TRANSLATE_NOOP("CAboutDlg", "一维吃豆游戏的最佳策略演示"), 42, 26, 114, 8 },
    { ControlKind::DefaultButton, IDOK_BUTTON, QT_TRANSLATE_NOOP("CAboutDlg", "确定"), 113, 41, 50, 14 },
};

constexpr DialogTemplate kAboutBox { 0, 0, 170, 62, QT_TRANSLATE_NOOP("CAboutDlg", "关于 Tarvik"), 9, kAboutControls };

}

std::span<Popup const> MainMenu() { return kMainMenu; }

std::span<Accelerator const> MainAccelerators() { return kAccelerators; }

// The result is the source text, still to be translated by the caller. No entry has an empty text,
// so an empty result means that the id is unknown.
std::string_view LoadText(int id)
{
    // A linear search lets the entries stand in any order: ID_HELP, 57670, comes before 57665. If
    // an id were repeated, the first entry would win.
    auto const* entry = std::find_if(std::begin(kStrings), std::end(kStrings),
        [id](StringEntry const& candidate) { return candidate.id == id; });
    return entry == std::end(kStrings) ? std::string_view {} : entry->text;
}

// String 128 begins "Tarvik", line feed, line feed, "Tarvik": field 0 is "Tarvik", field 1 is
// empty and field 2 is "Tarvik" again. An index past the last field also gives an empty view, and
// a negative one acts as 0. The result points into docString and lives no longer than its
// characters.
std::string_view DocStringField(std::string_view docString, int index)
{
    // Each turn drops one field together with its line feed.
    for (; index > 0; --index) {
        auto const lineFeed = docString.find('\n');
        if (lineFeed == std::string_view::npos)
            return {};
        docString.remove_prefix(lineFeed + 1);
    }
    // The last field has no line feed after it; find then gives npos, and substr takes all that is
    // left.
    return docString.substr(0, docString.find('\n'));
}

DialogTemplate const& AboutBox() { return kAboutBox; }

}
