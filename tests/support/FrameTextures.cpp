// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FrameTextures.hpp"

#include <SFML/Graphics/Image.hpp>

namespace trevalon {

namespace {

// Builds solid-colour textures and lends them out as a TextureSet of raw pointers. The constructor
// fills the frames in index order and set() passes on their addresses, so a set must not outlive
// the FrameTextures it came from.
sf::Texture solid(unsigned side, sf::Color colour) {
    sf::Image image;
    image.create(side, side, colour);
    sf::Texture texture;
    texture.loadFromImage(image);
    return texture;
}

} // namespace

FrameTextures::FrameTextures(int count, unsigned side) {
    for (int i = 0; i < count; ++i) {
        frames.push_back(std::make_unique<sf::Texture>(solid(side, colour(i))));
    }
    fallback = solid(side, sf::Color(128, 128, 128));
}

TextureSet FrameTextures::set() const {
    TextureSet textures;
    for (const auto& texture : frames) {
        textures.list.push_back(texture.get());
    }
    textures.fallback = &fallback;
    return textures;
}

sf::Color FrameTextures::colour(int index) {
    // Index 2 gives (100, 200, 170). Red and blue fit a byte for indices 0 to 5, and green 200
    // keeps every frame apart from the fallback, whose green is 128.
    return sf::Color(static_cast<sf::Uint8>(40 * index + 20), 200, static_cast<sf::Uint8>(250 - 40 * index));
}

} // namespace trevalon
