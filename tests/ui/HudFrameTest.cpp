// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "UiTestResources.hpp"
#include "rules/PlayerInventory.hpp"
#include "support/ScreenLayout.hpp"
#include "ui/Hud.hpp"

namespace trevalon {

using namespace uitest;
using e2e::CELL_PITCH;
using e2e::iconArea;
using e2e::MARKER_TOP;
using e2e::markerLeft;
using e2e::STRIP_HEIGHT;
using e2e::STRIP_LEFT;
using e2e::STRIP_RIGHT;
using e2e::STRIP_TOP;
using e2e::STRIP_WIDTH;

namespace {

constexpr int MARKER_SIDE = 72; // the test pictures' 24-pixel marker at three times its size

bool isStrip(sf::Color c) {
    return c.b > 200 && c.r < 50 && c.g < 50;
}
bool isCell(sf::Color c) {
    return c.g > 60 && c.r < 30 && c.b < 30;
}
bool isCraft(sf::Color c) {
    return c.r > 60 && c.g < 30 && c.b < 30;
}
bool isLight(sf::Color c) {
    return c.r > 120 && c.g > 120 && c.b > 120;
}

// One overlay pass over the slots into a black target of the given size, with the window shown (fully
// slid in) or not and the mouse away from everything.
sf::Image overlayFrame(Resources& resources, InventoryState slots, unsigned width, unsigned height, bool open,
                       int selectedCell) {
    ManualClock clock;
    PlayerInventory(slots).select(selectedCell);
    Hud hud(resources, slots, clock);
    if (open) {
        hud.inventory().toggle();
        clock.advance(SLIDE_NS);
    }
    sf::RenderTexture target;
    target.create(width, height);
    target.clear(sf::Color::Black);
    hud.draw(target, AWAY, {-1000.0f, -1000.0f}, 60, 12);
    return snapshot(target);
}

class HudFrameTest : public PlainResourcesTest {
protected:
    // One overlay pass into a target of the given size with the window shown and the mouse away.
    sf::Image frame(unsigned width, unsigned height, bool open, int selectedCell = 0) {
        return overlayFrame(resources(), slots, width, height, open, selectedCell);
    }
};

} // namespace

TEST_F(HudFrameTest, OpenWindowInASquareWindow) {
    slots[9] = {ItemId::Rock, 8}; // the first recipe can be made
    const sf::Image image = frame(700, 700, true);
    const sf::IntRect all(0, 0, 700, 700);

    // The grid's cells span x 10 .. 190 and y 48.5 .. 648.5 of the picture's 10 .. 193 and
    // 48.5 .. 651.5 (its last pixel column and row stay transparent).
    const Box cells = boxOf(image, all, isCell);
    EXPECT_EQ(cells.left, 10);
    EXPECT_EQ(cells.right, 190);
    EXPECT_NEAR(cells.top, 48.5, 0.5);
    EXPECT_NEAR(cells.bottom, 648.5, 0.5);
    EXPECT_TRUE(boxOf(image, {190, 60, 10, 560}, [](sf::Color c) { return !isBlack(c); }).empty());

    // The title stands above the grid from x 12, below the counters.
    const Box title = boxOf(image, {0, 36, 200, 12}, isLight);
    ASSERT_FALSE(title.empty());
    EXPECT_GE(title.left, 12);
    EXPECT_LE(title.left, 16);

    // The four crafting panels fill the column at the right edge: 270 by 54 units each, one under the
    // other from the top, those the slots cannot make as well.
    const Box panel = boxOf(image, all, isCraft);
    EXPECT_EQ(panel.left, 430);
    EXPECT_EQ(panel.right, 700);
    EXPECT_NEAR(panel.top, 48.5, 0.5);
    EXPECT_NEAR(panel.bottom, 48.5 + 4 * 54.0, 0.5);

    // The toolbar is centred at the bottom edge at three times its picture size.
    const Box strip = boxOf(image, {0, 600, 700, 100}, isStrip);
    EXPECT_EQ(strip.left, STRIP_LEFT);
    EXPECT_EQ(strip.right, STRIP_RIGHT);
    EXPECT_EQ(strip.top, STRIP_TOP);
    EXPECT_EQ(strip.bottom, 700);
}

TEST_F(HudFrameTest, TheMarkerFramesTheSelectedCell) {
    // From one picture pixel left of and above the cell, on a pitch of 20 picture pixels.
    for (int cell : {0, 4, 8}) {
        const sf::Image image = frame(700, 700, false, cell);
        const Box marker = boxOf(image, {0, 600, 700, 100}, [](sf::Color c) { return c == MARKER_COLOUR; });
        EXPECT_EQ(marker.left, markerLeft(cell));
        EXPECT_EQ(marker.right, markerLeft(cell) + MARKER_SIDE);
        EXPECT_EQ(marker.top, MARKER_TOP);
        EXPECT_EQ(marker.bottom, 700); // the 24-pixel frame reaches past the bottom edge
    }
}

TEST_F(HudFrameTest, ToolbarCellsShowIconAndCountEvenForOne) {
    slots[0] = {ItemId::Stick, 1};
    slots[5] = {ItemId::Rock, 37};
    const sf::Image image = frame(700, 700, false, 2);
    for (int cell = 0; cell < TOOLBAR_SLOTS; ++cell) {
        // Icon at three times 16 pixels, 9 units inside the cell's corner.
        const sf::IntRect icon = iconArea(cell);
        const Box magenta = boxOf(image, icon, [](sf::Color c) { return c == ICON_COLOUR; });
        const Box text = boxOf(image, icon, isLight);
        const bool filled = cell == 0 || cell == 5;
        EXPECT_EQ(!magenta.empty(), filled) << cell;
        EXPECT_EQ(!text.empty(), filled) << cell;
    }
}

// One line at the top left: the frame counter, then the chunks counter in a place of its own, clear of
// the frame counter's digits.
TEST_F(HudFrameTest, CountersStandAtTheTopLeft) {
    const sf::Image image = frame(700, 700, false);
    const Box fps = boxOf(image, {0, 0, 80, 24}, isLight);
    const Box chunks = boxOf(image, {80, 0, 220, 24}, isLight);
    ASSERT_FALSE(fps.empty());
    ASSERT_FALSE(chunks.empty());
    EXPECT_LT(fps.left, 3);
    EXPECT_GT(chunks.left, fps.right + 4);
    EXPECT_GT(chunks.right - chunks.left,
              fps.right - fps.left); // "12 chunks loading" is longer than "60 FPS"
    EXPECT_TRUE(boxOf(image, {0, 24, 700, 576}, [](sf::Color c) { return !isBlack(c); }).empty());
    EXPECT_TRUE(boxOf(image, {300, 0, 400, 24}, [](sf::Color c) { return !isBlack(c); }).empty());
}

TEST_F(HudFrameTest, StretchedWindowsKeepTheOverlayInProportion) {
    slots[9] = {ItemId::Rock, 8};
    struct Case {
        unsigned width;
        unsigned height;
        int stripLeft;
        int stripTop;
        int panelLeft;
    };
    // A wider window moves the strip right by half the width it gains, a taller one down by all the
    // height it gains.
    const Case cases[] = {
        {700, 700, STRIP_LEFT, STRIP_TOP, 430},
        {1400, 700, STRIP_LEFT + 350, STRIP_TOP, 1130},
        {700, 1400, STRIP_LEFT, STRIP_TOP + 700, 430},
    };
    const Box square = boxOf(frame(700, 700, false), {0, 0, 700, 700}, isLight);
    for (const Case& c : cases) {
        const sf::Image image = frame(c.width, c.height, true);
        const sf::IntRect all(0, 0, static_cast<int>(c.width), static_cast<int>(c.height));
        const Box strip = boxOf(image, {0, static_cast<int>(c.height) - 100, all.width, 100}, isStrip);
        EXPECT_EQ(strip.left, c.stripLeft) << c.width << "x" << c.height;
        EXPECT_EQ(strip.right - strip.left, STRIP_WIDTH) << c.width << "x" << c.height;
        EXPECT_EQ(strip.top, c.stripTop) << c.width << "x" << c.height;
        EXPECT_EQ(strip.bottom - strip.top, STRIP_HEIGHT) << c.width << "x" << c.height;
        EXPECT_EQ(strip.left + strip.right, all.width) << "centred, " << c.width << "x" << c.height;

        const Box cells = boxOf(image, all, isCell);
        EXPECT_EQ(cells.right - cells.left, 180) << c.width << "x" << c.height;
        const Box panel = boxOf(image, all, isCraft);
        EXPECT_EQ(panel.left, c.panelLeft) << c.width << "x" << c.height;
        EXPECT_EQ(panel.right, all.width) << c.width << "x" << c.height;
        EXPECT_EQ(panel.right - panel.left, 270) << c.width << "x" << c.height;

        // The counters keep their size on the screen.
        const sf::Image closed = frame(c.width, c.height, false);
        const Box counters = boxOf(closed, {0, 0, 300, 40}, isLight);
        EXPECT_NEAR(counters.right - counters.left, square.right - square.left, 2)
            << c.width << "x" << c.height;
        EXPECT_NEAR(counters.bottom - counters.top, square.bottom - square.top, 2)
            << c.width << "x" << c.height;
    }
}

TEST_F(HudFrameTest, TheWindowSlidesInFromBothEdges) {
    // The grid's right edge is 190 + off and the column's left edge 700 - 1.5 (180 + off).
    slots[9] = {ItemId::Rock, 8};
    Hud hud(resources(), slots, clock);
    sf::RenderTexture target;
    target.create(700, 700);
    Inventory& inventory = hud.inventory();
    const auto offset = [&inventory] {
        const FrameTimer& slide = inventory.slide();
        return slideOffset(true, slide.expired(), static_cast<float>(slide.progress()), 1.0f);
    };
    for (const std::int64_t aged : {std::int64_t{0}, SLIDE_NS / 2, SLIDE_NS}) {
        if (inventory.isOpen()) {
            inventory.toggle();
        }
        inventory.toggle();
        clock.advance(aged);
        const float off = offset();
        target.clear(sf::Color::Black);
        hud.draw(target, AWAY, {0.0f, 0.0f}, 0, 0);
        const sf::Image image = snapshot(target);

        const Box cells = boxOf(image, {0, 0, 700, 600}, isCell);
        const float cellsRight = cells.empty() ? 0.0f : static_cast<float>(cells.right);
        EXPECT_NEAR(cellsRight, std::max(0.0f, 190.0f + off), 1.0f) << aged;
        const Box panel = boxOf(image, {0, 0, 700, 600}, isCraft);
        const float panelLeft = panel.empty() ? 700.0f : static_cast<float>(panel.left);
        EXPECT_NEAR(panelLeft, 700.0f - 1.5f * (180.0f + off), 1.0f) << aged;
    }
    EXPECT_EQ(offset(), 0.0f);
}

namespace {

// The game's own pictures, as the player sees them.
class HudFrameWithArt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        testing::internal::CaptureStdout();
        store = std::make_unique<Resources>(resourceRoot);
        testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() { store.reset(); }

