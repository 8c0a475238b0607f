/*
 * Checks that BlankTextures calls a texture blank only when all its pixels have alpha 0, and that
 * it keeps its first answer until clear. The images are made in memory, uploaded by textureOf and
 * passed to isBlank.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "support/GlDriver.hpp"
#include "world/BlankTextures.hpp"

namespace {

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

TEST(BlankTextures, OnlyFullyTransparentTexturesAreBlank) {
    keepGlDriverLoaded();
    sf::Image oneDot = filled(sf::Color::Transparent);
    // The faintest visible alpha in the very last pixel: a check that stopped early or allowed a
    // small alpha would call this one blank.
    oneDot.setPixel(15, 15, sf::Color(255, 255, 255, 1));
    const struct {
        const char* name;
        sf::Image image;
        bool blank;
    } cases[] = {
        {"transparent", filled(sf::Color::Transparent), true},
        {"transparent white", filled(sf::Color(255, 255, 255, 0)), true},
        {"one faint pixel", oneDot, false},
        {"opaque", filled(sf::Color::Black), false},
    };
    BlankTextures blanks;
    for (const auto& c : cases) {
        const sf::Texture texture = textureOf(c.image);
        EXPECT_EQ(blanks.isBlank(texture), c.blank) << c.name;
        EXPECT_EQ(blanks.isBlank(texture), c.blank) << c.name << " (remembered)";
        blanks.clear(); // the next texture may take the same address
    }
}

TEST(BlankTextures, RemembersATextureUntilCleared) {
    keepGlDriverLoaded();
    sf::Texture texture = textureOf(filled(sf::Color::Transparent));
    BlankTextures blanks;
    EXPECT_TRUE(blanks.isBlank(texture));
    texture.update(filled(sf::Color::Red)); // not looked at again
    // The old answer stands although the pixels are now opaque red, so whoever changes a texture
    // must call clear before asking again.
    EXPECT_TRUE(blanks.isBlank(texture));
    blanks.clear();
    EXPECT_FALSE(blanks.isBlank(texture));
}
