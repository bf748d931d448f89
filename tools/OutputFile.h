#pragma once

#include <string>
#include <string_view>

namespace tarvik {

// Where a command writes what it made, and how.
// - "-" is standard output.
// - A regular file, new or old, is replaced whole: the bytes go to a new file beside it, flushed
//   to the disk and given the old file's permission bits and owner, which is then renamed over
//   it. A failure (a full disk, say) leaves the old file as it was and nothing else behind.
// - A file without any write permission is refused, even for root: someone made it read-only on
//   purpose, and a rename would replace it all the same, since only its folder's permission counts.
// - A symbolic link is followed to the file it names, which gets the same treatment; the link stays.
// - Anything else that opens for writing (a device such as /dev/null, a FIFO, a terminal) is
//   written through, as a shell's redirection would.
// On Windows the same holds with its own terms: a read-only attribute refuses, the replacement
// keeps the old file's attributes and access rights, NUL, CON and pipes are written through, and
// paths longer than MAX_PATH work (tools/posix and tools/win32 hold the two implementations).
class OutputFile {
public:
    // Looks at the target at once, so that no long work is done for a file that cannot be written.
    explicit OutputFile(std::string path);

    bool IsStandardOutput() const { return m_path == kStandardOutput; }
    std::string const& Path() const { return m_path; }

    // Writes all of `bytes`; a failure is a CommandFailure naming the path as the user gave it.
    void Write(std::string_view bytes) const;

    static constexpr char const* kStandardOutput = "-";

private:
    std::string m_path {};
};

}
