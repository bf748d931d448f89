#include "ToolRunner.h"

#include <QImage>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

struct ImageCase {
    char const* arguments;
    int width;
    int height;
};

TEST(ToolImagesTest, PlotAndRenderWriteImagesOfTheAskedSize)
{
    ImageCase const cases[] = {
        { "plot {table}", 900, 700 },
        { "plot {table} --size 640x420", 640, 420 },
        { "render", 1000, 200 },
        { "render --solution {table} --beans 100 700 --walker 420 --mode playing --size 1280x300 --dpi 144", 1280, 300 },
        { "render --mode drag-walker --size 333x77", 333, 77 },
    };
    for (ImageCase const& image : cases) {
        SCOPED_TRACE(image.arguments);
        std::string arguments = image.arguments;
        if (auto const at = arguments.find("{table}"); at != std::string::npos)
            arguments.replace(at, 7, TARVIK_SOLUTION_FILE);
        std::string const path = ScratchPath("image.png");
        std::remove(path.c_str());
        ToolRun const run = RunTool(arguments + " -o " + path);
        ASSERT_EQ(run.status, 0) << run.err;
        QImage const written(QString::fromStdString(path));
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.width(), image.width);
        EXPECT_EQ(written.height(), image.height);
    }
}

// The heat map shows the midpoint rule as all white and the solved table in colour.
TEST(ToolImagesTest, PlotShowsDeparturesFromTheMidpoint)
{
    std::string const midpoint = ScratchPath("midpoint.txt");
    std::string rows;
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

    ASSERT_EQ(RunTool(std::string("plot ") + TARVIK_SOLUTION_FILE + " -o " + path).status, 0);
    QImage const solved(QString::fromStdString(path));
    // Beans 0 and 300 (a = 0 at the left, b = 300 a third of the way up): the threshold is far right of the midpoint.
    QColor const cell = solved.pixelColor(70 + 1, 56 + 444 - 148);
    EXPECT_GT(cell.red(), 200);
    EXPECT_LT(cell.green(), 200);
}

}
}
