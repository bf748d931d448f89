// The built tarvik.exe's resources against res/'s tables, which the other editions draw their
// menus, keys, strings and about box from: one source of truth, checked where it ends up.

#include <windows.h>

#include "app/framework/win32/Unicode.h"
#include "res/Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {
namespace {

// The language is half of a resource's identity here: these come to 0x0804 and 0x0409, and the
// lookups below ask for one or the other by name.
WORD const kChinese = MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED);
WORD const kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// Keeps this test's own path up to and including the last backslash and puts the program's name
// after it: C:\out\tests.exe gives C:\out\tarvik.exe. With no backslash, npos + 1 wraps to 0 and
// the bare name is left.
std::wstring ProgramPath()
{
    wchar_t own[MAX_PATH] {};
    GetModuleFileNameW(nullptr, own, MAX_PATH);
    std::wstring path = own;
    return path.substr(0, path.find_last_of(L'\\') + 1) + L"tarvik.exe";
}

// Maps the program once for the whole suite. The tests share that one handle and only read through
// it, so they can run in any order.
class ProgramResources : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Mapped for its resources alone: neither the program's code runs nor are its imports
        // loaded.
        s_module = LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(s_module, nullptr) << "cannot load tarvik.exe beside the test";
    }
    static void TearDownTestSuite() { FreeLibrary(s_module); }

    // Gives an empty vector when the resource is not there, so callers assert on the size before
    // they read. The bytes are copied out, so the result does not depend on the module staying
    // loaded.
    static std::vector<unsigned char> Bytes(LPCWSTR type, LPCWSTR name, WORD language)
    {
        HRSRC const found = FindResourceExW(s_module, type, name, language);
        if (!found)
            return {};
        auto const* data = static_cast<unsigned char const*>(LockResource(LoadResource(s_module, found)));
        return std::vector<unsigned char>(data, data + SizeofResource(s_module, found));
    }

    // Collects every language under which one resource is stored. A resource that does not exist
    // gives an empty list, which fails a comparison just as an extra language does.
    static std::vector<WORD> Languages(LPCWSTR type, LPCWSTR name)
    {
        std::vector<WORD> languages;
        EnumResourceLanguagesW(s_module, type, name,
            [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list) -> BOOL {
                // The callback captures nothing, since Windows takes a plain function pointer; the
                // vector travels through the LONG_PTR instead. Returning TRUE keeps the
                // enumeration going.
                reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
                return TRUE;
            },
            reinterpret_cast<LONG_PTR>(&languages));
        return languages;
    }

    static inline HMODULE s_module { nullptr };
};

// The virtual-key entry that a portable key text ("Ctrl+N", "Shift+Del", "F6") stands for.
ACCEL AccelOf(std::string_view key, int command)
{
    ACCEL accel { FVIRTKEY, 0, static_cast<WORD>(command) };
    struct Modifier {
        std::string_view prefix;
        BYTE flag;
    };
    // Each prefix is tried once, in this order, and cut off when found, so "Ctrl+Shift+S" leaves
    // "S" with both flags set. Key texts have to name their modifiers in the same order:
    // "Shift+Ctrl+S" would leave "Ctrl+S", which matches no key below.
    for (auto const& [prefix, flag] : { Modifier { "Ctrl+", FCONTROL }, Modifier { "Alt+", FALT }, Modifier { "Shift+", FSHIFT } }) {
        if (key.starts_with(prefix)) {
            accel.fVirt = static_cast<BYTE>(accel.fVirt | flag);
            key.remove_prefix(prefix.size());
        }
    }
    // "F6" becomes VK_F1 + 6 - 1, which is VK_F6, while a lone "F" is the letter and falls to the
    // last case. Virtual-key codes of letters and digits equal their capital ASCII codes, so one
    // character serves as it is. A text that fits no case leaves the key 0.
    if (key == "Backspace")
        accel.key = VK_BACK;
    else if (key == "Del")
        accel.key = VK_DELETE;
    else if (key == "Ins")
        accel.key = VK_INSERT;
    else if (key.size() > 1 && key[0] == 'F')
        accel.key = static_cast<WORD>(VK_F1 + std::stoi(std::string(key.substr(1))) - 1);
    else if (key.size() == 1)
        accel.key = static_cast<WORD>(key[0]);
    return accel;
}

