// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/FilePlace.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trevalon {

namespace {

constexpr int MOST_NAMES_BESIDE = 99;

} // namespace

std::string FilePlace::folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For "/a" the part before the slash is empty, so the root is named outright; "a/b" gives "a".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string FilePlace::baseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool FilePlace::exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

std::string FilePlace::resolved(const std::string& path) {
    // With a null buffer realpath allocates the result, which must be released with free.
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr) {
        return path;
    }
    std::string result(real);
    std::free(real);
    return result;
}

std::optional<std::string> FilePlace::freeNameBeside(const std::string& path) {
    const std::string base = baseNameOf(path);
    const std::size_t dot = base.rfind('.');
    // Where the number goes in: for "a/b.world" it is 9 - 7 + 1 = 3, just before the dot. A name
    // without a dot, or with only a leading one, takes the number at its end: ".world" becomes
    // ".world-2". Dots in folder names do not count.
    const std::size_t stemEnd =
        path.size() - base.size() + (dot == std::string::npos || dot == 0 ? base.size() : dot);
    for (int n = 2; n <= MOST_NAMES_BESIDE; ++n) {
        std::string candidate = path.substr(0, stemEnd) + "-" + std::to_string(n) + path.substr(stemEnd);
        // True only at this moment; renameWithoutReplacing still refuses a name taken since.
        if (!exists(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

bool FilePlace::renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Only these two errors mean that the call or its flag is not supported. Others, such as
    // EEXIST for a taken name, are final.
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that cannot rename so: a second name, then the first one goes.
    if (::link(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    ::unlink(from.c_str());
    return true;
}

void FilePlace::syncFolder(const std::string& folder) {
    // A folder that cannot be opened is passed over silently, and the caller is not told.
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

ino_t FilePlace::inodeOf(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

} // namespace trevalon
