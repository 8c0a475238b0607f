// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

#include "UiTestResources.hpp"
#include "ui/CraftingPanel.hpp"
#include "ui/Hud.hpp"
#include "ui/Inventory.hpp"

namespace trevalon {

using namespace uitest;

namespace {

class CraftingColumnTest : public PlainResourcesTest {
protected:
    void SetUp() override {
        target.create(WINDOW_SIDE, WINDOW_SIDE);
        hud.inventory().toggle();
        clock.advance(SLIDE_NS);
    }

    void drawAt(sf::Vector2f mouse) {
        pointer = mouse;
        target.clear();
        hud.draw(target, mouse, {0.0f, 0.0f}, 0, 0);
    }
    // What lies under the pointer last drawn at, as a press there finds it.
    HudSpot spot() const { return hud.spotAt(pointer, {WINDOW_SIDE, WINDOW_SIDE}); }
    Inventory& inventory() { return hud.inventory(); }
    HudSpot spotAt(sf::Vector2f point) const { return hud.spotAt(point, {WINDOW_SIDE, WINDOW_SIDE}); }
    CraftingPanel* panel(std::size_t place) { return inventory().panelList().at(place); }
    std::vector<int> recipes() {
        std::vector<int> shown;
        for (const CraftingPanel* p : inventory().panelList()) {
            shown.push_back(p->recipe());
        }
        return shown;
    }
    // The middle of the column's panel at this place from the top, the window shown in a square window.
    static sf::Vector2f panelCentre(std::size_t place) {
        return {565.0f, 48.5f + 54.0f * static_cast<float>(place) + 27.0f};
    }

