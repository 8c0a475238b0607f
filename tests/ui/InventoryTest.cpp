// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "UiTestResources.hpp"
#include "ui/Inventory.hpp"

namespace trevalon {

using namespace uitest;

namespace {

class InventoryTest : public PlainResourcesTest {
protected:
    void SetUp() override { target.create(WINDOW_SIDE, WINDOW_SIDE); }

    // Draws the window alone with the pointer there, as the overlay draws it.
    void drawAt(sf::Vector2f mouse) {
        pointer = mouse;
        target.clear();
        HudCanvas canvas(target);
        const HudLayout placed = layout();
        inventory.draw(canvas, placed, placed.spotAt(mouse));
    }
    HudLayout layout() const {
        HudPanels panels;
        inventory.describe(panels);
        return HudLayout({WINDOW_SIDE, WINDOW_SIDE}, panels);
    }
    // What lies under the pointer last drawn at, as it stands now.
    HudSpot spot() const { return layout().spotAt(pointer); }
    void openFully() {
        inventory.toggle();
        clock.advance(SLIDE_NS);
    }
    float offset() const {
        const FrameTimer& t = inventory.slide();
        return slideOffset(inventory.isOpen(), t.expired(), static_cast<float>(t.progress()), 1.0f);
    }

    Inventory inventory{resources(), slots.data(), clock};
    PlayerInventory rules{slots}; // what a press on the window asks of the slots
    sf::RenderTexture target;
    sf::Vector2f pointer;
};

} // namespace

TEST(InventorySlide, OffsetAtStartMiddleAndEnd) {
    struct Case {
        bool open;
        bool expired;
        float progress;
        float sx;
        float offset;
    };
    // Opening at progress 0.5 gives -180 * (1 - 0.5) = -90 whatever sx is; closing with sx 0.5
    // gives -180 * 0.5 * 0.5 = -45.
    const Case cases[] = {
        {true, false, 0.0f, 1.0f, -180.0f},  {true, false, 0.5f, 1.0f, -90.0f},
        {true, true, 1.0f, 1.0f, 0.0f},      {true, false, 0.5f, 0.5f, -90.0f}, // opening is not scaled
        {false, false, 0.0f, 1.0f, 0.0f},    {false, false, 0.5f, 1.0f, -90.0f},
        {false, false, 1.0f, 1.0f, -180.0f}, {false, false, 0.5f, 0.5f, -45.0f}, // closing is
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(slideOffset(c.open, c.expired, c.progress, c.sx), c.offset)
            << c.open << " " << c.expired << " " << c.progress << " " << c.sx;
    }
}

TEST_F(InventoryTest, StartsClosedAndTakesNoClick) {
    slots[9] = {ItemId::Log, 7};
    drawAt(cellCentre(9));
    EXPECT_FALSE(inventory.isOpen());
    EXPECT_EQ(spot().slot(), -1);
    EXPECT_EQ(inventory.handleClick(spot(), false, rules), Outcome::Missed);
    EXPECT_EQ(slots[9], (ItemStack{ItemId::Log, 7}));
}

TEST_F(InventoryTest, ClickingACellSwapsItWithTheSelectedToolbarCell) {
    struct Case {
        const char* name;
        ItemStack cell;
        ItemStack toolbar;
        bool all;
    };
    const Case cases[] = {
        {"logs into an empty toolbar cell", {ItemId::Log, 7}, {}, false},
        {"pickaxe into an empty window cell", {}, {ItemId::Pickaxe, 1}, false},
        {"right click does the same", {ItemId::Log, 7}, {ItemId::Rock, 3}, true},
    };
    openFully();
    for (const Case& c : cases) {
        slots[13] = c.cell;
        slots[2] = c.toolbar;
        drawAt(cellCentre(13));
        EXPECT_EQ(spot().slot(), 13) << c.name;
        ASSERT_NE(rules.select(2), Outcome::Refused);
        EXPECT_EQ(inventory.handleClick(spot(), c.all, rules), Outcome::Done) << c.name;
        EXPECT_EQ(slots[13], c.toolbar) << c.name;
        EXPECT_EQ(slots[2], c.cell) << c.name;
    }
}

TEST_F(InventoryTest, EveryCellIsFoundUnderTheMouse) {
    openFully();
    for (int s = 9; s < SLOT_COUNT; ++s) {
        drawAt(cellCentre(s));
        EXPECT_EQ(spot().slot(), s);
    }
    drawAt({9.0f, 60.0f}); // left of the grid
    EXPECT_EQ(spot().slot(), -1);
    drawAt({100.0f, 47.0f}); // above it
    EXPECT_EQ(spot().slot(), -1);
}

TEST_F(InventoryTest, AClickOutsideGoesToTheMap) {
    slots[9] = {ItemId::Rock, 8}; // a panel stands in the column, but not under the mouse
    openFully();
    drawAt(AWAY);
    EXPECT_EQ(inventory.panelList().size(), static_cast<std::size_t>(RECIPE_COUNT));
    EXPECT_EQ(inventory.handleClick(spot(), false, rules), Outcome::Missed);
    EXPECT_EQ(inventory.handleClick(spot(), true, rules), Outcome::Missed);
    EXPECT_EQ(slots[9], (ItemStack{ItemId::Rock, 8}));
}

// A window cell is never the selected one: selecting a cell off the toolbar is refused, and a click then
// swaps with the toolbar cell selected before.
TEST_F(InventoryTest, AnInvalidSelectedCellIsRefused) {
    slots[9] = {ItemId::Log, 7};
    openFully();
    drawAt(cellCentre(9));
    EXPECT_EQ(rules.select(9), Outcome::Refused);
    EXPECT_EQ(rules.select(-1), Outcome::Refused);
    EXPECT_EQ(slots[9], (ItemStack{ItemId::Log, 7}));
    EXPECT_EQ(inventory.handleClick(spot(), false, rules), Outcome::Done);
    EXPECT_EQ(slots[0], (ItemStack{ItemId::Log, 7}));
}

TEST_F(InventoryTest, ClicksAreTakenWhileSlidingButNotOnceClosed) {
    slots[9] = {ItemId::Log, 7};
    openFully();
    drawAt(cellCentre(9));
    inventory.toggle(); // closing: still drawn, still hovered
    drawAt(cellCentre(9));
    EXPECT_EQ(spot().slot(), 9);
    clock.advance(SLIDE_NS);
    drawAt(cellCentre(9));
    EXPECT_EQ(spot().slot(), -1);
    EXPECT_EQ(inventory.handleClick(spot(), false, rules), Outcome::Missed);
    EXPECT_EQ(slots[9], (ItemStack{ItemId::Log, 7}));
}

TEST_F(InventoryTest, ToggleDuringASlideStartsTheNewSlideFromItsBeginning) {
    inventory.toggle();
    EXPECT_FLOAT_EQ(offset(), -180.0f); // opening starts fully hidden
    clock.advance(SLIDE_NS / 2);
    EXPECT_FLOAT_EQ(offset(), -90.0f);
    inventory.toggle();
    EXPECT_FALSE(inventory.isOpen());
    EXPECT_FLOAT_EQ(offset(), 0.0f); // jumps to fully shown, then slides out
    clock.advance(SLIDE_NS / 2);
    EXPECT_FLOAT_EQ(offset(), -90.0f);
    inventory.toggle();
    EXPECT_FLOAT_EQ(offset(), -180.0f);
    clock.advance(SLIDE_NS);
    EXPECT_FLOAT_EQ(offset(), 0.0f);
}

TEST_F(InventoryTest, TheGridFollowsTheSlide) {
    // Halfway through opening the grid stands 90 units (30 cell pixels) left of its place: x 97 is
    // over the second column when shown and over the third one halfway.
    const sf::Vector2f mouse(97.0f, cellCentre(9).y);
    openFully();
    drawAt(AWAY);
    inventory.toggle();
    inventory.toggle();
    clock.advance(SLIDE_NS / 2);
    drawAt(mouse);
    EXPECT_EQ(spot().slot(), 11);
    clock.advance(SLIDE_NS);
    drawAt(mouse);
    EXPECT_EQ(spot().slot(), 10);
}

} // namespace trevalon
