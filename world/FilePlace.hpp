// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include <sys/types.h>

namespace trevalon {

// Where a world file lies and what lies beside it: the plain file-system steps the world file takes.
class FilePlace {
public:
    // The folder of path ("." for a bare name), and its last part.
    static std::string folderOf(const std::string& path);
    static std::string baseNameOf(const std::string& path);
    // Whether anything has the name, a dangling link included.
    static bool exists(const std::string& path);
    // The path with links followed, or the path itself when it cannot be resolved.
    static std::string resolved(const std::string& path);
    // "a/b.world" -> "a/b-2.world": the first such name that nothing has taken, or nothing.
    static std::optional<std::string> freeNameBeside(const std::string& path);
    // Puts from in to's place unless something is there already.
    static bool renameWithoutReplacing(const std::string& from, const std::string& to);
    // Makes the folder's entries reach the disk.
    static void syncFolder(const std::string& folder);
    // The inode that path names itself (links not followed), or 0 when none.
    static ino_t inodeOf(const std::string& path);
};

} // namespace trevalon
