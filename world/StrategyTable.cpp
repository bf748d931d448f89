/*
 * Fills the threshold table, from a solution file or by the midpoint rule. Lines are gathered into
 * bands as tall as the decoder takes, then decoded together, each band starting from the row above
 * it. At the first incomplete line the rows already gathered are decoded and the midpoint rule
 * fills the rest.
 */
#include "StrategyTable.h"
#include "BandDecoder.h"
#include "TextLineReader.h"
#include "Translate.h"

#include <algorithm>
#include <vector>

namespace tarvik {

void FillMidpoint(std::int32_t* table, int positions)
{
    for (int i = 0; i < positions; ++i) {
        std::int32_t* row = table + static_cast<std::ptrdiff_t>(i) * positions;
        for (int j = 0; j < positions; ++j)
            row[j] = MidpointThreshold(i, j);
    }
}

void FillMidpointFromRow(std::int32_t* table, int positions, int fromRow)
{
    auto const cell = [&](int r, int c) -> std::int32_t& { return table[static_cast<std::ptrdiff_t>(r) * positions + c]; };
    for (int j = fromRow; j < positions; ++j) {
        // Cells with both indexes below fromRow stay untouched, so rows decoded earlier survive.
        for (int k = 0; k <= j; ++k)
            cell(j, k) = cell(k, j) = MidpointThreshold(j, k);
    }
}

int ReadStrategyTable(std::FILE* file, std::int32_t* table, int positions)
{
    return ReadStrategyTable(file, table, positions, BandDecoders().front());
}

int ReadStrategyTable(std::FILE* file, std::int32_t* table, int positions, BandDecoder const& decoder)
{
    int const rows = decoder.rows;
    auto const cell = [&](int r, int c) -> std::int32_t& { return table[static_cast<std::ptrdiff_t>(r) * positions + c]; };

    // The band's lines stay in the reader's buffer: each read takes at most `positions` bytes.
    std::vector<char const*> lines(static_cast<std::size_t>(rows));
    TextLineReader reader(file);

    // Row 1 starts on this cell: a first line of "1" makes t[1][0] = 0 + 1 = 1.
    cell(0, 0) = 0;
    for (int j0 = 1; j0 < positions; j0 += rows) {
        // The last band may be short: 900 positions leave 899 rows, which is 112 bands of eight
        // and one of three.
        int const band = std::min(rows, positions - j0);
        reader.Hold(static_cast<std::size_t>(band) * static_cast<std::size_t>(positions));
        // The band's lines, in file order; rows before an incomplete one are decoded as usual.
        for (int i = 0; i < band; ++i) {
            int const j = j0 + i;
            // Decoding row j stops at column j - 1, so the diagonal is set here.
            cell(j, j) = j;
            TextLineReader::Line const line = reader.NextLine(positions);
            if (line.Delivered() == 0 || line.length < j) {
                for (int done = 0; done < i; ++done)
                    DecodeRow(table, positions, j0 + done, lines[static_cast<std::size_t>(done)], 0, cell(j0 + done - 1, 0));
                FillMidpointFromRow(table, positions, j);
                return j;
            }
            lines[static_cast<std::size_t>(i)] = line.text;
        }
        if (band == rows) {
            decoder.decode(table, positions, j0, lines.data());
        } else {
            // The decoder writes its full number of rows, which here would run past the table's
            // end.
            for (int i = 0; i < band; ++i)
                DecodeRow(table, positions, j0 + i, lines[static_cast<std::size_t>(i)], 0, cell(j0 + i - 1, 0));
        }
    }
    // Row 0 has no line in the file, so 0 cannot be mistaken for an incomplete row.
    return 0;
}

std::string MissingFileMessage()
{
    return Translate(TARVIK_TEXT("World", "找不到“solution.txt”，无法查看最佳策略。\n\n将为您演示默认的吃豆策略。"));
}

std::string IncompleteFileMessage(std::string_view fileName, int firstIncompleteRow)
{
    return Translate(TARVIK_TEXT("World", "“%1”不完整，从第 %2 行起缺少数据。\n\n这些行将使用默认的吃豆策略。"),
        { fileName, std::to_string(firstIncompleteRow) });
}

}