// Walks both menus by position, so order counts as well as content. The counts are asserted before
// each loop, because the loops index the built menu by the table's sizes.
TEST_F(ProgramResources, MenuIsTheTable)
{
    HMENU const menu = LoadMenuW(s_module, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(menu, nullptr);
    auto const popups = res::MainMenu();
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(popups.size()));
    for (std::size_t p = 0; p < popups.size(); ++p) {
        wchar_t title[128] {};
        GetMenuStringW(menu, static_cast<UINT>(p), title, 128, MF_BYPOSITION);
        EXPECT_EQ(title, Widen(popups[p].text));
        HMENU const popup = GetSubMenu(menu, static_cast<int>(p));
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(GetMenuItemCount(popup), static_cast<int>(popups[p].items.size())) << p;
        for (std::size_t i = 0; i < popups[p].items.size(); ++i) {
            auto const& item = popups[p].items[i];
            wchar_t text[128] {};
            MENUITEMINFOW info {};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STATE | MIIM_STRING;
            info.dwTypeData = text;
            // The buffer's capacity on the way in; Windows replaces it with the text's length, so
            // it is set afresh for each item.
            info.cch = 128;
            ASSERT_TRUE(GetMenuItemInfoW(popup, static_cast<UINT>(i), TRUE, &info));
            EXPECT_EQ(info.wID, static_cast<UINT>(item.id)) << p << "/" << i;
            // An id of 0 is the table's mark for a separator, and the built item must agree in
            // both directions.
            EXPECT_EQ((info.fType & MFT_SEPARATOR) != 0, item.id == 0) << p << "/" << i;
            EXPECT_EQ(std::wstring(text), Widen(item.text)) << p << "/" << i;
            if (item.id != 0)
                EXPECT_EQ((info.fState & MFS_GRAYED) != 0, item.greyed) << p << "/" << i;
        }
    }
    // A loaded menu that belongs to no window has to be destroyed by its loader; its popups go
    // with it.
    DestroyMenu(menu);
}

