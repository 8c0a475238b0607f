// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace trevalon {

// One texture file named by the manifest: the key it is stored under, the manifest path of its
// entry, the entry's frame count and the file to read.
struct ManifestFile {
    std::string key;
    std::string path;
    int frames = 0;
    std::string file;
};

// Expands a manifest ("<folder>/<key>.<frames>" entries back to back) into the files of every frame,
// in order. Reading stops at the first entry whose frame count is not a number.
std::vector<ManifestFile> manifestFiles(const std::string& manifest, const std::string& root);

} // namespace trevalon
