#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/TableFile.h"

#include "world/Geometry.h"

#include <charconv>
#include <cstdio>
#include <memory>

namespace tarvik {

namespace {

struct ExportOptions {
    std::string file {};
    int positions { kPositions };
};

void RunExport(ExportOptions const& options)
{
    std::vector<std::int32_t> const table = ReadTableFile(options.file, options.positions);
    auto const n = static_cast<std::size_t>(options.positions);
    std::string line;
    char number[16];
    for (std::size_t a = 0; a < n; ++a) {
        line.clear();
        for (std::size_t b = 0; b < n; ++b) {
            if (b > 0)
                line.push_back(',');
            auto const end = std::to_chars(number, number + sizeof number, table[a * n + b]).ptr;
            line.append(number, end);
        }
        line.push_back('\n');
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    FlushStandardOutput();
}

}

void AddExportCommand(CLI::App& app)
{
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand("export", "The decoded table as CSV: N lines of N integers, line a holding t[a][0..N-1]");
    command->add_option("FILE", options->file, "Table in the solution format")->required();
    AddPositionsOption(*command, options->positions);
    command->callback([options] { RunExport(*options); });
}

}