    sf::Image frame(unsigned width, unsigned height, bool open, int selectedCell = 0) {
        return overlayFrame(*store, slots, width, height, open, selectedCell);
    }

    InventoryState slots;
    static inline std::unique_ptr<Resources> store;
};

bool isLit(sf::Color c) {
    return !isBlack(c);
}

} // namespace

TEST_F(HudFrameWithArt, PicturesHaveTheSizesTheLayoutIsBuiltFor) {
    EXPECT_EQ(store->texture("toolbar", 0).getSize(), sf::Vector2u(182, 22)); // 9.1 pitches of 20
    EXPECT_EQ(store->texture("inv_case", 0).getSize(), sf::Vector2u(20, 20));
    EXPECT_EQ(store->texture("craft", 0).getSize(), sf::Vector2u(135, 27));
    EXPECT_EQ(store->texture("craft", 1).getSize(), sf::Vector2u(135, 45));
    EXPECT_LE(store->texture("arrow", 0).getSize().x, 24u);
    const sf::Vector2u marker = store->texture("select_square", 0).getSize();
    EXPECT_GE(marker.x, 22u);
    EXPECT_LE(marker.x, 24u);
    for (int item = 1; item < ItemId::Count; ++item) {
        EXPECT_EQ(store->texture(itemTable[item].name, 0).getSize(), sf::Vector2u(16, 16)) << item;
    }
}

