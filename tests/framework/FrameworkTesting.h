#pragma once

// What the framework's tests stand the application on: a store in memory, prompts that answer
// from queues, a platform peer without windows, and a folder of their own.

#include "app/framework/Application.h"
#include "app/framework/RecentFileList.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace tarvik::testing {

// Entries by "section/entry".
class MapStore final : public SettingsStore {
public:
    std::optional<std::string> GetString(std::string const& section, std::string const& entry) const override
    {
        auto const found = m_entries.find(section + "/" + entry);
        return found == m_entries.end() ? std::nullopt : std::optional(found->second);
    }
    void WriteString(std::string const& section, std::string const& entry, std::string const& value) override
    {
        m_entries[section + "/" + entry] = value;
    }
    void RemoveEntry(std::string const& section, std::string const& entry) override { m_entries.erase(section + "/" + entry); }

    std::map<std::string, std::string> m_entries;
};

// Messages recorded; file names from queues, an empty queue cancels.
class ScriptedPrompts final : public Prompts {
public:
    void ShowMessage(std::string_view text, std::string_view caption) override
    {
        messages.emplace_back(text);
        captions.emplace_back(caption);
    }
    std::string AskOpenFileName() override { return Next(openAnswers); }
    std::string AskSaveFileName(std::string const& suggested) override
    {
        suggestions.push_back(suggested);
        return Next(saveAnswers);
    }

    std::vector<std::string> messages;
    std::vector<std::string> captions;
    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    std::vector<std::string> suggestions;

    void Clear() { *this = ScriptedPrompts(); }

private:
    static std::string Next(std::deque<std::string>& answers)
    {
        if (answers.empty())
            return {};
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// A platform without windows: its settings are `settings` (by organisation and application, as
// opened last), its loop ends at once with `status`, what the application asked is in `calls`.
class TestPeer final : public ApplicationPeer {
public:
    void Start() override { calls.push_back("start"); }
    void SetAppID(std::string_view appId) override { calls.push_back("app id " + std::string(appId)); }
    void MoveOldSettings(std::string const& organisation, std::string const&) override
    {
        calls.push_back("move settings of " + organisation);
    }
    std::unique_ptr<SettingsStore> OpenSettings(std::string const& organisation, std::string const& application) override
    {
        openedAs = organisation + "/" + application;
        // The store, whichever the application opens it as.
        return std::make_unique<ForwardingStore>(settings);
    }
    int Run() override { return status; }
    void ShowMainWindow(FrameWindow&) override { calls.push_back("show"); }
    void CloseMainWindow(FrameWindow&) override { calls.push_back("close"); }

    MapStore settings;
    std::string openedAs;
    std::vector<std::string> calls;
    int status { 0 };
};

// The application with its start-up steps open to the tests, over a TestPeer and ScriptedPrompts.
class TestApplication final : public Application {
public:
    TestApplication()
        : Application(std::make_unique<TestPeer>())
    {
        auto prompts = std::make_unique<ScriptedPrompts>();
        m_prompts = prompts.get();
        SetPrompts(std::move(prompts));
    }

    using Application::AddDocTemplate;
    using Application::LoadStdProfileSettings;
    using Application::ProcessShellCommand;
    using Application::SetAppID;
    using Application::SetRegistryKey;
    using Application::ShowMainWindow;

    TestPeer& Platform() { return static_cast<TestPeer&>(Peer()); }
    ScriptedPrompts& Asked() { return *m_prompts; }

private:
    ScriptedPrompts* m_prompts;
};

// A folder of the test's own, gone when the test ends; paths in and out UTF-8.
class TempFolder {
public:
    TempFolder()
        : m_path(std::filesystem::temp_directory_path() / ("tarvik-framework-" + std::to_string(std::random_device {}())))
    {
        std::filesystem::create_directory(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }

    std::string Path(std::string const& name) const { return Utf8(m_path / std::filesystem::path(Chars(name))); }

    void Write(std::string const& name, std::string const& bytes) const
    {
        std::ofstream(m_path / std::filesystem::path(Chars(name)), std::ios::binary) << bytes;
    }
    // The file's bytes, or "<missing>".
    std::string Read(std::string const& name) const
    {
        std::filesystem::path const path = m_path / std::filesystem::path(Chars(name));
        if (!std::filesystem::is_regular_file(path))
            return "<missing>";
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // The names in the folder, sorted.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (auto const& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(Utf8(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
    void MakeFolder(std::string const& name) const { std::filesystem::create_directory(m_path / std::filesystem::path(Chars(name))); }

private:
    static std::u8string Chars(std::string const& utf8) { return std::u8string(utf8.begin(), utf8.end()); }
    static std::string Utf8(std::filesystem::path const& path)
    {
        std::u8string const chars = path.u8string();
        return std::string(chars.begin(), chars.end());
    }

    std::filesystem::path m_path;
};

}
