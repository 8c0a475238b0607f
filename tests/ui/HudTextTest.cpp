// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiTestResources.hpp"
#include "ui/HelpScreen.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

using namespace uitest;

namespace {

// The columns the lit glyphs of a text span, drawn white on black at a whole pixel.
template <typename Text> int inkWidth(const Text& text) {
    sf::RenderTexture target;
    target.create(600, 120);
    target.clear(sf::Color::Black);
    target.draw(text);
    const Box ink = boxOf(snapshot(target), {0, 0, 600, 120}, [](sf::Color c) { return c.r > 100; });
    return ink.right - ink.left;
}

using HudTextSpacing = PlainResourcesTest;

} // namespace

// The title reads as one word at every size it is drawn at: its letters stand as wide apart as the font
// draws them (its width at ten times the size, where hinting moves nothing, shrunk; T and A pulled
// together as the font kerns them), not as far as each glyph's hinted advance, rounded on its own, takes.
TEST_F(HudTextSpacing, TheTitleIsAsWideAsTheFontDrawsIt) {
    const sf::Font& font = resources().font("title");
    for (unsigned size = 14; size <= 30; ++size) {
        sf::Text large("Inventaire", font, size * 10);
        large.setPosition(4.0f, 0.0f);
        sf::RenderTexture big;
        big.create(3000, 400);
        big.clear(sf::Color::Black);
        big.draw(large);
        const Box drawn = boxOf(snapshot(big), {0, 0, 3000, 400}, [](sf::Color c) { return c.r > 100; });
        const double kerning = 0.038 * size; // T before A, which the large text leaves out too
        const double expected = (drawn.right - drawn.left) / 10.0 - kerning;

        HudText title(font, static_cast<float>(size), 0, Spacing::Natural);
        title.setOutlined(false);
        title.setString("Inventaire");
        title.setPosition({4.0f, 4.0f});
        EXPECT_NEAR(inkWidth(title), expected, 1.5) << size;
    }
}

// Letter by letter, the outline of one letter never covers a stroke of the one before it: every pixel the
// letters fill without an outline they still fill with it ("Aide" in a small window read "AICE" when the
// "e"'s outline went over the bowl of the "d").
TEST_F(HudTextSpacing, OutlinesNeverCoverTheLettersBesideThem) {
    const sf::Font& font = resources().font("title");
    for (unsigned size = 14; size <= 24; ++size) {
        for (const char* word : {"Aide", "Recettes", "Inventaire"}) {
            const auto drawn = [&](bool outlined) {
                HudText text(font, static_cast<float>(size), 0, Spacing::Natural);
                text.setOutlined(outlined);
                text.setString(word);
                text.setPosition({4.0f, 4.0f});
                sf::RenderTexture target;
                target.create(300, 60);
                target.clear(sf::Color(0, 0, 255));
                target.draw(text);
                return snapshot(target);
            };
            const sf::Image bare = drawn(false);
            const sf::Image outlined = drawn(true);
            int covered = 0;
            for (unsigned y = 0; y < 60; ++y) {
                for (unsigned x = 0; x < 300; ++x) {
                    covered += bare.getPixel(x, y) == sf::Color::White &&
                               outlined.getPixel(x, y) != sf::Color::White;
                }
            }
            EXPECT_EQ(covered, 0) << word << " at " << size;
        }
    }
}

// The help lists the four recipes in French, as the crafting table has them.
TEST(HelpRecipes, EachRecipeReadsInFrench) {
    const char* const expected[] = {
        u8"8 roches → 1 pavé",
        u8"2 bûches + 3 bâtons → 1 bloc de rondins",
        u8"2 bâtons + 3 roches → 1 pioche",
        u8"1 pioche → 1 bâton + 2 roches",
    };
    for (int recipe = 0; recipe < RECIPE_COUNT; ++recipe) {
        const std::string line = expected[recipe];
        EXPECT_EQ(recipeLine(recipe), sf::String::fromUtf8(line.begin(), line.end())) << recipe;
    }
    EXPECT_TRUE(recipeLine(RECIPE_COUNT).isEmpty());
}

} // namespace trevalon
