/*
 * Supplies a command's strategy table, either decoded from a file or standard input or filled by
 * the midpoint rule. LoadTable insists on exactly one source, then hands over to ReadTableFile or
 * MidpointTable. Both return positions by positions cells, stored row by row.
 */
#include "tools/TableFile.h"
#include "tools/CommandError.h"
#include "tools/FileAccess.h"

#include "world/StrategyTable.h"
#include "world/Translate.h"

#include <algorithm>
#include <cstdio>

namespace tarvik {

namespace {

// The name the messages give standard input.
std::string DisplayName(std::string const& path)
{
    return path == kStandardInput ? Translate(TARVIK_TEXT("Tool", "标准输入")) : path;
}

FileHandle OpenTableFile(std::string const& path)
{
    if (path == kStandardInput)
        return FileHandle(stdin);
    return OpenFileForReading(path);
}

// One line on a terminal: the window's message has paragraphs. They join with a blank after a
// Latin full stop, and directly after a Chinese one.
std::string OneLine(std::string const& text)
{
    std::string line;
    for (char const c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        // "One.\n\nTwo" becomes "One. Two": the second line break finds the blank already there. A
        // Chinese full stop ends in a byte above 0x7F, so nothing is added after it.
        if (!line.empty() && static_cast<unsigned char>(line.back()) < 0x80 && line.back() != ' ')
            line += ' ';
    }
    return line;
}

}

void AddTableRulesOptions(CLI::App& command, TableRules& rules)
{
    command.add_flag("--allow-incomplete", rules.allowIncomplete,
        "Take a table that ends early: its missing rows follow the midpoint rule, as in the window");
}

// Works the characters back out of the decoded thresholds, so the input need not be read a second
// time.
CharacterPlace FindNonTableCharacter(std::vector<std::int32_t> const& table, int positions, int rows)
{
    // Each cell is its neighbour (column 0: the cell above) plus its character's code minus '0'.
    constexpr std::int64_t kFirstPrintable = ' ';
    // With '0' at code 48, the printable range 32 to 126 allows steps from -16 to 78. A NUL byte
    // shows up as a step of -48.
    constexpr std::int64_t kLastPrintable = '~';
    auto const cell = [&](int r, int c) { return static_cast<std::int64_t>(table[static_cast<std::size_t>(r) * static_cast<std::size_t>(positions) + static_cast<std::size_t>(c)]); };
    // Row 0 has no cells before the diagonal, so row j is line j of the file. With `rows` 5, rows
    // 1 to 4 are examined.
    for (int j = 1; j < std::min(rows, positions); ++j) {
        for (int k = 0; k < j; ++k) {
            // Neighbour 5 and cell 7 give 7 - 5 + 48 = 50, the character '2'. The 64-bit cells
            // keep the difference of two extreme thresholds from overflowing.
            std::int64_t const code = cell(j, k) - (k == 0 ? cell(j - 1, 0) : cell(j, k - 1)) + '0';
            if (code < kFirstPrintable || code > kLastPrintable)
                return { j, k + 1 };
        }
    }
    return {};
}

std::vector<std::int32_t> ReadTableFile(std::string const& path, int positions, TableRules const& rules)
{
    FileHandle file = OpenTableFile(path);
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    int const incompleteRow = ReadStrategyTable(file.get(), table.data(), positions);
    // Must be asked while the handle still holds the stream, before the release below.
    bool const failed = std::ferror(file.get()) != 0;
    // Standard input belongs to the process, so the handle gives it up instead of closing it.
    if (path == kStandardInput)
        (void)file.release();
    // Tested first, because a read error also cuts the table short and would otherwise pass for an
    // incomplete row.
    if (failed)
        throw CommandFailure(DisplayName(path) + ": read error");
    std::string const name = DisplayName(path);
    // Tables are text: a control character or a byte outside ASCII says this file is something else.
    int const rowsRead = incompleteRow != 0 ? incompleteRow : positions;
    // Precedes the test for missing rows, so a file of another kind is not reported as a table
    // that merely ends early.
    if (CharacterPlace const place = FindNonTableCharacter(table, positions, rowsRead); place.line != 0) {
        throw CommandFailure(Translate(TARVIK_TEXT("Tool", "“%1”不是策略表：第 %2 行第 %3 个字符是控制字符或非 ASCII 字节。"),
            { name, std::to_string(place.line), std::to_string(place.character) }));
    }
    if (incompleteRow != 0) {
        if (!rules.allowIncomplete) {
            throw CommandFailure(Translate(TARVIK_TEXT("Tool", "“%1”不完整，从第 %2 行起缺少数据（加上 --allow-incomplete，这些行就使用默认的吃豆策略）。"),
                { name, std::to_string(incompleteRow) }));
        }
        std::fprintf(stderr, "tarvik-strategy: %s\n", OneLine(IncompleteFileMessage(name, incompleteRow)).c_str());
    }
    return table;
}

std::vector<std::int32_t> MidpointTable(int positions)
{
    std::vector<std::int32_t> table(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions));
    FillMidpoint(table.data(), positions);
    return table;
}

std::vector<std::int32_t> LoadTable(std::string const& path, bool midpoint, int positions, TableRules const& rules)
{
    // Runs before anything is opened, so a wrong combination ends as a usage error without
    // touching the file.
    RequireOneTable(path, midpoint);
    return midpoint ? MidpointTable(positions) : ReadTableFile(path, positions, rules);
}

void RequireOneTable(std::string const& path, bool midpoint)
{
    // The two sides are equal in just the two wrong cases: no path and no flag (true == true), or
    // both given (false == false).
    if (path.empty() == !midpoint)
        throw UsageError(midpoint ? "give either FILE or --midpoint, not both" : "give a table FILE or --midpoint");
}

}
