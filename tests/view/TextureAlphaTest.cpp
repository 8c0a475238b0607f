// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "view/TextureAlpha.hpp"

namespace trevalon {

namespace {

// Returned by value, so the texture lives in the caller's variable, whose address stays the same
// for as long as a test asks about it.
sf::Texture textureOf(const sf::Image& image) {
    sf::Texture texture;
    texture.loadFromImage(image);
    return texture;
}

sf::Image filled(sf::Color colour) {
    sf::Image image;
    image.create(16, 16, colour);
    return image;
}

} // namespace

TEST(TextureAlpha, TellsFullyTransparentAndFullyOpaqueTextures) {
    // Alpha 1 in the very last pixel: a check that stops early or rounds faint pixels away would
    // call it blank.
    sf::Image oneFaintDot = filled(sf::Color::Transparent);
    oneFaintDot.setPixel(15, 15, sf::Color(255, 255, 255, 1));
    // Alpha 254 in the first pixel, the smallest step away from opaque.
    sf::Image oneHole = filled(sf::Color::Black);
    oneHole.setPixel(0, 0, sf::Color(0, 0, 0, 254));
    // Both flags are false for a texture that is neither, so one answer cannot be taken as the
    // opposite of the other.
    const struct {
        const char* name;
        sf::Image image;
        bool blank;
        bool opaque;
    } cases[] = {
        {"transparent", filled(sf::Color::Transparent), true, false},
        {"transparent white", filled(sf::Color(255, 255, 255, 0)), true, false},
        {"one faint pixel", oneFaintDot, false, false},
        {"opaque", filled(sf::Color::Black), false, true},
        {"opaque but one pixel", oneHole, false, false},
        {"half", filled(sf::Color(10, 20, 30, 128)), false, false},
    };
    TextureAlpha alpha;
    for (const auto& c : cases) {
        const sf::Texture texture = textureOf(c.image);
        EXPECT_EQ(alpha.isBlank(texture), c.blank) << c.name;
        EXPECT_EQ(alpha.isOpaque(texture), c.opaque) << c.name;
        // Asked again without clear() in between, so the answer must not change once it is
        // remembered.
        EXPECT_EQ(alpha.isBlank(texture), c.blank) << c.name << " (remembered)";
        alpha.clear(); // the next texture may take the same address
    }
}

TEST(TextureAlpha, RemembersATextureUntilCleared) {
    sf::Texture texture = textureOf(filled(sf::Color::Transparent));
    TextureAlpha alpha;
    EXPECT_TRUE(alpha.isBlank(texture));
    // Same texture object, new pixels: the remembered answer no longer fits them until clear() is
    // called.
    texture.update(filled(sf::Color::Red)); // not looked at again
    EXPECT_TRUE(alpha.isBlank(texture));
    // isOpaque is first asked after the update and still answers for the old pixels, so a single
    // look settles both answers.
    EXPECT_FALSE(alpha.isOpaque(texture));
    alpha.clear();
    EXPECT_FALSE(alpha.isBlank(texture));
    EXPECT_TRUE(alpha.isOpaque(texture));
}

} // namespace trevalon
