// Writes the reader fuzzer's seed corpus into the folder named on the command line.
#include "FuzzInput.h"
#include "tests/support/SolutionLines.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace tarvik;
using tarvik::test::MidpointLines;

namespace {

void Write(std::filesystem::path const& path, std::vector<std::string> const& lines, std::string const& lineEnd)
{
    // Binary mode keeps the line ends as given; a text stream on Windows would turn "\r\n" into
    // "\r\r\n".
    std::ofstream out(path, std::ios::binary);
    // The selector goes before the first line, because the fuzzer takes the first byte as the
    // table size; this one means kPositions.
    out.put(static_cast<char>(fuzz::kFullSizeSelector));
    for (auto const& line : lines)
        out << line << lineEnd;
}

}

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::path const folder = argv[1];
    std::filesystem::create_directories(folder);

    auto const lines = MidpointLines();
    Write(folder / "valid", lines, "\n");
    Write(folder / "crlf", lines, "\r\n");

    auto longLines = lines;
    longLines[0] += std::string(1000, '0');
    longLines[897] += std::string(5, '1');
    Write(folder / "long-lines", longLines, "\n");

    std::vector<std::string> const shortFile(lines.begin(), lines.begin() + 40);
    Write(folder / "short", shortFile, "\n");

    // Selector 8 gives 2 + 0 * 3 + 8 % 3 = 4 positions. It stands apart because a hex escape
    // swallows the hex digits after it.
    std::ofstream(folder / "small", std::ios::binary) << std::string(1, '\x08') << "1\n01\n1A2\r\n";
    return 0;
}
