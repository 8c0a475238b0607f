// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/ManifestFile.hpp"

#include <sstream>

namespace trevalon {

// Scans the manifest one character at a time, gathering path and key up to a dot, then reads the
// count and emits one file per frame: "a/b.2" under root "r/" gives r/a/b_0.png and r/a/b_1.png,
// while "a/b.1" gives r/a/b.png.
std::vector<ManifestFile> manifestFiles(const std::string& manifest, const std::string& root) {
    std::vector<ManifestFile> files;
    std::istringstream stream(manifest);
    std::string path;
    std::string key;
    bool afterSlash = false;
    char c = 0;
    while (stream.get(c)) {
        if (c == '.') {
            int frames = 0;
            // Reading takes every digit it meets, so the next entry's folder name must not begin
            // with one.
            stream >> frames;
            for (int i = 0; i < frames; ++i) {
                const std::string suffix = frames <= 1 ? "" : "_" + std::to_string(i);
                files.push_back({key, path, frames, root + path + suffix + ".png"});
            }
            path.clear();
            key.clear();
            afterSlash = false;
        } else if (c == '/') {
            afterSlash = true;
            path += c;
        } else {
            if (afterSlash) {
                key += c;
            }
            path += c;
        }
    }
    return files;
}

} // namespace trevalon
