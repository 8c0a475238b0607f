// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/ManifestFrames.hpp"

#include "data/GameData.hpp"
#include "data/ManifestFile.hpp"

namespace trevalon {

// Tallies the expanded manifest files by key once, at construction, so that lookups read a
// finished map.
ManifestFrames::ManifestFrames() : ManifestFrames(textureManifest) {}

ManifestFrames::ManifestFrames(const std::string& manifest) {
    for (const ManifestFile& file : manifestFiles(manifest, "")) {
        // A new key starts at 0, and entries sharing a key add up.
        ++counts[file.key];
    }
}

int ManifestFrames::frameCount(std::string_view key) const {
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

} // namespace trevalon
