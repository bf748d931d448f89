/*
 * Runs the plot and render commands as a user would, has them write to a scratch path, and loads
 * the picture back to judge it. The tests look at the size, then at the exact bytes against stored
 * pictures, then at single pixels whose places are worked out from the layout. Scratch names are
 * reused between cases, so a run must be known to have succeeded before its picture is read. A
 * failed ASSERT ends the whole test, leaving its later cases unrun.
 */
#include "ToolRunner.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The size is in pixels of the written file, after scaling. A {table} in the arguments stands for
// the path of the solution file.
struct ImageCase {
    char const* arguments;
    int width;
    int height;
};

TEST(ToolImagesTest, PlotAndRenderWriteImagesOfTheAskedSize)
{
    // The expected size is --size times --scale, and --dpi leaves it alone: 333x77 at scale 3 and
    // 120 dpi gives 999x231. Without --size, plot starts from 900x700 and render from 1000x200.
    ImageCase const cases[] = {
        { "plot {table}", 900, 700 },
        { "plot {table} --size 640x420", 640, 420 },
        { "render", 1000, 200 },
        { "render --solution {table} --beans 100 700 --walker 420 --mode playing --size 1280x300 --dpi 144", 1280, 300 },
        { "render --mode drag-walker --size 333x77", 333, 77 },
        { "render --scale 2", 2000, 400 },
        { "render --size 333x77 --scale 3 --dpi 120", 999, 231 },
        { "render --size 4096x10 --scale 4", 16384, 40 },
        { "render --scale 1.25", 1250, 250 },
        { "render --scale 1.5 --size 333x77", 500, 116 }, // 499.5 and 115.5 rounded up
        { "render --scale 1.75", 1750, 350 },
    };
    for (ImageCase const& image : cases) {
        SCOPED_TRACE(image.arguments);
        std::string arguments = image.arguments;
        if (auto const at = arguments.find("{table}"); at != std::string::npos)
            arguments.replace(at, 7, TARVIK_SOLUTION_FILE);
        std::string const path = ScratchPath("image.png");
        // The cases share this path, so a picture left by the case before could otherwise pass for
        // this one's.
        std::remove(path.c_str());
        ToolRun const run = RunTool(arguments + " -o " + path);
        ASSERT_EQ(run.status, 0) << run.err;
        QImage const written(QString::fromStdString(path));
        // QImage reports an unreadable or missing file only by being null, with a size of 0x0.
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.width(), image.width);
        EXPECT_EQ(written.height(), image.height);
    }
}

// At scale 1 (given or not) the pictures are those the command has always written, byte for byte.
TEST(ToolImagesTest, RenderAtScaleOneWritesTheSamePicturesAsEver)
{
    struct Reference {
        char const* arguments;
        char const* picture;
    };
    Reference const references[] = {
        { "render --solution {table} --beans 100 700 --walker 400", TARVIK_SOURCE_DIR "/doc/screenshots/scene.png" },
        { "render --solution {table} --beans 0 899 --walker 0 --mode playing", TARVIK_RENDER_REFERENCES "/playing-edges.png" },
        { "render --beans 899 899 --walker 899 --mode drag-walker --scale 1", TARVIK_RENDER_REFERENCES "/midpoint-right.png" },
        { "render --solution {table} --beans 450 451 --walker 450 --mode playing --size 1280x300 --dpi 144",
            TARVIK_RENDER_REFERENCES "/playing-144dpi.png" },
        { "render --solution {table} --beans 700 30 --walker 610 --dpi 120", TARVIK_RENDER_REFERENCES "/idle-120dpi.png" },
        { "render --beans 10 20 --walker 5 --size 333x77 --dpi 24", TARVIK_RENDER_REFERENCES "/small-24dpi.png" },
    };
    for (Reference const& reference : references) {
        SCOPED_TRACE(reference.arguments);
        std::string arguments = reference.arguments;
        if (auto const at = arguments.find("{table}"); at != std::string::npos)
            arguments.replace(at, 7, TARVIK_SOLUTION_FILE);
        std::string const path = ScratchPath("reference.png");
        std::remove(path.c_str());
        ToolRun const run = RunTool(arguments + " -o " + path);
        ASSERT_EQ(run.status, 0) << run.err;
        std::string const expected = ReadFile(reference.picture);
        ASSERT_FALSE(expected.empty()) << reference.picture;
        // The pixels only choose the message: equal pixels with unequal bytes point to the
        // encoding or metadata, not the drawing.
        bool const samePixels = QImage(QString::fromStdString(path)) == QImage(QString::fromLatin1(reference.picture));
        EXPECT_TRUE(ReadFile(path) == expected) << (samePixels ? "same pixels, other bytes" : "other pixels");
    }
}