TEST_F(ProgramResources, AcceleratorsAreTheTableInOrder)
{
    HACCEL const table = LoadAcceleratorsW(s_module, MAKEINTRESOURCEW(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // Without a buffer the call only returns the number of entries, which sizes the vector for the
    // second call.
    std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
    CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
    auto const expected = res::MainAccelerators();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ACCEL const want = AccelOf(expected[i].key, expected[i].command);
        // Bit 0x80 marks the last entry of an accelerator resource and is no modifier, so it is
        // masked off before comparing.
        EXPECT_EQ(entries[i].fVirt & ~0x80, want.fVirt) << expected[i].key;
        EXPECT_EQ(entries[i].key, want.key) << expected[i].key;
        EXPECT_EQ(entries[i].cmd, want.cmd) << expected[i].key;
    }
    DestroyAcceleratorTable(table);
}

TEST_F(ProgramResources, StringTableIsTheTable)
{
    int compared = 0;
    // Every 16-bit id is tried, not just those in the table, so a string that is only in the
    // program fails too.
    for (int id = 0; id <= 0xFFFF; ++id) {
        wchar_t const* text = nullptr;
        // With a buffer size of 0, LoadStringW copies nothing and stores a pointer to the
        // resource's own text instead. That text has no terminating NUL, so the returned length
        // decides where it ends. A missing string returns 0 and compares as empty.
        int const length = LoadStringW(s_module, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
        std::wstring const built = length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
        std::wstring const table = Widen(res::LoadText(id));
        EXPECT_EQ(built, table) << "string " << id;
        compared += !table.empty();
    }
    // Not vacuous: the table's 56 entries were all there to compare.
    EXPECT_EQ(compared, 56);
}

// Reads a dialog template: sizes, ordinals and NUL-terminated UTF-16 texts.
class TemplateReader {
public:
    // Keeps a reference, not a copy: the bytes have to outlive the reader.
    explicit TemplateReader(std::vector<unsigned char> const& bytes)
        : m_bytes(bytes)
    {
    }
    template<typename T>
    T Read()
    {
        T value {};
        // Copied rather than cast, so a value can be read at any offset whatever its alignment.
        std::memcpy(&value, m_bytes.data() + m_offset, sizeof value);
        m_offset += sizeof value;
        return value;
    }
    std::wstring Text()
    {
        std::wstring text;
        // The terminator is consumed but not kept, so the next read starts at the following field.
        // An empty text still takes up one word.
        for (wchar_t c = Read<wchar_t>(); c; c = Read<wchar_t>())
            text.push_back(c);
        return text;
    }
    // An ordinal (0xFFFF then its number) as "#number", else the text.
    std::wstring TextOrOrdinal()
    {
        // Only looks, so that a plain text is still read from its first character. The words
        // 0xFFFF, 0x0082 give "#130"; a single 0 word gives an empty text.
        if (Peek() == 0xFFFF) {
            Read<WORD>();
            return L"#" + std::to_wstring(Read<WORD>());
        }
        return Text();
    }
    // Rounds up to a multiple of 4 counted from the template's start: 54 becomes 56, and 56 stays.
    void AlignToDword() { m_offset = (m_offset + 3) & ~std::size_t { 3 }; }

private:
    WORD Peek() const
    {
        WORD value {};
        std::memcpy(&value, m_bytes.data() + m_offset, sizeof value);
        return value;
    }
    std::vector<unsigned char> const& m_bytes;
    std::size_t m_offset { 0 };
};

// Reads the extended template field by field in its stored order. Each read moves the offset, so a
// check that is dropped, added or given another width shifts everything after it.
TEST_F(ProgramResources, AboutBoxIsDialog100AsTabled)
{
    auto const bytes = Bytes(RT_DIALOG, MAKEINTRESOURCEW(IDD_ABOUTBOX), kChinese);
    ASSERT_FALSE(bytes.empty());
    auto const& dialog = res::AboutBox();
    TemplateReader reader(bytes);
    EXPECT_EQ(reader.Read<WORD>(), 1);
    EXPECT_EQ(reader.Read<WORD>(), 0xFFFF) << "not an extended template";
    EXPECT_EQ(reader.Read<DWORD>(), 0u) << "help id";
    EXPECT_EQ(reader.Read<DWORD>(), 0u) << "extended style";
    EXPECT_EQ(reader.Read<DWORD>(), 0x80C800C8u);
    WORD const count = reader.Read<WORD>();
    // Asserted, since the loop below reads as many controls as the table has.
    ASSERT_EQ(count, dialog.controls.size());
    EXPECT_EQ(reader.Read<short>(), dialog.x);
    EXPECT_EQ(reader.Read<short>(), dialog.y);
    EXPECT_EQ(reader.Read<short>(), dialog.cx);
    EXPECT_EQ(reader.Read<short>(), dialog.cy);
    EXPECT_EQ(reader.TextOrOrdinal(), L"") << "menu";
    EXPECT_EQ(reader.TextOrOrdinal(), L"") << "class";
    EXPECT_EQ(reader.Text(), Widen(dialog.caption));
    EXPECT_EQ(reader.Read<WORD>(), dialog.fontPoints);
    EXPECT_EQ(reader.Read<WORD>(), 0) << "weight";
    // Italic and character set take one byte each, and together they bring the offset back to a
    // whole word for the font's name.
    EXPECT_EQ(reader.Read<BYTE>(), 0) << "italic";
    EXPECT_EQ(reader.Read<BYTE>(), DEFAULT_CHARSET);
    EXPECT_EQ(reader.Text(), L"MS Shell Dlg");

    struct Expected {
        DWORD style;
        std::wstring windowClass;
    };
    // One entry for each control, in the table's order and found by index, so a control added to
    // the table needs its style and class here too.
    Expected const kinds[] = { { 0x50000003, L"#130" }, { 0x50020080, L"#130" }, { 0x50020000, L"#130" },
        { 0x50030001, L"#128" } };
    for (std::size_t i = 0; i < dialog.controls.size(); ++i) {
        auto const& control = dialog.controls[i];
        // Every control starts on a DWORD boundary, while the texts before it can end halfway
        // between two.
        reader.AlignToDword();
        EXPECT_EQ(reader.Read<DWORD>(), 0u) << i;
        EXPECT_EQ(reader.Read<DWORD>(), 0u) << i;
        EXPECT_EQ(reader.Read<DWORD>(), kinds[i].style) << i;
        EXPECT_EQ(reader.Read<short>(), control.x) << i;
        EXPECT_EQ(reader.Read<short>(), control.y) << i;
        EXPECT_EQ(reader.Read<short>(), control.cx) << i;
        EXPECT_EQ(reader.Read<short>(), control.cy) << i;
        EXPECT_EQ(reader.Read<int>(), control.id) << i;
        EXPECT_EQ(reader.TextOrOrdinal(), kinds[i].windowClass) << i;
        // An icon's content is a resource number, stored as an ordinal: "7" in the table is
        // expected as "#7". Other controls store their text itself.
        std::wstring const content = control.kind == res::ControlKind::Icon ? L"#" + Widen(control.content)
                                                                            : Widen(control.content);
        EXPECT_EQ(reader.TextOrOrdinal(), content) << i;
        EXPECT_EQ(reader.Read<WORD>(), 0) << "no creation data";
    }
}

TEST_F(ProgramResources, ChineseResourcesAndAnEnglishManifest)
{
    struct Entry {
        LPCWSTR type;
        int name;
        WORD language;
    };
    // Strings are stored in blocks of 16, and the block's number is id / 16 + 1: string 40 would
    // be in block 3. The two string rows therefore check the blocks that hold those ids.
    Entry const entries[] = {
        { RT_MENU, IDR_MAINFRAME, kChinese },
        { RT_ACCELERATOR, IDR_MAINFRAME, kChinese },
        { RT_DIALOG, IDD_ABOUTBOX, kChinese },
        { RT_GROUP_ICON, IDR_MAINFRAME, kChinese },
        { RT_GROUP_ICON, IDR_TarvikTYPE, kChinese },
        { RT_VERSION, 1, kChinese },
        { RT_STRING, IDR_MAINFRAME / 16 + 1, kChinese },
        { RT_STRING, IDS_APP_TITLE / 16 + 1, kChinese },
        { RT_MANIFEST, 1, kEnglish },
    };
    for (auto const& entry : entries) {
        // Equality with a list of one demands that the resource exists in this language and in no
        // other. The type is a number in the form of a pointer and points to no text, so it is
        // printed as a number.
        EXPECT_EQ(Languages(entry.type, MAKEINTRESOURCEW(entry.name)), std::vector<WORD> { entry.language })
            << reinterpret_cast<UINT_PTR>(entry.type) << " " << entry.name;
    }
}

#pragma pack(push, 2)
// One image's entry as stored in an icon group, 14 bytes long. Default packing would pad it to 16,
// and each entry after the first would be read from the wrong place.
struct GroupIconEntry {
    BYTE width;
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ProgramResources, IconGroupsHoldTheirImagesInOrder)
{
    struct Image {
        int size;
        int bits;
    };
    // Size in pixels and bits per pixel, in the order in which the group must list them.
    std::vector<Image> const main = { { 48, 4 }, { 32, 4 }, { 24, 4 }, { 16, 4 }, { 48, 8 }, { 32, 8 }, { 24, 8 },
        { 16, 8 }, { 256, 32 }, { 48, 32 }, { 32, 32 }, { 24, 32 }, { 16, 32 } };
    std::vector<Image> const document = { { 32, 4 }, { 16, 4 }, { 32, 8 }, { 16, 8 } };
    for (auto const& [group, images] : { std::pair { IDR_MAINFRAME, main }, std::pair { IDR_TarvikTYPE, document } }) {
        auto const bytes = Bytes(RT_GROUP_ICON, MAKEINTRESOURCEW(group), kChinese);
        ASSERT_GE(bytes.size(), 6u) << group;
        // The group opens with three words, and the third, at offset 4, is the number of images.
        // The entries follow from offset 6, so the third one starts at 6 + 2 * 14 = 34.
        WORD count = 0;
        std::memcpy(&count, bytes.data() + 4, sizeof count);
        ASSERT_EQ(count, images.size()) << group;
        for (std::size_t i = 0; i < images.size(); ++i) {
            GroupIconEntry entry {};
            std::memcpy(&entry, bytes.data() + 6 + i * sizeof entry, sizeof entry);
            // A byte cannot hold 256, so the format writes that width as 0.
            EXPECT_EQ(entry.width == 0 ? 256 : entry.width, images[i].size) << group << "/" << i;
            EXPECT_EQ(entry.bitCount, images[i].bits) << group << "/" << i;
            // The group holds only descriptions; the pixels are in a separate icon resource that
            // the entry names by its id.
            auto const image = Bytes(RT_ICON, MAKEINTRESOURCEW(entry.id), kChinese);
            ASSERT_FALSE(image.empty()) << group << "/" << i;
            // Checked both ways: the 256 pixel image must be a PNG, and the smaller ones must not
            // be.
            bool const png = image.size() > 4 && std::memcmp(image.data(), "\x89PNG", 4) == 0;
            EXPECT_EQ(png, images[i].size == 256) << group << "/" << i;
        }
    }
}

// Looks up one string under the language and code page 080404B0, the same pair that the
// translation entry is checked for below. The value found points into the block, so it is copied.
// A missing string gives nullopt, which sets it apart from an empty one.
std::optional<std::wstring> VersionString(std::vector<unsigned char>& block, std::wstring const& name)
{
    wchar_t* value = nullptr;
    UINT length = 0;
    std::wstring const path = L"\\StringFileInfo\\080404B0\\" + name;
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) || !value)
        return std::nullopt;
    return std::wstring(value);
}