    Hud hud{resources(), slots, clock};
    PlayerInventory rules{slots}; // what a press on the window asks of the slots
    sf::RenderTexture target;
    sf::Vector2f pointer;
};

using CraftingPanelPicture = PlainResourcesTest;

sf::Color colourAt(const CraftingPanel& panel, unsigned x, unsigned y) {
    return panel.picture().getTexture().copyToImage().getPixel(x, y);
}

} // namespace

// Every recipe has its panel, in recipe order, whatever the slots hold; those the slots cannot make are
// dimmed.
TEST_F(CraftingColumnTest, EveryRecipeIsListedInRecipeOrderDimmedUntilItCanBeMade) {
    drawAt(AWAY);
    ASSERT_EQ(recipes(), (std::vector<int>{0, 1, 2, 3}));
    for (const CraftingPanel* panel : inventory().panelList()) {
        EXPECT_TRUE(panel->dimmed()) << panel->recipe();
        EXPECT_FALSE(panel->tall());
        EXPECT_EQ(panel->picture().getSize(), sf::Vector2u(135, 27));
    }
    slots[20] = {ItemId::Rock, 17};
    slots[3] = {ItemId::Stick, 4};
    drawAt(AWAY);
    ASSERT_EQ(recipes(), (std::vector<int>{0, 1, 2, 3}));
    const std::vector<bool> dimmed = {false, true, false, true};
    for (std::size_t place = 0; place < dimmed.size(); ++place) {
        EXPECT_EQ(inventory().panelList()[place]->dimmed(), dimmed[place]) << place;
        EXPECT_EQ(spotAt(panelCentre(place)).dimmed, dimmed[place]) << place;
    }
}

// A craft that uses up what a recipe needs leaves its panel where it was, dimmed: the same point still
// finds the same recipe, which takes no press, and the panel brightens again once it can be made.
TEST_F(CraftingColumnTest, ARecipeUsedUpStaysInItsPlaceDimmed) {
    slots[9] = {ItemId::Rock, 16};
    slots[10] = {ItemId::Stick, 2};
    drawAt(panelCentre(0));
    const auto before = inventory().panelList();
    EXPECT_FALSE(before[0]->dimmed());
    EXPECT_TRUE(before[0]->isHovered());
    EXPECT_EQ(inventory().handleClick(spot(), true, rules), Outcome::Done); // all the rock goes
    drawAt(panelCentre(0));
    EXPECT_EQ(inventory().panelList(), before);
    EXPECT_EQ(spot(), (HudSpot{HudSpot::Part::Panel, 0, true}));
    EXPECT_TRUE(before[0]->dimmed());
    EXPECT_FALSE(before[0]->isHovered()) << "a dimmed panel is not lit";
    EXPECT_EQ(inventory().handleClick(spot(), false, rules), Outcome::Missed);
    EXPECT_EQ(slots[0], (ItemStack{ItemId::Cobblestone, 2}));

    slots[9] = {ItemId::Rock, 8};
    drawAt(panelCentre(0));
    EXPECT_FALSE(before[0]->dimmed());
    EXPECT_TRUE(before[0]->isHovered());
}

// The label of a panel reads as what it is: how many times the recipe can be made.
TEST(CraftLabel, ReadsAsTimesTheRecipeCanBeMade) {
    EXPECT_EQ(craftLabel(12), sf::String(L"\u00D712"));
    EXPECT_EQ(craftLabel(1), sf::String(L"\u00D71"));
    EXPECT_EQ(craftLabel(0), sf::String(L"\u00D70"));
    EXPECT_EQ(craftLabel(-3), sf::String(L"\u00D70"));
}

TEST_F(CraftingColumnTest, LeftAndRightClicksOnAPanelCraft) {
    slots[0] = {ItemId::Rock, 5};
    slots[12] = {ItemId::Rock, 7};
    slots[30] = {ItemId::Rock, 5};
    drawAt(FIRST_PANEL_CENTRE);
    EXPECT_TRUE(panel(0)->isHovered());
    EXPECT_TRUE(spot().overInventory());
    EXPECT_EQ(inventory().handleClick(spot(), false, rules), Outcome::Done);
    EXPECT_EQ(slots[1], (ItemStack{ItemId::Cobblestone, 1}));
    EXPECT_EQ(slots[30], ItemStack{});
    EXPECT_EQ(slots[12], (ItemStack{ItemId::Rock, 4}));

    slots[30] = {ItemId::Rock, 8};
    drawAt(FIRST_PANEL_CENTRE);
    EXPECT_EQ(inventory().handleClick(spot(), true, rules), Outcome::Done);
    EXPECT_EQ(slots[1], (ItemStack{ItemId::Cobblestone, 3}));
    EXPECT_EQ(slots[0], (ItemStack{ItemId::Rock, 1}));
}

TEST_F(CraftingColumnTest, AClickWithoutRoomIsTakenAndChangesNothing) {
    for (ItemStack& slot : slots) {
        slot = {ItemId::Logs, 20};
    }
    slots[5] = {ItemId::Stick, 5};
    slots[30] = {ItemId::Rock, 4};
    drawAt(panelCentre(2)); // the pickaxe
    ASSERT_FALSE(panel(2)->dimmed());
    ItemStack before[SLOT_COUNT];
    std::copy(std::begin(slots), std::end(slots), before);
    EXPECT_EQ(inventory().handleClick(spot(), false, rules), Outcome::NoRoom);
    EXPECT_TRUE(std::equal(std::begin(slots), std::end(slots), before));
}

// A press on a dimmed panel crafts nothing and is not passed on: the overlay still holds the pointer.
TEST_F(CraftingColumnTest, ADimmedPanelTakesNoPress) {
    slots[20] = {ItemId::Log, 2};
    slots[21] = {ItemId::Stick, 3};
    drawAt(panelCentre(1));
    EXPECT_EQ(inventory().handleClick(spot(), false, rules), Outcome::Done);
    EXPECT_EQ(slots[0], (ItemStack{ItemId::Logs, 1}));
    drawAt(panelCentre(1));
    EXPECT_TRUE(panel(1)->dimmed());
    EXPECT_TRUE(spot().overInventory());
    for (const bool all : {false, true}) {
        EXPECT_EQ(inventory().handleClick(spot(), all, rules), Outcome::Missed);
    }
    // Even a spot that says otherwise: the panel itself reads the slots.
    EXPECT_EQ(inventory().handleClick({HudSpot::Part::Panel, 1, false}, false, rules), Outcome::Missed);
    EXPECT_EQ(slots[0], (ItemStack{ItemId::Logs, 1}));
}

// The background is opaque, so that nothing shows through it, and brighter under the mouse.
TEST_F(CraftingColumnTest, TheBackgroundIsOpaqueAndLitUnderTheMouse) {
    slots[9] = {ItemId::Rock, 8};
    drawAt(AWAY);
    const sf::Color resting = colourAt(*panel(0), 1, 1);
    EXPECT_EQ(resting.a, 255);
    drawAt(FIRST_PANEL_CENTRE);
    const sf::Color lit = colourAt(*panel(0), 1, 1);
    EXPECT_EQ(lit.a, 255);
    EXPECT_GT(lit.r, resting.r + 30);
    drawAt(AWAY);
    EXPECT_EQ(colourAt(*panel(0), 1, 1), resting);
    EXPECT_FALSE(spot().overInventory());
}

TEST_F(CraftingColumnTest, ClosingTheWindowForgetsTheHover) {
    slots[9] = {ItemId::Rock, 8};
    drawAt(FIRST_PANEL_CENTRE);
    inventory().toggle();
    clock.advance(SLIDE_NS);
    drawAt(FIRST_PANEL_CENTRE);
    EXPECT_FALSE(panel(0)->isHovered());
    EXPECT_FALSE(spot().overInventory());
    EXPECT_EQ(inventory().handleClick(spot(), false, rules), Outcome::Missed);
    EXPECT_EQ(slots[9], (ItemStack{ItemId::Rock, 8}));
}

TEST_F(CraftingColumnTest, PanelsStackDownTheColumn) {
    const auto stock = [this] {
        std::fill(std::begin(slots), std::end(slots), ItemStack{});
        slots[9] = {ItemId::Rock, 50};
        slots[10] = {ItemId::Stick, 30};
        slots[11] = {ItemId::Log, 10};
        slots[12] = {ItemId::Pickaxe, 1};
    };
    const auto held = [this](int item) {
        int count = 0;
        for (const ItemStack& stack : slots) {
            count += stack.item == item ? stack.count : 0;
        }
        return count;
    };
    stock();
    drawAt(AWAY);
    ASSERT_EQ(inventory().panelList().size(), 4u);
    const auto panels = inventory().panelList();
    std::set<int> recipes;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const float y = 48.5f + 54.0f * static_cast<float>(i);
        drawAt({565.0f, y + 27.0f});
        for (std::size_t j = 0; j < panels.size(); ++j) {
            EXPECT_EQ(panels[j]->isHovered(), i == j) << i << " " << j;
        }
        // A click there makes the recipe of the panel listed at that place, once.
        const int recipe = panels[i]->recipe();
        recipes.insert(recipe);
        const ItemStack product = recipeTable[recipe].products[0];
        const int before = held(product.item);
        EXPECT_EQ(inventory().handleClick(spot(), false, rules), Outcome::Done);
        EXPECT_EQ(held(product.item) - before, product.count) << "recipe " << recipe << " at place " << i;
        stock();
        drawAt(AWAY);
        ASSERT_EQ(inventory().panelList(), panels);
    }
    EXPECT_EQ(recipes, (std::set<int>{0, 1, 2, 3}));
}

