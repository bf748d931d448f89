#include "tools/CommandError.h"
#include "tools/FileAccess.h"

#include <cerrno>
#include <cstdio>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

// As many links as the kernel follows before it reports a loop.
constexpr int kMaxLinks = 40;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kWriteBits = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kNewFileMode = 0666;

// Where a path ends up once its links are followed; a path that does not exist (yet) is its own end.
std::string FollowLinks(std::string const& path)
{
    std::filesystem::path current = path;
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        struct stat info {};
        if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current.string();
        std::error_code error;
        std::filesystem::path const target = std::filesystem::read_symlink(current, error);
        if (error)
            throw CommandFailure(FileErrorText(path, error.value()));
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    throw CommandFailure(FileErrorText(path, ELOOP));
}

std::string FolderOf(std::string const& path)
{
    std::filesystem::path const folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

struct Target {
    std::string resolved {};
    bool exists { false };
    struct stat info {};
};

// Follows the links and refuses what can never take the output: a folder, a read-only file, a
// file in a folder that is missing or closed to writing.
Target Inspect(std::string const& path)
{
    Target target;
    target.resolved = FollowLinks(path);
    if (lstat(target.resolved.c_str(), &target.info) == 0) {
        target.exists = true;
        if (S_ISDIR(target.info.st_mode))
            throw CommandFailure(FileErrorText(path, EISDIR));
        if (!S_ISREG(target.info.st_mode))
            return target;
        if ((target.info.st_mode & kWriteBits) == 0)
            throw CommandFailure(path + ": the file is read-only; make it writable (chmod u+w) or remove it first");
        if (access(target.resolved.c_str(), W_OK) != 0)
            throw CommandFailure(FileErrorText(path, errno));
    } else if (errno != ENOENT) {
        throw CommandFailure(FileErrorText(path, errno));
    }
    // The new file is made in the folder, so the folder must take it.
    std::string const folder = FolderOf(target.resolved);
    struct stat folderInfo {};
    if (stat(folder.c_str(), &folderInfo) != 0)
        throw CommandFailure(FileErrorText(path, errno));
    if (!S_ISDIR(folderInfo.st_mode))
        throw CommandFailure(FileErrorText(path, ENOTDIR));
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        throw CommandFailure(FileErrorText(folder, errno));
    return target;
}

// Zero on success, else the errno of the failed write.
int WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t const count = write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

mode_t NewFileMode()
{
    mode_t const mask = umask(0);
    umask(mask);
    return kNewFileMode & ~mask;
}

// The new file's name beside the target: the target's own name and a suffix, or, where that would
// pass the folder's limit on a name's length, a short name of the tool's own.
std::string TemporaryPattern(std::string const& resolved)
{
    constexpr char const* kSuffix = ".XXXXXX";
    std::filesystem::path const target(resolved);
    std::string const folder = FolderOf(resolved);
    long const limit = pathconf(folder.c_str(), _PC_NAME_MAX);
    std::size_t const maxName = limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
    if (target.filename().string().size() + std::strlen(kSuffix) <= maxName)
        return resolved + kSuffix;
    return (std::filesystem::path(folder) / ".tarvik-strategy").string() + kSuffix;
}

void Replace(std::string const& path, Target const& target, std::string_view bytes)
{
    std::string temporary = TemporaryPattern(target.resolved);
    int const descriptor = mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
        throw CommandFailure(FileErrorText(path, errno));
    auto const fail = [&](int error) {
        close(descriptor);
        unlink(temporary.c_str());
        throw CommandFailure(FileErrorText(path, error));
    };
    // The owner stays where the writer may keep it (root always); otherwise the file becomes the
    // writer's, as it would with any editor that saves this way, so a refusal is no failure.
    if (target.exists && (target.info.st_uid != geteuid() || target.info.st_gid != getegid())
        && fchown(descriptor, target.info.st_uid, target.info.st_gid) != 0) { }
    mode_t const mode = target.exists ? target.info.st_mode & kPermissionBits : NewFileMode();
    if (fchmod(descriptor, mode) != 0)
        fail(errno);
    if (int const error = WriteAll(descriptor, bytes); error != 0)
        fail(error);
    // On the disk before the rename, so that a crash cannot leave an empty file in the old one's place.
    if (fsync(descriptor) != 0)
        fail(errno);
    if (close(descriptor) != 0) {
        int const error = errno;
        unlink(temporary.c_str());
        throw CommandFailure(FileErrorText(path, error));
    }
    if (std::rename(temporary.c_str(), target.resolved.c_str()) != 0) {
        int const error = errno;
        unlink(temporary.c_str());
        throw CommandFailure(FileErrorText(path, error));
    }
}

// A device, FIFO or terminal takes the bytes as they come; there is nothing to replace.
void WriteThrough(std::string const& path, Target const& target, std::string_view bytes)
{
    int const descriptor = open(target.resolved.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        throw CommandFailure(FileErrorText(path, errno));
    struct stat info {};
    if (fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode)) {
        // It became a regular file since it was looked at: replace it after all.
        close(descriptor);
        Replace(path, Inspect(path), bytes);
        return;
    }
    int error = WriteAll(descriptor, bytes);
    if (close(descriptor) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw CommandFailure(FileErrorText(path, error));
}

}

void CheckOutputPath(std::string const& path)
{
    Inspect(path);
}

void WriteOutputPath(std::string const& path, std::string_view bytes)
{
    Target const target = Inspect(path);
    if (!target.exists || S_ISREG(target.info.st_mode))
        Replace(path, target, bytes);
    else
        WriteThrough(path, target, bytes);
}

}