TEST_F(ProgramResources, VersionBlock)
{
    std::wstring const path = ProgramPath();
    // The version calls take the file's path rather than the loaded module: first the size, then
    // the block, into which all later queries point.
    DWORD const size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00000001u);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, 0x40004u);
    EXPECT_EQ(fixed->dwFileType, 1u);
    EXPECT_EQ(fixed->dwFileSubtype, 0u);
    EXPECT_EQ(VersionString(block, L"FileDescription"), L"Tarvik");
    EXPECT_EQ(VersionString(block, L"FileVersion"), L"1.0.0.1");
    EXPECT_EQ(VersionString(block, L"InternalName"), L"Tarvik.exe");
    EXPECT_EQ(VersionString(block, L"OriginalFilename"), L"Tarvik.exe");
    EXPECT_EQ(VersionString(block, L"ProductVersion"), L"1.0.0.1");
    // For these three only their presence is checked, not their wording.
    for (auto const* name : { L"CompanyName", L"LegalCopyright", L"ProductName" })
        EXPECT_TRUE(VersionString(block, name).has_value()) << Narrow(name);
    WORD* translation = nullptr;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length));
    // The length is in bytes: 4 is exactly one pair of language and code page.
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0804);
    EXPECT_EQ(translation[1], 0x04B0);
}

