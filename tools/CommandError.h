#pragma once

#include <stdexcept>
#include <string>

namespace tarvik {

// A command that could not do its job: one line on standard error, exit status 1.
class CommandFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Arguments that make no sense together: one line on standard error, exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The user stopped a command (Ctrl+C) after it printed what it had: one line, exit status 130,
// as a shell reports a process ended by SIGINT.
class CommandInterrupted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitInterrupted = 130;

// "path: reason" from errno.
std::string FileErrorText(std::string const& path, int error);

// Flushes standard output; a failed write (a full disk, a closed pipe) is a CommandFailure.
void FlushStandardOutput();

}
