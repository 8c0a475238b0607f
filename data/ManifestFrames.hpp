// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "data/TextureFrames.hpp"

namespace trevalon {

// The frame counts the texture manifest promises: what the picture store holds when every file of
// the manifest is there. Needs no pictures, so the map can be built where nothing is drawn.
class ManifestFrames : public TextureFrames {
public:
    // The counts of the game's own manifest.
    ManifestFrames();
    // The counts of another manifest ("<folder>/<key>.<frames>" entries back to back).
    explicit ManifestFrames(const std::string& manifest);

    int frameCount(std::string_view key) const override;

private:
    std::map<std::string, int, std::less<>> counts;
};

} // namespace trevalon
