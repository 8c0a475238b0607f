// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TempDir.hpp"

#include <cstdlib>
#include <string>
#include <vector>

namespace trevalon {

// Makes a uniquely named temporary directory and deletes it on destruction; mkdtemp rewrites the
// X's in place, hence the writable, null-terminated copy.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trevalon-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) {
        root = buffer.data();
    }
}

TempDir::~TempDir() {
    // With an error code, a failed removal is not thrown from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

} // namespace trevalon
