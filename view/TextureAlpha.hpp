// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>

namespace sf {
class Texture;
}

namespace trevalon {

// Remembers which textures are fully transparent and which fully opaque. With alpha blending, a
// transparent texture changes no pixel, and an opaque one (drawn in an opaque colour) simply replaces
// the pixels it covers, so a painter may skip the first and draw the second without blending. Each
// texture is read back once; it must outlive the cache or be forgotten with clear().
class TextureAlpha {
public:
    // True when every pixel of the texture has alpha 0.
    bool isBlank(const sf::Texture& texture);
    // True when every pixel of the texture has alpha 255.
    bool isOpaque(const sf::Texture& texture);
    // Forgets every texture.
    void clear() { known.clear(); }

private:
    struct Alpha {
        bool blank = false;
        bool opaque = false;
    };

    const Alpha& alphaOf(const sf::Texture& texture);

    std::map<const sf::Texture*, Alpha> known;
};

} // namespace trevalon
