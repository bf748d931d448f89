/*
 * Checks the numbers and tables that the tool prints against each other, against the shipped
 * solution and against small tables worked out by hand. The solve, evaluate and simulate commands
 * report in JSON, which ParseJson reads and Figure picks numbers from; export prints rows of
 * comma-separated cells, compared as text or read back into integers. Each test writes the scratch
 * files it needs under names of its own, so the tests can run in any order.
 */
#include "ToolRunner.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <sstream>

namespace tarvik {
namespace {

double Figure(QJsonObject const& json, char const* name)
{
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A missing
    // name is reported here and then read as 0, so comparisons after it may fail too.
    EXPECT_TRUE(json.contains(QLatin1String(name))) << name;
    return json.value(QLatin1String(name)).toDouble();
}

TEST(ToolFiguresTest, ShippedSolutionIsTheSolvedTable)
{
    std::string const path = ScratchPath("solved-900.txt");
    ToolRun const run = RunTool("solve -o " + path);
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared byte for byte: a solver change that moves a single threshold, or writes it
    // differently, also needs a new data/solution.txt.
    EXPECT_EQ(ReadFile(path), ReadFile(TARVIK_SOLUTION_FILE)) << "data/solution.txt differs from a fresh solve";
}

TEST(ToolFiguresTest, SolvedTableEvaluatesToTheOptimum)
{
    std::string const path = ScratchPath("solved-60.txt");
    ToolRun const solve = RunTool("solve --positions 60 --json -o " + path);
    ASSERT_EQ(solve.status, 0) << solve.err;
    QJsonObject const solved = ParseJson(solve.out);
    for (char const* name : { "positions", "iterations", "seconds", "output", "encoding" })
        EXPECT_TRUE(solved.contains(QLatin1String(name))) << name;
    EXPECT_EQ(solved.value("encoding").toString(), "digits");
    QJsonArray const bounds = solved.value("bounds").toArray();
    // Stops the test here if the array has another size, before its two entries are read.
    ASSERT_EQ(bounds.size(), 2);
    EXPECT_LT(bounds[1].toDouble() - bounds[0].toDouble(), 1e-9);

    // The file holds rows of steps and no size, so the number of positions has to be given again.
    ToolRun const evaluate = RunTool("evaluate " + path + " --positions 60 --optimal --json");
    ASSERT_EQ(evaluate.status, 0) << evaluate.err;
    QJsonObject const evaluated = ParseJson(evaluate.out);
    // Solve and evaluate both iterate down to a tolerance, so their means agree closely but not to
    // the last bit.
    EXPECT_NEAR(Figure(evaluated, "mean_steps_per_bean"), Figure(solved, "mean_steps_per_bean"), 2e-9);
    EXPECT_NEAR(Figure(evaluated, "optimal_mean_steps_per_bean"), Figure(solved, "mean_steps_per_bean"), 2e-9);
    EXPECT_NEAR(Figure(evaluated, "gap_percent"), 0.0, 1e-8);
}

// At the world's size, the figures the README gives: the midpoint rule's mean and the optimum.
TEST(ToolFiguresTest, MidpointRuleIsNeverBetterThanTheOptimum)
{
    struct Case {
        // Text, because it is pasted into the command line as it stands.
        char const* positions;
        // Zero in this and the next field means that no exact figures are given; such a case
        // checks just the order of the two means.
        double midpoint;
        double optimum;
    };
    for (Case const& c : { Case { "7", 0.0, 0.0 }, Case { "100", 0.0, 0.0 }, Case { "900", 199.3665057454, 198.0061962813 } }) {
        SCOPED_TRACE(c.positions);
        ToolRun const run = RunTool(std::string("evaluate --midpoint --optimal --json --positions ") + c.positions);
        ASSERT_EQ(run.status, 0) << run.err;
        QJsonObject const json = ParseJson(run.out);
        // The slack covers the error of two separate iterations; where both rules do equally well,
        // the midpoint's mean may come out a hair below the optimum. At 900 positions the two are
        // about 1.36 steps apart.
        EXPECT_GE(Figure(json, "mean_steps_per_bean"), Figure(json, "optimal_mean_steps_per_bean") - 2e-9);
        EXPECT_GE(Figure(json, "gap_percent"), -1e-9);
        if (c.midpoint > 0.0) {
            EXPECT_NEAR(Figure(json, "mean_steps_per_bean"), c.midpoint, 1e-9);
            EXPECT_NEAR(Figure(json, "optimal_mean_steps_per_bean"), c.optimum, 1e-9);
        }
    }
}

// The world itself, played long, lands within its interval of the exact mean of the chain.
TEST(ToolFiguresTest, SimulationAgreesWithEvaluation)
{
    std::string const solution = TARVIK_SOLUTION_FILE;
    for (std::string const& table : { solution, std::string("--midpoint") }) {
        SCOPED_TRACE(table);
        // The fixed seed makes the outcome repeatable. With a new seed each time, a 95% interval
        // would miss the exact mean in about one run out of twenty.
        ToolRun const simulate = RunTool("simulate " + table + " --beans 1000000 --seed 12345 --json");
        ASSERT_EQ(simulate.status, 0) << simulate.err;
        QJsonObject const simulated = ParseJson(simulate.out);
        EXPECT_EQ(Figure(simulated, "beans"), 1000000);
        EXPECT_NEAR(Figure(simulated, "mean_steps_per_bean"), Figure(simulated, "steps") / 1000000.0, 1e-9);
        QJsonArray const interval = simulated.value("ci95").toArray();
        ASSERT_EQ(interval.size(), 2);

        ToolRun const evaluate = RunTool("evaluate " + table + " --json");
        ASSERT_EQ(evaluate.status, 0) << evaluate.err;
        double const exact = Figure(ParseJson(evaluate.out), "mean_steps_per_bean");
        EXPECT_LE(interval[0].toDouble(), exact);
        EXPECT_GE(interval[1].toDouble(), exact);
        // An interval that wide would prove nothing.
        EXPECT_LT(interval[1].toDouble() - interval[0].toDouble(), 2.0);
    }
}

// The bean order is restored after every placement, so the walk is the same at every speed; the
// count stops exactly at the asked bean whatever the tick size.
TEST(ToolFiguresTest, SimulationDoesNotDependOnSpeed)
{
    // Set by the first speed; the later speeds are compared with it.
    std::string steps;
    for (char const* speed : { "1", "7", "255" }) {
        SCOPED_TRACE(speed);
        ToolRun const run = RunTool(std::string("simulate --midpoint --beans 20000 --seed 5 --json --speed ") + speed);
        ASSERT_EQ(run.status, 0) << run.err;
        QJsonObject const json = ParseJson(run.out);
        EXPECT_EQ(Figure(json, "beans"), 20000);
        // JSON numbers arrive as doubles. At about 199 steps per bean, 20000 beans take some 4
        // million steps, far below 2^53, so the conversion to an integer loses nothing.
        std::string const these = std::to_string(static_cast<long long>(Figure(json, "steps")));
        if (steps.empty())
            steps = these;
        EXPECT_EQ(these, steps);
    }
}

// Five positions. Row 2 ends in CR LF and carries a surplus character, row 1 too; 'A' adds 17,
// ' ' adds -16; the last row has no line end.
constexpr char kFixtureRows[] = "1\r\n0A9\r\n 12\r\n1234";
// Each cell adds its character's step to the cell on its left, and the first cell of a row to the
// first cell of the row above. Row 2 starts from 1: '0' gives 1, 'A' gives 18, and the 9 is
// surplus. Row 3 gives 1 - 16 = -15, then -14 and -12; row 4 gives -14, -12, -9 and -5. The
// diagonal holds the position itself, and the upper half mirrors the lower.
constexpr char kFixtureCsv[] = "0,1,1,-15,-14\n"
                               "1,1,18,-14,-12\n"
                               "1,18,2,-12,-9\n"
                               "-15,-14,-12,3,-5\n"
                               "-14,-12,-9,-5,4\n";

TEST(ToolFiguresTest, ExportDecodesByTheReaderRules)
{
    std::string const crlf = ScratchPath("fixture-crlf.txt");
    WriteFile(crlf, kFixtureRows);
    ToolRun const run = RunTool("export " + crlf + " --positions 5");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, kFixtureCsv);
    EXPECT_TRUE(run.err.empty()) << run.err;

