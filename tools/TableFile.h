#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

// The FILE argument "-" reads the table from standard input.
inline constexpr char const* kStandardInput = "-";

// How a command takes a table that is not whole.
struct TableRules {
    // A table that ends early (or has a line shorter than its row) is a failure, unless this asks
    // for the window's rule: the midpoint from the first incomplete row on, with a warning.
    bool allowIncomplete { false };
};

// --allow-incomplete for a command that reads a table.
void AddTableRulesOptions(CLI::App& command, TableRules& rules);

// Decodes a solution file with the world's reader for `positions` positions, opening it once (so
// that a FIFO works). A missing, unreadable or directory path is a CommandFailure; so is a table
// that is not whole (unless the rules allow it) or that is no table at all (a character that no
// table holds: NUL bytes, /dev/zero, a picture). Messages name the file as the user gave it.
std::vector<std::int32_t> ReadTableFile(std::string const& path, int positions, TableRules const& rules = {});

std::vector<std::int32_t> MidpointTable(int positions);

// The midpoint rule with --midpoint, else the file.
std::vector<std::int32_t> LoadTable(std::string const& path, bool midpoint, int positions, TableRules const& rules = {});

// Exactly one of a file and --midpoint.
void RequireOneTable(std::string const& path, bool midpoint);

// Where a decoded table shows a character that no table holds (a control character such as NUL,
// or a byte outside ASCII): its line in the file and its place on that line (from 1), among the
// first `rows` lines; {0, 0} when there is none. Digits and the other printable characters, which
// tables may use, pass.
struct CharacterPlace {
    int line { 0 };
    int character { 0 };
};
CharacterPlace FindNonTableCharacter(std::vector<std::int32_t> const& table, int positions, int rows);

}