// A recipe that becomes possible lights up in its own place: nothing moves, so a second press on the
// same spot makes the same recipe again.
TEST_F(CraftingColumnTest, PressesOnOneSpotKeepMakingOneRecipe) {
    slots[9] = {ItemId::Rock, 20};
    slots[10] = {ItemId::Stick, 6};
    const sf::Vector2f pickaxe = panelCentre(2);
    for (int pickaxes = 1; pickaxes <= 2; ++pickaxes) {
        drawAt(pickaxe);
        ASSERT_EQ(inventory().handleClick(spot(), false, rules), Outcome::Done);
        drawAt(pickaxe);
        EXPECT_EQ(recipes(), (std::vector<int>{0, 1, 2, 3})) << pickaxes;
        EXPECT_FALSE(panel(3)->dimmed()) << "a pickaxe can be taken apart";
    }
    EXPECT_EQ(slots[9], (ItemStack{ItemId::Rock, 14}));
    EXPECT_EQ(slots[0], (ItemStack{ItemId::Pickaxe, 1}));
    EXPECT_EQ(slots[1], (ItemStack{ItemId::Pickaxe, 1}));
}

// The picture of a one-row panel, read from the right: products from x 113 leftwards, the arrow,
// then the ingredients.
TEST_F(CraftingPanelPicture, LaysOutProductsArrowAndIngredients) {
    struct Case {
        int recipe;
        std::vector<unsigned> iconLefts;
        unsigned arrowLeft;
    };
    const Case cases[] = {
        {0, {113, 65}, 89},     // cobblestone, arrow, rock
        {1, {113, 65, 49}, 89}, // logs, arrow, log, stick
        {3, {113, 97, 49}, 73}, // stick, rock, arrow, pickaxe
    };
    for (const Case& c : cases) {
        CraftingPanel panel(resources(), slots.data(), c.recipe);
        panel.repaint();
        const sf::Image image = panel.picture().getTexture().copyToImage();
        for (unsigned left : c.iconLefts) {
            EXPECT_EQ(image.getPixel(left + 8, 12), ICON_COLOUR) << c.recipe << " icon at " << left;
        }
        EXPECT_EQ(image.getPixel(c.arrowLeft + 4, 12), ARROW_COLOUR) << c.recipe;
        EXPECT_NE(image.getPixel(c.arrowLeft - 1, 12), ARROW_COLOUR) << c.recipe;
    }
}

} // namespace trevalon