    // The same rows with plain line ends and one after the last row, which must decode to the same
    // table.
    std::string const lf = ScratchPath("fixture-lf.txt");
    WriteFile(lf, "1\n0A9\n 12\n1234\n");
    EXPECT_EQ(RunTool("export " + lf + " --positions 5").out, kFixtureCsv);

    // A line longer than one read (4 characters here) runs on into the next row: row 2 takes
    // "0123", row 3 the rest, "456", and the line written for row 3 serves row 4.
    std::string const runOn = ScratchPath("fixture-run-on.txt");
    WriteFile(runOn, "1\n0123456\n1111\n");
    ToolRun const shifted = RunTool("export " + runOn + " --positions 5");
    EXPECT_TRUE(shifted.err.empty()) << shifted.err;
    // By symmetry the top row shows the first cell of each row: 1, then 1 + 0 = 1, then 1 + 4 = 5
    // from "456", then 5 + 1 = 6 from "1111".
    EXPECT_EQ(shifted.out.substr(0, shifted.out.find('\n')), "0,1,1,5,6");
}

TEST(ToolFiguresTest, IncompleteFileTakesTheMidpointWhenAskedAndSaysSo)
{
    std::string const path = ScratchPath("fixture-short.txt");
    // Row 2 reads as 1 + 3 = 4 and 4 + 1 = 5. Rows 3 and 4 are absent and take (a + b + 1) / 2
    // rounded down: beans 0 and 3 give 2, beans 2 and 3 give 3.
    WriteFile(path, "1\n31\n");
    ToolRun const run = RunTool("export " + path + " --positions 5 --allow-incomplete");
    ASSERT_EQ(run.status, 0) << run.err;
    // The warning goes to standard error while the status stays 0, so standard output carries the
    // table and nothing else.
    EXPECT_NE(run.err.find("data is missing from line 3 on"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "0,1,4,2,2\n"
                       "1,1,5,2,3\n"
                       "4,5,2,3,3\n"
                       "2,2,3,3,4\n"
                       "2,3,3,4,4\n");
}

TEST(ToolFiguresTest, ExportOfTheShippedTableIsSquareAndSymmetric)
{
    ToolRun const run = RunTool(std::string("export ") + TARVIK_SOLUTION_FILE);
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::vector<int>> table;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream cells(line);
        // The row is added before its cells are read, so that back() refers to the new row.
        table.emplace_back();
        for (std::string cell; std::getline(cells, cell, ',');)
            table.back().push_back(std::stoi(cell));
    }
    ASSERT_EQ(table.size(), 900u);
    for (int a = 0; a < 900; ++a) {
        ASSERT_EQ(table[a].size(), 900u);
        EXPECT_EQ(table[a][a], a);
        for (int b = a + 1; b < 900; ++b) {
            ASSERT_EQ(table[a][b], table[b][a]);
            // The solver writes thresholds between the beans.
            if (b - a >= 2) {
                // Walkers below the threshold go left and the others right, so a + 1 sends all
                // between the beans right and b sends all left. For beans 10 and 20 the range is
                // 11 to 20. Neighbouring beans are left out, as no walker stands between them.
                ASSERT_GE(table[a][b], a + 1);
                ASSERT_LE(table[a][b], b);
            }
        }
    }
}

}
}
