// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "UiTestResources.hpp"
#include "support/ScreenLayout.hpp"
#include "ui/HelpScreen.hpp"
#include "ui/Hud.hpp"
#include "ui/NameLabel.hpp"

namespace trevalon {

using namespace uitest;

namespace {

sf::String utf8(const std::string& text) {
    return sf::String::fromUtf8(text.begin(), text.end());
}

} // namespace

// One item is named in the singular, several in the plural, by the item table's French names.
TEST(StackName, SingularOrPluralByCount) {
    const struct {
        ItemStack stack;
        const char* name;
    } cases[] = {
        {{ItemId::Rock, 1}, u8"1 roche"},
        {{ItemId::Rock, 3}, u8"3 roches"},
        {{ItemId::Stick, 1}, u8"1 bâton"},
        {{ItemId::Log, 12}, u8"12 bûches"},
        {{ItemId::Logs, 2}, u8"2 blocs de rondins"},
        {{ItemId::Pickaxe, 1}, u8"1 pioche"},
        {{ItemId::Cobblestone, 20}, u8"20 pavés"},
        {{}, ""},
        {{ItemId::Count, 3}, ""},
        {{ItemId::Rock, 0}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stackName(c.stack), utf8(c.name)) << c.name;
    }
}

namespace {

class NameLabelTest : public PlainResourcesTest {
protected:
    // One overlay pass with the pointer there; the name the overlay gives the spot under it.
    sf::String drawAt(sf::Vector2f pointer, sf::Vector2u size = {WINDOW_SIDE, WINDOW_SIDE}) {
        sf::RenderTexture target;
        target.create(size.x, size.y);
        target.clear(sf::Color(255, 0, 255));
        hud.draw(target, pointer, {-1000.0f, -1000.0f}, 0, 0);
        image = snapshot(target);
        return hud.nameAt(hud.spotAt(pointer, size));
    }
    Hud hud{resources(), slots, clock};
    sf::Image image;
};

} // namespace

// Over a toolbar cell, a window cell, a recipe's icon and the rest of its panel, the overlay names what
// is there, on a plate drawn beside the pointer; over an empty cell or the map it names nothing.
TEST_F(NameLabelTest, NamesWhatLiesUnderThePointer) {
    slots[4] = {ItemId::Rock, 3};
    slots[9] = {ItemId::Pickaxe, 1};
    hud.inventory().toggle();
    clock.advance(SLIDE_NS);
    const sf::Vector2f stripCell(static_cast<float>(e2e::cellMiddleX(4)),
                                 static_cast<float>(e2e::CELL_MIDDLE_Y));
    // The first panel reads 8 rock, arrow, 1 cobblestone: the rock's icon at picture x 65..81.
    const sf::Vector2f rockIcon(430.0f + 2.0f * 73.0f, 48.5f + 2.0f * 13.0f);
    const sf::Vector2f cobblestoneIcon(430.0f + 2.0f * 121.0f, 48.5f + 2.0f * 13.0f);
    const sf::Vector2f panelLeft(440.0f, 75.0f);
    const struct {
        const char* name;
        sf::Vector2f pointer;
        sf::String shown;
    } cases[] = {
        {"a toolbar cell of three", stripCell, utf8(u8"3 roches")},
        {"a window cell of one", cellCentre(9), utf8(u8"1 pioche")},
        {"an empty window cell", cellCentre(10), {}},
        {"a recipe's ingredient", rockIcon, utf8(u8"8 roches")},
        {"a recipe's product", cobblestoneIcon, utf8(u8"1 pavé")},
        {"the rest of a panel", panelLeft, recipeLine(0)},
        {"the map", AWAY, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(drawAt(c.pointer), c.shown) << c.name;
        const sf::FloatRect plate = hud.namePlate();
        EXPECT_EQ(plate.width > 0.0f, !c.shown.isEmpty()) << c.name;
        if (plate.width > 0.0f) {
            // Drawn: the plate's inside is dark, whatever lay under it.
            const sf::Color inside = image.getPixel(static_cast<unsigned>(plate.left + 1.0f),
                                                    static_cast<unsigned>(plate.top + 1.0f));
            EXPECT_LT(inside.r + inside.g + inside.b, 200) << c.name;
        }
    }
}

// At every window size, the name of the last toolbar cell and of the first window cell stands whole
// inside the window, beside the pointer and clear of the cell it names.
TEST_F(NameLabelTest, TheNameStandsInsideTheWindowAtEverySize) {
    slots[8] = {ItemId::Logs, 2};
    slots[9] = {ItemId::Logs, 2};
    hud.inventory().toggle();
    clock.advance(SLIDE_NS);
    const sf::Vector2u sizes[] = {{300, 300}, {700, 700}, {1900, 220}, {220, 1900}, {3840, 2160}};
    for (const sf::Vector2u size : sizes) {
        const HudLayout layout = hud.layout(size);
        const sf::FloatRect strip = layout.strip();
        const sf::Vector2f lastCell(strip.left + strip.width - layout.cellPitch() / 2.0f,
                                    strip.top + strip.height / 2.0f);
        const sf::Vector2f corner = layout.gridCorner();
        const sf::Vector2f firstCell(corner.x + 30.0f * layout.scale().x,
                                     corner.y + 30.0f * layout.scale().y);
        for (const sf::Vector2f pointer : {lastCell, firstCell}) {
            ASSERT_EQ(drawAt(pointer, size), utf8(u8"2 blocs de rondins")) << size.x << "x" << size.y;
            const sf::FloatRect plate = hud.namePlate();
            EXPECT_GE(plate.left, 0.0f) << size.x << "x" << size.y;
            EXPECT_GE(plate.top, 0.0f) << size.x << "x" << size.y;
            EXPECT_LE(plate.left + plate.width, static_cast<float>(size.x)) << size.x << "x" << size.y;
            EXPECT_LE(plate.top + plate.height, static_cast<float>(size.y)) << size.x << "x" << size.y;
            const sf::Vector2f at(pointer.x * static_cast<float>(size.x) / 700.0f,
                                  pointer.y * static_cast<float>(size.y) / 700.0f);
            EXPECT_FALSE(plate.contains(at)) << "under the pointer, " << size.x << "x" << size.y;
            const sf::FloatRect named = layout.spotBox(layout.spotAt(pointer));
            const sf::FloatRect namedPixels(named.left * static_cast<float>(size.x) / 700.0f,
                                            named.top * static_cast<float>(size.y) / 700.0f,
                                            named.width * static_cast<float>(size.x) / 700.0f,
                                            named.height * static_cast<float>(size.y) / 700.0f);
            ASSERT_GT(namedPixels.width, 0.0f);
            EXPECT_FALSE(plate.intersects(namedPixels)) << "over the named cell, " << size.x << "x" << size.y;
        }
    }
}

} // namespace trevalon
