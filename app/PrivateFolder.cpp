// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PrivateFolder.hpp"

#include <cerrno>

#include <sys/stat.h>

namespace trevalon {

namespace {

constexpr mode_t OWNER_ONLY = 0700;

// One folder: made owner-only when it is missing. mkdir's mode passes through the umask, which may
// take the owner's bits too, so the mode is set again after.
bool makeOne(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), OWNER_ONLY) == 0) {
        return ::chmod(folder.c_str(), OWNER_ONLY) == 0;
    }
    std::error_code error;
    return errno == EEXIST && std::filesystem::is_directory(folder, error);
}

} // namespace

bool PrivateFolder::make(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder.lexically_normal()) {
        made /= part;
        if (part.empty() || made == made.root_path()) {
            continue;
        }
        if (!makeOne(made)) {
            return false;
        }
    }
    return true;
}

} // namespace trevalon
