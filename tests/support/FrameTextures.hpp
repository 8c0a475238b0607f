// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "view/TextureSet.hpp"

namespace trevalon {

// Animation frames for entity tests: count solid squares of distinct colours and a grey fallback,
// owned here so that their addresses stay valid while a TextureSet points at them.
class FrameTextures {
public:
    explicit FrameTextures(int count, unsigned side = 16);
    FrameTextures(const FrameTextures&) = delete;
    FrameTextures& operator=(const FrameTextures&) = delete;

    // Every frame in order, with the fallback.
    TextureSet set() const;
    const sf::Texture* frame(int index) const { return frames[index].get(); }
    // Colour of frame index.
    static sf::Color colour(int index);

private:
    std::vector<std::unique_ptr<sf::Texture>> frames;
    sf::Texture fallback;
};

} // namespace trevalon