// At scale 2 the ruler's first tick (x 42, rows 74..79) and the red line (T + 42, rows 54..82)
// are two pixels wide at twice their places.
TEST(ToolImagesTest, RenderAtScaleTwoDoublesTheLayout)
{
    std::string const path = ScratchPath("scale2.png");
    ASSERT_EQ(RunTool("render --beans 100 700 --walker 600 --scale 2 -o " + path).status, 0);
    QImage const image(QString::fromStdString(path));
    ASSERT_EQ(image.size(), QSize(2000, 400));
    int const line = 2 * (400 + 42); // the midpoint of 100 and 700
    // Column 42 doubles to 84 and 85, and the last row, 79, to 158 and 159. Column 86 must be
    // white, or the tick is too wide.
    for (int y = 150; y <= 159; ++y) {
        EXPECT_EQ(image.pixelColor(84, y), QColor(Qt::black)) << y;
        EXPECT_EQ(image.pixelColor(85, y), QColor(Qt::black)) << y;
        EXPECT_EQ(image.pixelColor(86, y), QColor(Qt::white)) << y;
    }
    // Rows 54 to 82 double to 108 to 165. The line fills columns 884 and 885, so 883 and 886 must
    // not be red.
    for (int y = 108; y <= 165; ++y) {
        EXPECT_NE(image.pixelColor(line - 1, y), QColor(Qt::red)) << y;
        EXPECT_EQ(image.pixelColor(line, y), QColor(Qt::red)) << y;
        EXPECT_EQ(image.pixelColor(line + 1, y), QColor(Qt::red)) << y;
        EXPECT_NE(image.pixelColor(line + 2, y), QColor(Qt::red)) << y;
    }
}

// The heat map shows the midpoint rule as all white and the solved table in colour.
TEST(ToolImagesTest, PlotShowsDeparturesFromTheMidpoint)
{
    std::string const midpoint = ScratchPath("midpoint.txt");
    std::string rows;
    // Row j holds j digits, each 1 when j + k is odd: the rows begin 1, 01, 101. The 49 rows serve
    // 50 positions.
    for (int j = 1; j < 50; ++j) {
        for (int k = 0; k < j; ++k)
            rows += k == 0 ? (j % 2 == 1 ? '1' : '0') : (((j + k) % 2 == 1) ? '1' : '0');
        rows += '\n';
    }
    WriteFile(midpoint, rows);
    std::string const path = ScratchPath("plot.png");
    ASSERT_EQ(RunTool("plot " + midpoint + " --positions 50 -o " + path).status, 0);
    QImage const flat(QString::fromStdString(path));
    // The centre of the map (left margin 70, top 56, side 444 at the default size).
    EXPECT_EQ(flat.pixelColor(70 + 222, 56 + 222), QColor(Qt::white));

    // The path can be written again because the first picture is already loaded into memory.
    ASSERT_EQ(RunTool(std::string("plot ") + TARVIK_SOLUTION_FILE + " -o " + path).status, 0);
    QImage const solved(QString::fromStdString(path));
    // Beans 0 and 300 (a = 0 at the left, b = 300 a third of the way up): the threshold is far right of the midpoint.
    QColor const cell = solved.pixelColor(70 + 1, 56 + 444 - 148);
    // Image rows count from the top, so a third of the side, 444 / 3 = 148, is taken off the
    // bottom edge, giving row 352. White has red and green both at 255, so the limit on green is
    // what tells this cell from white.
    EXPECT_GT(cell.red(), 200);
    EXPECT_LT(cell.green(), 200);
}

}
}
