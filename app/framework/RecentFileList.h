#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The settings store, as the framework keeps its entries: UTF-8 strings by section and entry
// name. Each platform has one (Qt's settings, the registry).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::optional<std::string> GetString(std::string const& section, std::string const& entry) const = 0;
    virtual void WriteString(std::string const& section, std::string const& entry, std::string const& value) = 0;
    // Removing an entry that is not there succeeds.
    virtual void RemoveEntry(std::string const& section, std::string const& entry) = 0;
    // A number, kept as its digits unless the store has numbers of its own; nothing when the
    // entry is not there or no number.
    virtual std::optional<int> GetInt(std::string const& section, std::string const& entry) const;
    virtual void WriteInt(std::string const& section, std::string const& entry, int value);
};

// A store that passes everything on to `store`, which outlives it: a store handed out as its
// own that another object keeps.
class ForwardingStore : public SettingsStore {
public:
    explicit ForwardingStore(SettingsStore& store)
        : m_store(store)
    {
    }

    std::optional<std::string> GetString(std::string const& section, std::string const& entry) const override
    {
        return m_store.GetString(section, entry);
    }
    void WriteString(std::string const& section, std::string const& entry, std::string const& value) override
    {
        m_store.WriteString(section, entry, value);
    }
    void RemoveEntry(std::string const& section, std::string const& entry) override { m_store.RemoveEntry(section, entry); }
    std::optional<int> GetInt(std::string const& section, std::string const& entry) const override
    {
        return m_store.GetInt(section, entry);
    }
    void WriteInt(std::string const& section, std::string const& entry, int value) override
    {
        m_store.WriteInt(section, entry, value);
    }

private:
    SettingsStore& m_store;
};

// How the platform names files (UTF-8 paths).
class FileNames {
public:
    virtual ~FileNames() = default;

    // The full path of `path`, against the current folder.
    virtual std::string FullPath(std::string const& path) const = 0;
    // Whether two paths name the same file.
    virtual bool SameFile(std::string const& a, std::string const& b) const = 0;
    // The path as the user's system writes it.
    virtual std::string NativePath(std::string const& path) const = 0;
    virtual char Separator() const = 0;
};

// The file names of the system the program runs on, through std::filesystem: full paths against
// the current folder with "." and ".." taken out, the same file on disk when both paths name one
// that is there (else the same full path), the system's own separator.
class SystemFileNames final : public FileNames {
public:
    // How the platform compares two full paths, and whether it writes a path for the user in full.
    using SameName = bool (*)(std::string const& a, std::string const& b);
    SystemFileNames(SameName sameName, bool writtenInFull);

    std::string FullPath(std::string const& path) const override;
    bool SameFile(std::string const& a, std::string const& b) const override;
    std::string NativePath(std::string const& path) const override;
    char Separator() const override;

private:
    SameName m_sameName;
    bool m_writtenInFull;
};

// The platform's file names (defined by each platform: a SystemFileNames).
FileNames const& PlatformFileNames();

// The most recently opened or saved files, newest first, kept in the settings store as
// <section>/<prefix>1 .. <prefix>N.
class RecentFileList {
public:
    static constexpr int kDisplayLength = 30;

    RecentFileList(int size, std::string section, std::string entryPrefix, FileNames const& names = PlatformFileNames());

    int Capacity() const { return m_size; }
    int Count() const { return static_cast<int>(m_files.size()); }
    bool IsEmpty() const { return m_files.empty(); }
    std::string const& At(int index) const { return m_files.at(static_cast<std::size_t>(index)); }

    // As a full path; a file already on the list moves to the front.
    void Add(std::string const& path);
    void Remove(int index);

    // "&1 name", the path as the system writes it shortened to kDisplayLength characters, its
    // own & doubled.
    std::string MenuText(int index) const;

    void ReadList(SettingsStore const& store);
    void WriteList(SettingsStore& store) const;

private:
    std::string EntryName(int entry) const { return m_entryPrefix + std::to_string(entry); }

    int m_size { 4 };
    std::string m_section;
    std::string m_entryPrefix;
    FileNames const* m_names;
    std::vector<std::string> m_files;
};

// Shortens a path to at most maxLength characters (code points): whole when it fits, else the
// root and the last folders that fit around "...", else the file name alone, cut if need be.
std::string AbbreviateName(std::string_view path, int maxLength, char separator);

}
