// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

namespace trevalon {

// Folders of the player's own data, such as the worlds kept by name: each one that is missing is made
// readable by the player alone (0700, as the XDG base directory rules ask), whatever the umask says.
// Folders that already exist are left as they are.
class PrivateFolder {
public:
    // Makes the folder and every missing folder above it. False when one cannot be made (a file in
    // the way, no right to write the parent); the folders made before it stay.
    static bool make(const std::filesystem::path& folder);
};

} // namespace trevalon
