// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/TextureAlpha.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace trevalon {

namespace {

// Tells whether a texture is fully transparent or fully opaque by reading its alpha bytes. Both
// questions share one scan, whose result is kept under the texture's address, because copying
// pixels back from graphics memory is slow. A kept answer describes the pixels as they were at
// that scan.
constexpr std::size_t CHANNELS = 4;
constexpr std::size_t ALPHA = 3;
constexpr sf::Uint8 FULL = 255;

} // namespace

bool TextureAlpha::isBlank(const sf::Texture& texture) {
    return alphaOf(texture).blank;
}

bool TextureAlpha::isOpaque(const sf::Texture& texture) {
    return alphaOf(texture).opaque;
}

const TextureAlpha::Alpha& TextureAlpha::alphaOf(const sf::Texture& texture) {
    const auto found = known.find(&texture);
    if (found != known.end()) {
        return found->second;
    }
    const sf::Image image = texture.copyToImage();
    const sf::Uint8* pixels = image.getPixelsPtr();
    const std::size_t bytes = static_cast<std::size_t>(image.getSize().x) * image.getSize().y * CHANNELS;
    // An image without pixels counts as blank and not as opaque.
    Alpha alpha{true, bytes > 0};
    // A 16x16 texture has 1024 bytes, with alpha at 3, 7 and so on to 1023; a single 128 there
    // makes both answers false.
    for (std::size_t i = ALPHA; i < bytes; i += CHANNELS) {
        alpha.blank = alpha.blank && pixels[i] == 0;
        alpha.opaque = alpha.opaque && pixels[i] == FULL;
    }
    return known.emplace(&texture, alpha).first->second;
}

} // namespace trevalon