TEST_F(HudFrameWithArt, TheToolbarKeepsItsProportionsAtTheBottomCentre) {
    // The marker reaches a picture pixel beyond its cell, so the middle cell is selected and the
    // strip's edges are read below the marker's top and beside it.
    slots[0] = {ItemId::Stick, 1};
    for (const sf::Vector2u size : {sf::Vector2u(700, 700), sf::Vector2u(1400, 700)}) {
        const sf::Image image = frame(size.x, size.y, false, 4);
        const int w = static_cast<int>(size.x);
        const Box sides = boxOf(image, {0, 640, w, 60}, isLit);
        EXPECT_EQ(sides.left + sides.right, w) << size.x;
        EXPECT_EQ(sides.right - sides.left, STRIP_WIDTH) << size.x;
        const Box column = boxOf(image, {sides.left + CELL_PITCH, 600, 1, 100}, isLit);
        EXPECT_EQ(column.top, STRIP_TOP) << size.x;
        EXPECT_EQ(column.bottom, 700) << size.x;
        EXPECT_TRUE(boxOf(image, {0, 40, w, 560}, isLit).empty()) << size.x;
    }
}

TEST_F(HudFrameWithArt, TheOpenWindowShowsGridTitleAndPanel) {
    slots[9] = {ItemId::Rock, 8};
    const sf::Image image = frame(700, 700, true);
    const Box grid = boxOf(image, {0, 100, 200, 500}, isLit);
    EXPECT_EQ(grid.left, 10);
    EXPECT_EQ(grid.right, 190);
    const Box gridTop = boxOf(image, {150, 40, 10, 20}, isLit); // right of the title
    EXPECT_NEAR(gridTop.top, 48.5, 0.5);
    EXPECT_FALSE(boxOf(image, {12, 28, 180, 20}, isLit).empty()); // the title
    const Box panel = boxOf(image, {300, 40, 400, 240}, isLit);
    EXPECT_NEAR(panel.left, 432, 2);
    EXPECT_NEAR(panel.right, 698, 2);
    EXPECT_NEAR(panel.top, 50.5, 2.5);
    EXPECT_NEAR(panel.bottom, 48.5 + 4 * 54.0 - 2.0, 2.5); // all four recipes
    EXPECT_TRUE(boxOf(image, {200, 280, 500, 340}, isLit).empty());
}

} // namespace trevalon
