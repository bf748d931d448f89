/*
 * Turns a threshold table into lines of characters by giving each cell a value that plays the same
 * and lies within one permitted step of its neighbour. A first pass runs backwards, from the last
 * row up and each row from right to left, narrowing cells to the values from which the rest can
 * still be reached. A second pass runs forwards and takes the nearest allowed value, with no need
 * to go back on a choice. Digit steps are tried first, the wider printable steps only when those
 * fail.
 */
#include "solver/SolutionEncoding.h"
#include "solver/BeanChain.h"

#include <algorithm>
#include <vector>

namespace tarvik {

namespace {

// Far outside any 32-bit threshold, yet with ample room in 64 bits for the steps that the backward
// pass adds or takes away at each cell.
constexpr std::int64_t kUnbounded = std::int64_t { 1 } << 40;

// A closed range of thresholds; empty when low > high.
struct Range {
    std::int64_t low { -kUnbounded };
    std::int64_t high { kUnbounded };

    bool Empty() const { return low > high; }
    Range Intersect(Range other) const { return { std::max(low, other.low), std::min(high, other.high) }; }
    std::int64_t Nearest(std::int64_t value) const { return std::clamp(value, low, high); }
};

struct StepRange {
    int low;
    int high;
};

constexpr StepRange kDigitSteps { 0, 9 };
constexpr StepRange kPrintableSteps { ' ' - '0', '~' - '0' };

// The thresholds that act as the effective threshold e for beans a < b.
Range ClassOf(std::int32_t const* table, int positions, int a, int b)
{
    // No walker stands strictly between adjacent beans, so their cell may hold anything.
    if (b - a < 2)
        return {};
    std::int32_t const e = EffectiveThreshold(table[CellIndex(positions, a, b)], a, b);
    // At a + 1 or below, every walker between the beans takes b: for beans 2 and 6, a cell of -5
    // plays like 3.
    if (e == a + 1)
        return { -kUnbounded, e };
    if (e == b)
        return { e, kUnbounded };
    return { e, e };
}

// Values a cell may take so that the rest of its row can follow with steps in `steps`:
// feasible[k] for k = 0..row-1, filled from the right.
bool FillRowFeasibility(std::int32_t const* table, int positions, int row, StepRange steps, std::vector<Range>& feasible)
{
    feasible.resize(static_cast<std::size_t>(row));
    Range ahead {};
    for (int k = row - 1; k >= 0; --k) {
        Range here = ClassOf(table, positions, k, row);
        // Some step must lead from here into the cell to the right: if that allows 20..25, digits
        // allow 11..25 here (20 - 9 to 25 - 0).
        if (k < row - 1)
            here = here.Intersect({ ahead.low - steps.high, ahead.high - steps.low });
        if (here.Empty())
            return false;
        feasible[static_cast<std::size_t>(k)] = here;
        ahead = here;
    }
    return true;
}

EncodedTable EncodeWithSteps(std::int32_t const* table, int positions, StepRange steps)
{
    EncodedTable result;
    // Column 0: row j's first cell must start a feasible row and follow row j-1's first cell.
    std::vector<Range> columnFeasible(static_cast<std::size_t>(positions));
    std::vector<Range> row;
    Range below {};
    for (int j = positions - 1; j >= 1; --j) {
        if (!FillRowFeasibility(table, positions, j, steps, row)) {
            result.failedRow = j;
            return result;
        }
        Range here = row.front();
        // The same rule down column 0, because a row's first character steps from the first cell
        // of the row above.
        if (j < positions - 1)
            here = here.Intersect({ below.low - steps.high, below.high - steps.low });
        if (here.Empty()) {
            result.failedRow = j;
            return result;
        }
        columnFeasible[static_cast<std::size_t>(j)] = here;
        below = here;
    }

    std::string text;
    text.reserve(static_cast<std::size_t>(positions) * static_cast<std::size_t>(positions + 2) / 2);
    std::int64_t columnZero = 0;
    for (int j = 1; j < positions; ++j) {
        // The first pass kept ranges for column 0 alone, so the row's are computed again; the same
        // call succeeded there, hence the ignored result.
        FillRowFeasibility(table, positions, j, steps, row);
        std::int64_t previous = columnZero;
        for (int k = 0; k < j; ++k) {
            Range const reachable { previous + steps.low, previous + steps.high };
            Range const allowed = reachable.Intersect(k == 0 ? columnFeasible[static_cast<std::size_t>(j)] : row[static_cast<std::size_t>(k)]);
            // From a feasible value a step into the next range exists, so this can only happen at
            // row 1, whose first cell steps from the fixed 0.
            if (allowed.Empty()) {
                result.failedRow = j;
                return result;
            }
            std::int64_t const value = allowed.Nearest(table[CellIndex(positions, j, k)]);
            text.push_back(static_cast<char>('0' + (value - previous)));
            previous = value;
            if (k == 0)
                columnZero = value;
        }
        text.push_back('\n');
    }
    result.status = EncodedTable::PlainDigits;
    result.text = std::move(text);
    return result;
}

}

EncodedTable EncodeStrategyTable(std::int32_t const* table, int positions)
{
    EncodedTable digits = EncodeWithSteps(table, positions, kDigitSteps);
    if (digits.status != EncodedTable::NotRepresentable)
        return digits;
    // When this fails too, failedRow is the row that stopped the printable steps, not the digits.
    EncodedTable printable = EncodeWithSteps(table, positions, kPrintableSteps);
    if (printable.status != EncodedTable::NotRepresentable)
        printable.status = EncodedTable::PrintableCharacters;
    return printable;
}

}
