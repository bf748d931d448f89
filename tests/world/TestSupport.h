#pragma once

#include "world/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace tarvik::test {

inline std::unique_ptr<World> MakeWorld()
{
    return std::make_unique<World>();
}

// Records every message the world shows instead of blocking on a dialog.
struct MessageLog {
    struct Entry {
        std::string text;
        std::string caption;
    };
    std::vector<Entry> entries;

    MessageBox Box()
    {
        return [this](std::string_view text, std::string_view caption) {
            entries.push_back({ std::string(text), std::string(caption) });
        };
    }
};

// A fresh folder that is the current directory for the test's lifetime.
class ScratchFolder {
public:
    ScratchFolder()
        : m_previous(std::filesystem::current_path())
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-test-XXXXXX").string();
        m_path = mkdtemp(pattern.data());
        std::filesystem::current_path(m_path);
    }
    ~ScratchFolder()
    {
        std::filesystem::current_path(m_previous);
        std::filesystem::remove_all(m_path);
    }
    ScratchFolder(ScratchFolder const&) = delete;
    ScratchFolder& operator=(ScratchFolder const&) = delete;

    std::filesystem::path const& Path() const { return m_path; }

    void Write(std::string const& name, std::string const& bytes) const
    {
        std::ofstream(m_path / name, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path m_previous;
    std::filesystem::path m_path;
};

// The solution-file lines (without line ends) that encode `table` for `positions` positions,
// as long as every step between neighbours is a digit.
inline std::vector<std::string> EncodeLines(std::int32_t const* table, int positions)
{
    auto const cell = [&](int r, int c) { return table[r * positions + c]; };
    std::vector<std::string> lines;
    for (int j = 1; j < positions; ++j) {
        std::string line;
        for (int k = 0; k < j; ++k) {
            int const left = k == 0 ? cell(j - 1, 0) : cell(j, k - 1);
            line.push_back(static_cast<char>('0' + cell(j, k) - left));
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

inline std::string JoinLines(std::vector<std::string> const& lines, std::string const& lineEnd)
{
    std::string bytes;
    for (auto const& line : lines)
        bytes += line + lineEnd;
    return bytes;
}

inline std::vector<std::string> MidpointLines()
{
    std::vector<std::int32_t> table(kPositions * kPositions);
    FillMidpoint(table.data(), kPositions);
    return EncodeLines(table.data(), kPositions);
}

// Every cell mirrored and the diagonal on the positions.
inline ::testing::AssertionResult IsWellFormed(World const& world)
{
    for (int a = 0; a < kPositions; ++a) {
        if (world.m_threshold[a][a] != a)
            return ::testing::AssertionFailure() << "diagonal at " << a << " holds " << world.m_threshold[a][a];
        for (int b = 0; b < a; ++b) {
            if (world.m_threshold[a][b] != world.m_threshold[b][a])
                return ::testing::AssertionFailure() << "not symmetric at [" << a << "][" << b << "]";
        }
    }
    return ::testing::AssertionSuccess();
}

}
