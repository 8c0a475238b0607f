// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

namespace sf {
class Texture;
}

namespace trevalon {

// All frames of one texture key, in frame order, plus the store's fallback (never null when the set
// comes from the store). The textures belong to the store.
struct TextureSet {
    std::vector<const sf::Texture*> list;
    const sf::Texture* fallback = nullptr;

    // Frame i when it exists, else the fallback.
    const sf::Texture* frameOrFallback(unsigned i) const { return i < list.size() ? list[i] : fallback; }
};

} // namespace trevalon
