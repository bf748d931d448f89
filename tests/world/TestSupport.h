#pragma once

#include "tests/support/SolutionLines.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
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

    MessagePrompt Box()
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
        // A random name that nobody holds yet (create_directory is false for an existing one).
        std::random_device random;
        do
            m_path = std::filesystem::temp_directory_path() / ("tarvik-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(m_path));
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
