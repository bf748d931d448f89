#include "ToolRunner.h"

#include "world/StrategyTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace tarvik {
namespace {

namespace fs = std::filesystem;

// A run that reads or writes a FIFO and hangs fails after this, instead of hanging the tests.
constexpr int kFifoTimeLimit = 30;

// The commands that write a file, with what comes before "-o TARGET"; small, so that a table of
// targets stays quick.
struct Writer {
    std::string name;
    std::string arguments;
};

std::vector<Writer> Writers()
{
    std::string const table = TARVIK_SOLUTION_FILE;
    return {
        { "solve", "solve --positions 12" },
        { "export", "export " + table + " --positions 7" },
        { "plot", "plot " + table + " --positions 60 --size 480x260" },
        { "render", "render --size 200x60" },
    };
}

// An empty scratch folder of its own.
std::string Folder(std::string const& name)
{
    std::string const folder = ScratchPath(name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::vector<std::string> Entries(std::string const& folder)
{
    std::vector<std::string> names;
    for (fs::directory_entry const& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

fs::perms PermissionsOf(std::string const& path)
{
    return fs::status(path).permissions() & fs::perms::mask;
}

fs::perms NewFilePermissions()
{
    mode_t const mask = umask(0);
    umask(mask);
    return static_cast<fs::perms>(0666 & ~mask);
}

bool IsSymlinkTo(std::string const& link, std::string const& target)
{
    return fs::is_symlink(fs::symlink_status(link)) && fs::read_symlink(link) == target;
}

bool IsDevice(std::string const& path, dev_t device)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISCHR(info.st_mode) && info.st_rdev == device;
}

dev_t const kNullDevice = makedev(1, 3);
dev_t const kFullDevice = makedev(1, 7);

// A device that takes no byte, like a disk that is always full: "full" in `folder`, or the
// system's /dev/full. A fault in the tool could replace the device it writes to (renaming a file
// over /dev/full, say), so it gets a node of its own where the test may make one, and /dev/full
// only where it could not replace it. Empty when neither.
std::string FullDevice(std::string const& folder)
{
    std::string const node = folder + "/full";
    if (mknod(node.c_str(), S_IFCHR | 0666, kFullDevice) == 0) {
        int const descriptor = open(node.c_str(), O_WRONLY);
        if (descriptor >= 0) {
            close(descriptor);
            return "full";
        }
        unlink(node.c_str());
    }
    return access("/dev", W_OK) != 0 ? "/dev/full" : "";
}

void ExpectFullDevicesIntact(std::string const& folder)
{
    std::vector<std::string> entries = Entries(folder);
    std::erase(entries, "link");
    if (!entries.empty()) {
        EXPECT_EQ(entries, std::vector<std::string> { "full" });
        EXPECT_TRUE(IsDevice(folder + "/full", kFullDevice));
    }
    EXPECT_TRUE(IsDevice("/dev/full", kFullDevice));
}

// What the command writes, from a run into a new file.
std::string Reference(Writer const& writer)
{
    std::string const folder = Folder("reference-" + writer.name);
    ToolRun const run = RunToolIn(folder, writer.arguments + " -o out");
    EXPECT_EQ(run.status, 0) << run.err;
    std::string const bytes = ReadFile(folder + "/out");
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

// A failure is one line naming the target as given, and nothing on standard output.
void ExpectFailure(ToolRun const& run, std::string const& path, std::string const& reason)
{
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.rfind("tarvik-strategy: " + path + ": " + reason, 0), 0u) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_EQ(run.out, "");
}

struct Target {
    char const* name;
    // Prepares the (empty) folder, where the command runs, and gives what follows -o.
    std::function<std::string(std::string const& folder)> make;
    // Empty when the command succeeds; else what the one line says after the path.
    char const* failure;
    // What the folder holds afterwards; `reference` is what the command writes.
    std::function<void(std::string const& folder, std::string const& reference)> check;
};

std::vector<Target> Targets()
{
    return {
        { "a new file", [](std::string const&) { return std::string("out"); }, "",
            [](std::string const& folder, std::string const& reference) {
                EXPECT_EQ(Entries(folder), std::vector<std::string> { "out" });
                EXPECT_EQ(ReadFile(folder + "/out"), reference);
                EXPECT_EQ(PermissionsOf(folder + "/out"), NewFilePermissions());
            } },
        { "an old file, replaced with its permissions kept",
            [](std::string const& folder) {
                WriteFile(folder + "/out", "old");
                fs::permissions(folder + "/out", static_cast<fs::perms>(0640));
                return std::string("out");
            },
            "",
            [](std::string const& folder, std::string const& reference) {
                EXPECT_EQ(Entries(folder), std::vector<std::string> { "out" });
                EXPECT_EQ(ReadFile(folder + "/out"), reference);
                EXPECT_EQ(PermissionsOf(folder + "/out"), static_cast<fs::perms>(0640));
            } },
        { "a read-only file, refused even for root",
            [](std::string const& folder) {
                WriteFile(folder + "/out", "old");
                fs::permissions(folder + "/out", static_cast<fs::perms>(0444));
                return std::string("out");
            },
            "the file is read-only",
            [](std::string const& folder, std::string const&) {
                EXPECT_EQ(Entries(folder), std::vector<std::string> { "out" });
                EXPECT_EQ(ReadFile(folder + "/out"), "old");
                EXPECT_EQ(PermissionsOf(folder + "/out"), static_cast<fs::perms>(0444));
            } },
        { "a symlink to a file, which gets the output",
            [](std::string const& folder) {
                WriteFile(folder + "/real", "old");
                fs::create_symlink("real", folder + "/link");
                return std::string("link");
            },
            "",
            [](std::string const& folder, std::string const& reference) {
                EXPECT_EQ(Entries(folder), (std::vector<std::string> { "link", "real" }));
                EXPECT_TRUE(IsSymlinkTo(folder + "/link", "real"));
                EXPECT_EQ(ReadFile(folder + "/real"), reference);
            } },
        { "a symlink to a file yet to be made",
            [](std::string const& folder) {
                fs::create_directories(folder + "/sub");
                fs::create_symlink("sub/new", folder + "/link");
                return std::string("link");
            },
            "",
            [](std::string const& folder, std::string const& reference) {
                EXPECT_TRUE(IsSymlinkTo(folder + "/link", "sub/new"));
                EXPECT_EQ(Entries(folder + "/sub"), std::vector<std::string> { "new" });
                EXPECT_EQ(ReadFile(folder + "/sub/new"), reference);
            } },
        { "a symlink to a full device",
            [](std::string const& folder) {
                std::string const device = FullDevice(folder);
                if (device.empty())
                    return device;
                fs::create_symlink(device, folder + "/link");
                return std::string("link");
            },
            "No space left on device",
            [](std::string const& folder, std::string const&) {
                EXPECT_TRUE(IsSymlinkTo(folder + "/link", fs::exists(folder + "/full") ? "full" : "/dev/full"));
                ExpectFullDevicesIntact(folder);
            } },
        { "a full device", FullDevice, "No space left on device",
            [](std::string const&, std::string const&) { } },
        { "standard output", [](std::string const&) { return std::string("-"); }, "",
            [](std::string const& folder, std::string const&) { EXPECT_TRUE(Entries(folder).empty()); } },
        { "a folder",
            [](std::string const& folder) {
                fs::create_directories(folder + "/dir");
                return std::string("dir");
            },
            "Is a directory",
            [](std::string const& folder, std::string const&) {
                EXPECT_EQ(Entries(folder), std::vector<std::string> { "dir" });
                EXPECT_TRUE(Entries(folder + "/dir").empty());
            } },
        { "a file in a missing folder", [](std::string const&) { return std::string("missing/out"); }, "No such file or directory",
            [](std::string const& folder, std::string const&) { EXPECT_TRUE(Entries(folder).empty()); } },
    };
}

TEST(ToolFilesTest, EveryCommandWritesEveryKindOfTargetByTheSameRules)
{
    for (Writer const& writer : Writers()) {
        std::string const reference = Reference(writer);
        for (Target const& target : Targets()) {
            SCOPED_TRACE(writer.name + " -o " + target.name);
            std::string const folder = Folder("target");
            std::string const path = target.make(folder);
            if (path.empty()) {
                std::printf("no full device that the tool could not replace, not even /dev/full: case left out\n");
                continue;
            }
            ToolRun const run = RunToolIn(folder, writer.arguments + " -o " + path);
            if (*target.failure != 0) {
                ExpectFailure(run, path, target.failure);
            } else {
                EXPECT_EQ(run.status, 0) << run.err;
                // solve prints its figures, on standard error when standard output carries the table.
                bool const figures = writer.name == "solve";
                if (path == "-") {
                    EXPECT_EQ(run.out, reference);
                    EXPECT_EQ(run.err.find("mean_steps_per_bean: ") != std::string::npos, figures) << run.err;
                } else {
                    EXPECT_EQ(run.out.find("mean_steps_per_bean: ") != std::string::npos, figures) << run.out;
                    EXPECT_EQ(run.err, "");
                }
            }
            target.check(folder, reference);
            if (std::string(target.name).find("full device") != std::string::npos)
                ExpectFullDevicesIntact(folder);
        }
        // Standard output on a full disk.
        SCOPED_TRACE(writer.name + " -o - onto a full disk");
        ToolRun const full = RunToolInto(writer.arguments + " -o -", "/dev/full");
        EXPECT_EQ(full.status, 1);
        EXPECT_EQ(full.err, "tarvik-strategy: standard output: No space left on device\n");
    }
}

// A device node of the user's own (a second /dev/null) is written through and stays a device.
TEST(ToolFilesTest, DeviceNodeTakesTheOutputAndStaysADevice)
{
    std::string const probe = Folder("device-probe") + "/null";
    if (mknod(probe.c_str(), S_IFCHR | 0666, kNullDevice) != 0)
        GTEST_SKIP() << "cannot make a device node here (needs root): " << std::strerror(errno);
    int const descriptor = open(probe.c_str(), O_WRONLY);
    if (descriptor < 0)
        GTEST_SKIP() << "device nodes cannot be opened in the scratch folder (mounted nodev?): " << std::strerror(errno);
    close(descriptor);

    for (Writer const& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        std::string const folder = Folder("device");
        std::string const node = folder + "/null";
        ASSERT_EQ(mknod(node.c_str(), S_IFCHR | 0666, kNullDevice), 0) << std::strerror(errno);
        ToolRun const run = RunToolIn(folder, writer.arguments + " -o null");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Entries(folder), std::vector<std::string> { "null" });
        EXPECT_TRUE(IsDevice(node, kNullDevice));
    }
}

// A real disk that fills up: a tmpfs of 64 KiB filled to the last byte.
class FullDisk {
public:
    explicit FullDisk(std::string const& mountPoint)
        : m_mountPoint(mountPoint)
    {
        if (mount("tmpfs", mountPoint.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            m_error = std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~FullDisk()
    {
        if (m_mounted)
            umount2(m_mountPoint.c_str(), MNT_DETACH);
    }
    FullDisk(FullDisk const&) = delete;
    FullDisk& operator=(FullDisk const&) = delete;

    bool Mounted() const { return m_mounted; }
    std::string const& Error() const { return m_error; }

    // Fills what is left with one file.
    void Fill() const
    {
        int const descriptor = open((m_mountPoint + "/filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(descriptor, 0) << std::strerror(errno);
        char const block[4096] {};
        while (write(descriptor, block, sizeof block) > 0) { }
        EXPECT_EQ(errno, ENOSPC);
        close(descriptor);
    }

private:
    std::string m_mountPoint {};
    bool m_mounted { false };
    std::string m_error {};
};

TEST(ToolFilesTest, FullDiskLeavesNothingAndTheOldFileAsItWas)
{
    std::string const disk = Folder("disk");
    FullDisk const full(disk);
    if (!full.Mounted())
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << full.Error() << "; the /dev/full cases stand in for it";
    WriteFile(disk + "/old", "old");
    full.Fill();

    for (Writer const& writer : Writers()) {
        for (char const* name : { "old", "new" }) {
            SCOPED_TRACE(writer.name + " -o " + name);
            ToolRun const run = RunToolIn(disk, writer.arguments + " -o " + name);
            ExpectFailure(run, name, "No space left on device");
            EXPECT_EQ(Entries(disk), (std::vector<std::string> { "filler", "old" }));
            EXPECT_EQ(ReadFile(disk + "/old"), "old");
        }
    }
}

// The other end of a FIFO, played by a child process, so that a tool that opens the FIFO twice or
// never cannot block the test: whatever still waits at the end is killed.
class FifoPeer {
public:
    // Writes `bytes` into the FIFO once a reader opens it.
    static std::unique_ptr<FifoPeer> Writer(std::string const& fifo, std::string const& bytes)
    {
        return std::unique_ptr<FifoPeer>(new FifoPeer([&] {
            int const descriptor = open(fifo.c_str(), O_WRONLY);
            if (descriptor < 0)
                _exit(1);
            for (std::size_t at = 0; at < bytes.size();) {
                ssize_t const count = write(descriptor, bytes.data() + at, bytes.size() - at);
                if (count < 0)
                    _exit(1);
                at += static_cast<std::size_t>(count);
            }
            _exit(close(descriptor) == 0 ? 0 : 1);
        }));
    }

    // Reads the FIFO until its writer closes it, into the file `into`.
    static std::unique_ptr<FifoPeer> Reader(std::string const& fifo, std::string const& into)
    {
        return std::unique_ptr<FifoPeer>(new FifoPeer([&] {
            int const in = open(fifo.c_str(), O_RDONLY);
            int const out = open(into.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || out < 0)
                _exit(1);
            char buffer[65536];
            for (ssize_t count; (count = read(in, buffer, sizeof buffer)) > 0;) {
                if (write(out, buffer, static_cast<std::size_t>(count)) != count)
                    _exit(1);
            }
            _exit(close(out) == 0 ? 0 : 1);
        }));
    }

    ~FifoPeer() { Finish(); }
    FifoPeer(FifoPeer const&) = delete;
    FifoPeer& operator=(FifoPeer const&) = delete;

    // Whether the child did its part and ended by itself; it gets a few seconds, then is killed.
    bool Finish()
    {
        if (m_child <= 0)
            return m_succeeded;
        int raw = 0;
        for (int tries = 0; tries < 50; ++tries) {
            if (waitpid(m_child, &raw, WNOHANG) == m_child) {
                m_child = -1;
                m_succeeded = WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
                return m_succeeded;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        kill(m_child, SIGKILL);
        waitpid(m_child, &raw, 0);
        m_child = -1;
        return false;
    }

private:
    explicit FifoPeer(std::function<void()> const& part)
        : m_child(fork())
    {
        if (m_child == 0)
            part();
    }

    pid_t m_child { -1 };
    bool m_succeeded { false };
};

void MakeFifo(std::string const& path)
{
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << std::strerror(errno);
}

// Each command that reads a table gets the same figures (or bytes) from a FIFO as from the file,
// which a FIFO gives only to the first open.
TEST(ToolFilesTest, TablesAreReadFromAFifoOnce)
{
    std::string const table = ReadFile(TARVIK_SOLUTION_FILE);
    // The FIFO has the file's name: plot shows it.
    for (char const* arguments : { "evaluate {table} --json", "simulate {table} --beans 20000 --json", "export {table}",
             "plot {table} --size 480x260 -o -", "render --solution {table} --size 300x80 -o -" }) {
        SCOPED_TRACE(arguments);
        auto const command = [&](std::string const& path) {
            std::string text = arguments;
            return text.replace(text.find("{table}"), 7, path);
        };
        ToolRun const fromFile = RunTool(command(TARVIK_SOLUTION_FILE));
        ASSERT_EQ(fromFile.status, 0) << fromFile.err;

        std::string const folder = Folder("fifo-in");
        MakeFifo(folder + "/solution.txt");
        auto writer = FifoPeer::Writer(folder + "/solution.txt", table);
        ToolRun const fromFifo = RunToolIn(folder, command("solution.txt"), kFifoTimeLimit);
        EXPECT_EQ(fromFifo.status, 0) << fromFifo.err;
        EXPECT_EQ(fromFifo.err, "");
        EXPECT_TRUE(fromFifo.out == fromFile.out) << "the output from the FIFO differs from that from the file";
        writer->Finish();
    }

    // The window's solution.txt in the current folder is no business of a simulation with --midpoint.
    std::string const folder = Folder("fifo-beside");
    MakeFifo(folder + "/solution.txt");
    ToolRun const midpoint = RunToolIn(folder, "simulate --midpoint --beans 20000", kFifoTimeLimit);
    EXPECT_EQ(midpoint.status, 0) << midpoint.err;
}

TEST(ToolFilesTest, OutputGoesThroughAFifo)
{
    for (Writer const& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        std::string const reference = Reference(writer);
        std::string const folder = Folder("fifo-out");
        MakeFifo(folder + "/pipe");
        auto reader = FifoPeer::Reader(folder + "/pipe", folder + "/got");
        ToolRun const run = RunToolIn(folder, writer.arguments + " -o pipe", kFifoTimeLimit);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(reader->Finish());
        EXPECT_TRUE(ReadFile(folder + "/got") == reference) << "the bytes through the FIFO differ from those in a file";
        EXPECT_TRUE(fs::is_fifo(folder + "/pipe"));
        EXPECT_EQ(Entries(folder), (std::vector<std::string> { "got", "pipe" }));
    }
}

// Every command that reads a table names an incomplete one as the user gave it, once: a failure,
// or with --allow-incomplete a warning.
TEST(ToolFilesTest, IncompleteFileIsNamedAsGiven)
{
    std::string const folder = Folder("incomplete");
    fs::create_directories(folder + "/tables");
    WriteFile(folder + "/tables/short.txt", "1\n31\n");
    std::string const named = "tarvik-strategy: “tables/short.txt” is incomplete: data is missing from line 3 on";
    for (char const* arguments : { "evaluate tables/short.txt --positions 5", "simulate tables/short.txt --beans 20000",
             "export tables/short.txt --positions 5", "plot tables/short.txt --positions 5 -o -",
             "render --solution tables/short.txt -o -" }) {
        SCOPED_TRACE(arguments);
        ToolRun const refused = RunToolIn(folder, arguments);
        EXPECT_EQ(refused.status, 1) << refused.err;
        EXPECT_EQ(refused.err.rfind(named + " (with --allow-incomplete", 0), 0u) << refused.err;
        EXPECT_EQ(refused.out, "");
        ToolRun const allowed = RunToolIn(folder, std::string(arguments) + " --allow-incomplete");
        EXPECT_EQ(allowed.status, 0) << allowed.err;
        EXPECT_EQ(allowed.err.rfind(named + ". ", 0), 0u) << allowed.err;
        EXPECT_EQ(std::count(allowed.err.begin(), allowed.err.end(), '\n'), 1) << allowed.err;
    }
}

// An output name up to the folder's limit is written, though the new file beside it would pass the
// limit with a suffix of its own; nothing else stays behind.
TEST(ToolFilesTest, LongOutputNamesAreWritten)
{
    for (std::size_t const length : { 200u, 248u, 249u, 255u }) {
        SCOPED_TRACE(length);
        std::string const folder = Folder("long");
        std::string const name = std::string(length - 4, 'n') + ".txt";
        ToolRun const run = RunTool("solve --positions 12 -o " + folder + "/" + name);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(folder + "/" + name).substr(0, 2), "1\n");
        EXPECT_EQ(Entries(folder), std::vector<std::string> { name });
        // Replacing it goes the same way.
        ToolRun const again = RunTool("export " + std::string(TARVIK_SOLUTION_FILE) + " --positions 7 -o " + folder + "/" + name);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(ReadFile(folder + "/" + name).substr(0, 4), "0,1,");
        EXPECT_EQ(Entries(folder), std::vector<std::string> { name });
    }
}

}
}
