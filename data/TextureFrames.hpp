// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace trevalon {

// How many frames each texture key has, without the pictures themselves: what the map needs to pick
// a block's texture variant the same way whether or not anything is ever drawn.
class TextureFrames {
public:
    TextureFrames() = default;
    TextureFrames(const TextureFrames&) = delete;
    TextureFrames& operator=(const TextureFrames&) = delete;
    virtual ~TextureFrames() = default;

    // Frames under the key; 0 for a key without any.
    virtual int frameCount(std::string_view key) const = 0;
};

} // namespace trevalon
