/*
 * Writes a strategy table as CSV. The table is read before the output is set up, and the whole
 * text is built in memory and handed over in a single write.
 */
#include "tools/CommandError.h"
#include "tools/Commands.h"
#include "tools/Options.h"
#include "tools/OutputFile.h"
#include "tools/TableFile.h"

#include "world/Geometry.h"

#include <charconv>
#include <memory>

namespace tarvik {

namespace {

struct ExportOptions {
    std::string file {};
    int positions { kPositions };
    TableRules rules {};
    std::string output { OutputFile::kStandardOutput };
};

void RunExport(ExportOptions const& options)
{
    std::vector<std::int32_t> const table = ReadTableFile(options.file, options.positions, options.rules);
    OutputFile const output(options.output);
    auto const n = static_cast<std::size_t>(options.positions);
    std::string text;
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char number[16];
    for (std::size_t a = 0; a < n; ++a) {
        for (std::size_t b = 0; b < n; ++b) {
            if (b > 0)
                text.push_back(',');
            // Rows lie one after another: with 3 positions, a = 1 and b = 2 read element 5.
            auto const end = std::to_chars(number, number + sizeof number, table[a * n + b]).ptr;
            text.append(number, end);
        }
        text.push_back('\n');
    }
    output.Write(text);
}

}

void AddExportCommand(CLI::App& app)
{
    // Shared with the callback, which runs after this function has returned.
    auto options = std::make_shared<ExportOptions>();
    CLI::App* command = app.add_subcommand("export", "The decoded table as CSV: N lines of N integers, line a holding t[a][0..N-1]");
    AddTableArgument(*command, options->file)->required();
    AddTableRulesOptions(*command, options->rules);
    AddPositionsOption(*command, options->positions);
    AddOutputOption(*command, options->output, "Write the CSV to FILE instead of standard output")->capture_default_str();
    command->callback([options] { RunExport(*options); });
}

}
