#include "tools/Options.h"

#include "solver/BeanChain.h"
#include "world/Geometry.h"

#include <cstdio>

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
                   if (std::sscanf(text.c_str(), "%dx%d%c", &width, &height, &extra) != 2 || width < 1
                       || height < 1 || width > kMaxImageSide || height > kMaxImageSide)
                       throw CLI::ValidationError("--size", "expected WxH with sides 1.." + std::to_string(kMaxImageSide) + ", got '" + text + "'");
                   size = { width, height };
               },
               description)
        ->type_name("WxH")
        ->default_str(std::to_string(size.width) + "x" + std::to_string(size.height));
}

CLI::Option* AddOutputOption(CLI::App& command, std::string& output, char const* description, char const* typeName)
{
    return command.add_option("-o,--output", output, description)->type_name(typeName);
}

}
