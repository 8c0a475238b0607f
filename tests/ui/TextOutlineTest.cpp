// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <functional>

#include "UiTestResources.hpp"
#include "ui/Hud.hpp"

namespace trevalon {

using namespace uitest;

namespace {

// Darker than anything the plain pictures or a white background hold, and than every ink of the
// cobblestone icon: only a text outline puts such pixels there.
bool isDark(sf::Color c) {
    return c.r < 60 && c.g < 60 && c.b < 60;
}
bool isWhite(sf::Color c) {
    return c.r > 240 && c.g > 240 && c.b > 240;
}

int countIn(const sf::Image& image, sf::IntRect region, const std::function<bool(sf::Color)>& match) {
    int count = 0;
    for (int y = region.top; y < region.top + region.height; ++y) {
        for (int x = region.left; x < region.left + region.width; ++x) {
            count += match(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y))) ? 1 : 0;
        }
    }
    return count;
}

// Icon of toolbar cell 0 and of window cell 9 (window shown) in a square window.
const sf::IntRect FIRST_TOOLBAR_ICON(86, 643, 48, 48);
const sf::IntRect FIRST_WINDOW_CELL(10, 48, 60, 60);

class TextOutlineTest : public PlainResourcesTest {
protected:
    // One overlay pass over a white picture.
    sf::Image frame(const std::function<void(Hud&)>& prepare) {
        Hud hud(resources(), slots, clock);
        prepare(hud);
        sf::RenderTexture target;
        target.create(WINDOW_SIDE, WINDOW_SIDE);
        target.clear(sf::Color::White);
        hud.draw(target, AWAY, {-1000.0f, -1000.0f}, 60, 12);
        return snapshot(target);
    }
};

} // namespace

// White overlay texts over light pictures get a dark outline, wherever they stand.
TEST_F(TextOutlineTest, EveryOverlayTextHasADarkOutline) {
    const auto openWindow = [this](Hud& hud) {
        hud.inventory().toggle();
        clock.advance(SLIDE_NS);
    };
    const struct {
        const char* name;
        ItemStack slot0;
        ItemStack slot9;
        std::function<void(Hud&)> prepare;
        sf::IntRect region;
    } cases[] = {
        {"toolbar count", {ItemId::Cobblestone, 1}, {}, [](Hud&) {}, FIRST_TOOLBAR_ICON},
        {"window count", {}, {ItemId::Cobblestone, 1}, openWindow, FIRST_WINDOW_CELL},
        {"panel counts and label", {}, {ItemId::Rock, 8}, openWindow, {430, 48, 270, 54}},
        {"frames per second", {}, {}, [](Hud&) {}, {0, 0, 80, 24}},
        {"chunks loading", {}, {}, [](Hud&) {}, {80, 0, 220, 24}},
        {"full hint", {}, {}, [](Hud& hud) { hud.hints().showFull(); }, {150, 590, 400, 44}},
        {"rebuild hint",
         {},
         {},
         [](Hud& hud) { hud.hints().show("Appuyez encore sur R pour reconstruire la carte", 2000000000); },
         {100, 590, 500, 44}},
    };
    for (const auto& c : cases) {
        slots[0] = c.slot0;
        slots[9] = c.slot9;
        const sf::Image image = frame(c.prepare);
        EXPECT_GE(countIn(image, c.region, isDark), 10) << c.name;
    }
}

// The game's own cobblestone icon is light grey: a white count on it reads only with its outline.
TEST(TextOutline, MakesACountReadableOverTheCobblestoneIcon) {
    testing::internal::CaptureStdout();
    Resources resources(resourceRoot);
    testing::internal::GetCapturedStdout();
    InventoryState slots;
    slots[0] = {ItemId::Cobblestone, 1};
    Hud hud(resources, slots);
    sf::RenderTexture target;
    target.create(WINDOW_SIDE, WINDOW_SIDE);
    target.clear(sf::Color::Black);
    hud.draw(target, AWAY, {-1000.0f, -1000.0f}, 0, 0);
    const sf::Image image = snapshot(target);

    const int glyph = countIn(image, FIRST_TOOLBAR_ICON, isWhite);
    const int outline = countIn(image, FIRST_TOOLBAR_ICON, isDark);
    EXPECT_GE(glyph, 10) << "the white 1";
    EXPECT_GE(outline, glyph) << "a dark ring around it";
}

} // namespace trevalon
