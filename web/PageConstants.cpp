// Writes tarvik-constants.js, the page's ES module of the values that its scripts share with the
// C++ (enumerators, limits, the lab's tolerance), when the site is built, so that none of them is
// copied by hand. Run under node; the module goes to standard output.

#include "web/LabConstants.h"
#include "web/UserTable.h"
#include "web/WebSession.h"

#include "solver/BeanChain.h"
#include "world/Geometry.h"
#include "world/Keyboard.h"

#include <cstdio>
#include <initializer_list>
#include <utility>

using namespace tarvik;

namespace {

using Entries = std::initializer_list<std::pair<char const*, long long>>;

void WriteEnum(char const* name, char const* comment, Entries entries)
{
    std::printf("// %s\nexport const %s = Object.freeze({\n", comment, name);
    for (auto const& [key, value] : entries)
        std::printf("  %s: %lld,\n", key, value);
    std::printf("});\n\n");
}

void WriteNumber(char const* name, char const* comment, double value)
{
    std::printf("// %s\nexport const %s = %.17g;\n\n", comment, name, value);
}

}

int main()
{
    std::printf("// Made from the C++ by web/PageConstants.cpp when the site is built: do not edit.\n\n");
    WriteEnum("Redraw", "What the page repaints after a world operation.",
        { { "None", RedrawNone }, { "WalkerBand", RedrawWalkerBand }, { "All", RedrawAll } });
    WriteEnum("Mode", "The world's interaction modes.",
        { { "Idle", ModeIdle }, { "Playing", ModePlaying }, { "DragBeanA", ModeDragBeanA },
            { "DragBeanB", ModeDragBeanB }, { "DragWalker", ModeDragWalker } });
    WriteEnum("Key", "The keys of keyboard play.",
        { { "GoStop", KeyGoStop }, { "Faster", KeyFaster }, { "Slower", KeySlower }, { "NextItem", KeyNextItem },
            { "PreviousItem", KeyPreviousItem }, { "Up", KeyUp }, { "Down", KeyDown }, { "Left", KeyLeft },
            { "Right", KeyRight }, { "Home", KeyHome }, { "End", KeyEnd } });
    WriteEnum("Focus", "How the scene came to have the keyboard focus.",
        { { "ByTab", FocusByTab }, { "ByBacktab", FocusByBacktab }, { "ByPointer", FocusByPointer },
            { "Returned", FocusReturned } });
    WriteEnum("TableResult", "What became of a table the user opened (or its first incomplete row, from 1).",
        { { "Replaced", kTableReplaced }, { "Unreadable", kTableUnreadable } });
    WriteNumber("kPositions", "Positions on the line.", kPositions);
    WriteNumber("kMaxSpeed", "The highest speed, in steps a tick.", kMaxSpeed);
    WriteNumber("kMaxTableBytes", "The largest file the page reads as a table.", static_cast<double>(kMaxTableBytes));
    WriteNumber("kTickMs", "The animation timer's period.", WebSession::kTickMs);
    WriteNumber("kMaxScale", "The largest scale the scene is drawn at.", WebSession::kMaxWebScale);
    WriteNumber("kSceneButtonRows", "The rows of the scene's text buttons, above the red line's top.", kThresholdTopY);
    WriteNumber("kMinLabPositions", "The shortest line the lab works on.", kMinPositions);
    WriteNumber("kMaxLabPositions", "The longest line the lab works on.", kMaxPositions);
    WriteNumber("kLabTolerance", "How closely the lab's solver and evaluation know a mean.", kLabTolerance);
    WriteNumber("kTieMargin", "Expected-cost differences this small are ties, which go to the right bean.", kTieMargin);
    return 0;
}