TEST_F(ProgramResources, ManifestAsksForNoPrivilegeAndDeclaresWhatTheProgramCopesWith)
{
    auto const bytes = Bytes(RT_MANIFEST, MAKEINTRESOURCEW(1), kEnglish);
    // Built from the byte range, because the resource need not end in a NUL. A missing manifest
    // gives an empty text, on which the first search fails.
    std::string const manifest(bytes.begin(), bytes.end());
    EXPECT_NE(manifest.find(R"(level="asInvoker")"), std::string::npos);
    EXPECT_NE(manifest.find(R"(uiAccess="false")"), std::string::npos);
    // Per monitor (v2) where Windows knows it, per monitor on Windows 8.1, system-wide before.
    EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
    // The searched text begins at the end of the opening tag, so the tag's attributes do not
    // matter, but the value has to match as a whole.
    EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
    EXPECT_NE(manifest.find(">true</longPathAware>"), std::string::npos);
    // Without these, Windows 8.1 and later present themselves as Windows 8 to the program.
    for (char const* windows : { "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
             "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" })
        EXPECT_NE(manifest.find(std::string(R"(supportedOS Id=")") + windows + '"'), std::string::npos) << windows;
    EXPECT_EQ(manifest.find("dependentAssembly"), std::string::npos);
}

}
}
