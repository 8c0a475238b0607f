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
    CraftingPanel* onlyPanel() {
        const auto panels = inventory().panelList();
        return panels.size() == 1 ? panels.front() : nullptr;
    }

    Hud hud{resources(), slots, clock};
    PlayerInventory rules{slots}; // what a press on the window asks of the slots
    sf::RenderTexture target;
    sf::Vector2f pointer;
};

using CraftingPanelPicture = PlainResourcesTest;

sf::Uint8 alphaAt(const CraftingPanel& panel, unsigned x, unsigned y) {
    return panel.picture().getTexture().copyToImage().getPixel(x, y).a;
}

} // namespace

TEST_F(CraftingColumnTest, APanelAppearsForEachCraftableRecipe) {
    drawAt(AWAY);
    EXPECT_TRUE(inventory().panelList().empty());
    slots[20] = {ItemId::Rock, 17};
    slots[3] = {ItemId::Stick, 4};
    drawAt(AWAY);
    const auto panels = inventory().panelList();
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_NE(panels[0]->recipe(), panels[1]->recipe());
    for (const CraftingPanel* panel : panels) {
        EXPECT_TRUE(panel->recipe() == 0 || panel->recipe() == 2);
        EXPECT_FALSE(panel->fading());
        EXPECT_FALSE(panel->tall());
        EXPECT_EQ(panel->picture().getSize(), sf::Vector2u(135, 27));
    }
}

TEST_F(CraftingColumnTest, APanelFadesRevivesAndGoesHalfASecondAfterTheFadeBegan) {
    slots[9] = {ItemId::Rock, 8};
    drawAt(AWAY);
    CraftingPanel* panel = onlyPanel();
    ASSERT_NE(panel, nullptr);

    slots[9] = {};
    drawAt(AWAY);
    EXPECT_TRUE(panel->fading());
    EXPECT_EQ(onlyPanel(), panel);

    slots[9] = {ItemId::Rock, 8}; // craftable again before the fade ends
    drawAt(AWAY);
    EXPECT_FALSE(panel->fading());
    EXPECT_EQ(onlyPanel(), panel);

    slots[9] = {};
    drawAt(AWAY);
    clock.advance(FADE_NS * 8 / 10);
    drawAt(AWAY);
    EXPECT_EQ(onlyPanel(), panel);
    clock.advance(FADE_NS * 2 / 10);
    drawAt(AWAY);
    EXPECT_TRUE(inventory().panelList().empty());
}

TEST_F(CraftingColumnTest, AnExpiredPanelIsRemovedAtTheNextOpening) {
    slots[9] = {ItemId::Rock, 8};
    drawAt(AWAY);
    slots[9] = {};
    drawAt(AWAY);
    ASSERT_NE(onlyPanel(), nullptr);
    inventory().toggle();
    clock.advance(SLIDE_NS + FADE_NS); // the window has slid out and the fade has run out
    drawAt(AWAY);                      // closed: nothing is updated
    EXPECT_NE(onlyPanel(), nullptr);
    inventory().toggle();
    drawAt(AWAY);
    EXPECT_TRUE(inventory().panelList().empty());
}

TEST_F(CraftingColumnTest, LeftAndRightClicksOnAPanelCraft) {
    slots[0] = {ItemId::Rock, 5};
    slots[12] = {ItemId::Rock, 7};
    slots[30] = {ItemId::Rock, 5};
    drawAt(FIRST_PANEL_CENTRE);
    ASSERT_NE(onlyPanel(), nullptr);
    EXPECT_TRUE(onlyPanel()->isHovered());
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
    drawAt(FIRST_PANEL_CENTRE);
    ASSERT_NE(onlyPanel(), nullptr);
    ItemStack before[SLOT_COUNT];
    std::copy(std::begin(slots), std::end(slots), before);
    EXPECT_EQ(inventory().handleClick(spot(), false, rules), Outcome::NoRoom);
    EXPECT_TRUE(std::equal(std::begin(slots), std::end(slots), before));
}

TEST_F(CraftingColumnTest, AFadingPanelTakesNoClick) {
    slots[20] = {ItemId::Log, 2};
    slots[21] = {ItemId::Stick, 3};
    drawAt(FIRST_PANEL_CENTRE);
    EXPECT_EQ(inventory().handleClick(spot(), false, rules), Outcome::Done);
    EXPECT_EQ(slots[0], (ItemStack{ItemId::Logs, 1}));
    drawAt(FIRST_PANEL_CENTRE); // this draw finds the recipe gone and starts the fade
    ASSERT_NE(onlyPanel(), nullptr);
    EXPECT_TRUE(onlyPanel()->fading());
    EXPECT_TRUE(onlyPanel()->isHovered());
    EXPECT_TRUE(spot().overInventory());
    EXPECT_EQ(inventory().handleClick(spot(), false, rules), Outcome::Missed);
}

TEST_F(CraftingColumnTest, TheBackgroundIsOpaqueOnlyUnderTheMouse) {
    slots[9] = {ItemId::Rock, 8};
    drawAt(AWAY);
    ASSERT_NE(onlyPanel(), nullptr);
    EXPECT_NEAR(alphaAt(*onlyPanel(), 1, 1), 127, 2);
    drawAt(FIRST_PANEL_CENTRE);
    EXPECT_EQ(alphaAt(*onlyPanel(), 1, 1), 255);
    drawAt(AWAY);
    EXPECT_NEAR(alphaAt(*onlyPanel(), 1, 1), 127, 2);
    EXPECT_FALSE(spot().overInventory());
}

TEST_F(CraftingColumnTest, ClosingTheWindowForgetsTheHover) {
    slots[9] = {ItemId::Rock, 8};
    drawAt(FIRST_PANEL_CENTRE);
    inventory().toggle();
    clock.advance(SLIDE_NS);
    drawAt(FIRST_PANEL_CENTRE);
    EXPECT_FALSE(onlyPanel()->isHovered());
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

TEST_F(CraftingColumnTest, PanelsKeepTheRecipeOrderWhenANewOneAppears) {
    const auto recipes = [this] {
        std::vector<int> shown;
        for (const CraftingPanel* panel : inventory().panelList()) {
            shown.push_back(panel->recipe());
        }
        return shown;
    };
    slots[9] = {ItemId::Rock, 20};
    slots[10] = {ItemId::Stick, 6};
    drawAt(AWAY);
    ASSERT_EQ(recipes(), (std::vector<int>{0, 2}));

    // Craft a pickaxe on the second panel: taking it apart becomes possible and its panel appears
    // below, so a second click on the same spot crafts a second pickaxe.
    const sf::Vector2f second(565.0f, 48.5f + 54.0f + 27.0f);
    for (int pickaxes = 1; pickaxes <= 2; ++pickaxes) {
        drawAt(second);
        ASSERT_EQ(inventory().handleClick(spot(), false, rules), Outcome::Done);
        drawAt(second);
        EXPECT_EQ(recipes(), (std::vector<int>{0, 2, 3})) << pickaxes;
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
