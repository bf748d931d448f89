/*
 * Registers command-line options that several subcommands use, each writing into a variable the
 * caller owns. CLI11 keeps a reference to that variable, so it must outlive the parsing. Where the
 * help shows a default, it is read from the variable at registration, so the caller must set it
 * beforehand. The size and tolerance options check their text by hand, and their errors quote what
 * was given beside what was expected.
 */
#include "tools/Options.h"
#include "tools/Report.h"

#include "solver/BeanChain.h"
#include "world/Geometry.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tarvik {

void AddPositionsOption(CLI::App& command, int& positions)
{
    command.add_option("--positions", positions, "Number of positions on the line")
        ->check(CLI::Range(kMinPositions, kMaxPositions))
        ->capture_default_str();
}

void AddJsonFlag(CLI::App& command, bool& json)
{
    command.add_flag("--json", json, "Print the figures as one JSON object");
}

void AddSizeOption(CLI::App& command, ImageSize& size, char const* description)
{
    command.add_option_function<std::string>(
               "--size",
               [&size](std::string const& text) {
                   int width = 0;
                   int height = 0;
                   char extra = 0;
                   // The trailing %c catches leftovers: "900x700" fills two fields and passes,
                   // while "900x700px" fills three and "900" one, so both are refused.
                   if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2 || width < 1
                       || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
                       throw CLI::ValidationError("--size", "expected WxH with sides 1.." + std::to_string(kMaxImageSide) + ", got '" + text + "'");
                   size = { width, height };
               },
               description)
        ->type_name("WxH")
        ->default_str(std::to_string(size.width) + "x" + std::to_string(size.height));
}

CLI::Option* AddTableArgument(CLI::App& command, std::string& file, char const* description)
{
    return command.add_option("FILE", file, description)->type_name("FILE");
}

namespace {

// 1e-9 rather than the stream's 1e-09.
std::string ShortNumberText(double value)
{
    std::string text = NumberText(value);
    for (char const* padded : { "e-0", "e+0" }) {
        // Drops the zero that pads the exponent: in "1e-09" the match is at 1, so index 3 goes and
        // "1e-9" remains. "1e-10" has no match and stays as it is.
        if (std::size_t const at = text.find(padded); at != std::string::npos)
            text.erase(at + 2, 1);
    }
    return text;
}

}

void AddToleranceOption(CLI::App& command, double& tolerance)
{
    CLI::Validator const range(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            double const value = std::strtod(text.c_str(), &end);
            // strtod must consume the whole text, so "0.1x" fails. It also accepts "nan" and
            // "inf", which isfinite then turns away.
            bool const number = !text.empty() && end == text.c_str() + text.size();
            if (number && std::isfinite(value) && value >= kMinTolerance && value <= kMaxTolerance)
                return {};
            return "expected a number from " + NumberText(kMinTolerance) + " to " + NumberText(kMaxTolerance) + ", got '" + text + "'";
        },
        "");
    command.add_option("--tolerance", tolerance, "Stop once the mean steps per bean are known to within X (" + NumberText(kMinTolerance)
                   + " to " + NumberText(kMaxTolerance) + ")")
        ->check(range)
        ->type_name("X")
        ->default_str(ShortNumberText(tolerance));
}

CLI::Option* AddOutputOption(CLI::App& command, std::string& output, char const* description, char const* typeName)
{
    return command.add_option("-o,--output", output, description)->type_name(typeName);
}

}
