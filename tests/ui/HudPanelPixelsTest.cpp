// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiTestResources.hpp"
#include "rules/PlayerInventory.hpp"
#include "ui/Hud.hpp"

namespace trevalon {

using namespace uitest;

namespace {

const sf::Color BRIGHT_MAP(255, 0, 255);
const sf::Color OTHER_MAP(0, 255, 255);

// The game's own pictures over a map of one bright colour, the window open and slid in.
class HudPanelPixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::internal::CaptureStdout();
        store = std::make_unique<Resources>(resourceRoot);
        testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() { store.reset(); }

    void SetUp() override {
        target.create(WINDOW_SIDE, WINDOW_SIDE);
        hud.inventory().toggle();
        clock.advance(SLIDE_NS);
    }
    sf::Image drawOver(sf::Color map, sf::Vector2f pointer) {
        target.clear(map);
        hud.draw(target, pointer, {-1000.0f, -1000.0f}, 60, 0);
        return snapshot(target);
    }
    HudLayout layout() const { return hud.layout({WINDOW_SIDE, WINDOW_SIDE}); }
    // The pixel rows of the column's x range that show the map, from the top of the column down.
    static std::vector<bool> mapRows(const sf::Image& image) {
        std::vector<bool> rows;
        for (unsigned y = 40; y < 400; ++y) {
            rows.push_back(image.getPixel(600, y) == BRIGHT_MAP);
        }
        return rows;
    }

    InventoryState slots;
    ManualClock clock;
    Hud hud{*store, slots, clock};
    PlayerInventory rules{slots};
    sf::RenderTexture target;
    static inline std::unique_ptr<Resources> store;
};

// Every pixel inside a window cell and a crafting panel is the same over two maps of different colours:
// the cells and panels let nothing of the map through, only their own icons show.
TEST_F(HudPanelPixels, CellsAndPanelsShowNoMapThroughThem) {
    const int items[] = {ItemId::Rock, ItemId::Stick, ItemId::Log, ItemId::Pickaxe, ItemId::Cobblestone};
    for (int s = 0; s < SLOT_COUNT; s += 2) {
        slots[s] = {items[s % 5], 3}; // every other cell empty: its inside is the cell picture alone
    }
    const sf::Image one = drawOver(BRIGHT_MAP, AWAY);
    const sf::Image other = drawOver(OTHER_MAP, AWAY);
    const HudLayout placed = layout();
    std::vector<sf::IntRect> boxes;
    const sf::Vector2f grid = placed.gridCorner();
    for (int s = TOOLBAR_SLOTS; s < SLOT_COUNT; ++s) {
        const sf::Vector2f cell = cellCentre(s);
        boxes.push_back({static_cast<int>(cell.x) - 29, static_cast<int>(cell.y) - 29, 58, 58});
    }
    EXPECT_EQ(grid, sf::Vector2f(10.0f, 48.5f));
    for (std::size_t place = 0; place < static_cast<std::size_t>(RECIPE_COUNT); ++place) {
        const sf::FloatRect panel = placed.panelBox(place);
        // Its rounded corners aside.
        boxes.push_back({static_cast<int>(panel.left) + 2, static_cast<int>(panel.top) + 2,
                         static_cast<int>(panel.width) - 4, static_cast<int>(panel.height) - 4});
    }
    int differing = 0;
    for (const sf::IntRect& box : boxes) {
        for (int y = box.top; y < box.top + box.height; ++y) {
            for (int x = box.left; x < box.left + box.width; ++x) {
                const auto px = static_cast<unsigned>(x);
                const auto py = static_cast<unsigned>(y);
                differing += one.getPixel(px, py) != other.getPixel(px, py) ? 1 : 0;
            }
        }
    }
    EXPECT_EQ(differing, 0);
}

// A right press that uses up all the rock leaves the column's rows where they were: the cobblestone's
// panel stays, dimmed, and the one below does not slide up under the pointer.
TEST_F(HudPanelPixels, TheColumnsRowsStayPutAcrossACraftThatEmptiesARecipe) {
    slots[9] = {ItemId::Rock, 16};
    slots[10] = {ItemId::Stick, 4};
    slots[11] = {ItemId::Log, 2};
    const sf::Vector2f first = FIRST_PANEL_CENTRE;
    const sf::Image before = drawOver(BRIGHT_MAP, first);
    const HudSpot spot = hud.spotAt(first, {WINDOW_SIDE, WINDOW_SIDE});
    ASSERT_EQ(spot, (HudSpot{HudSpot::Part::Panel, 0, false}));
    ASSERT_EQ(hud.inventory().handleClick(spot, true, rules), Outcome::Done);
    ASSERT_EQ(slots[9], ItemStack{});
    const sf::Image after = drawOver(BRIGHT_MAP, first);
    EXPECT_EQ(mapRows(after), mapRows(before));
    EXPECT_EQ(hud.spotAt(first, {WINDOW_SIDE, WINDOW_SIDE}), (HudSpot{HudSpot::Part::Panel, 0, true}));
    // Dimmed: darker than it was, in the same place.
    const sf::Color was = before.getPixel(500, 60);
    const sf::Color now = after.getPixel(500, 60);
    EXPECT_LT(now.r + now.g + now.b, was.r + was.g + was.b);
    EXPECT_NE(now, BRIGHT_MAP);
}

} // namespace

} // namespace trevalon
