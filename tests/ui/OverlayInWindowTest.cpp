// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <SFML/Graphics/Texture.hpp>

#include "UiTestResources.hpp"
#include "app/GameWindow.hpp"
#include "rules/PlayerInventory.hpp"
#include "ui/Hud.hpp"

namespace trevalon {

using namespace uitest;

namespace {

class OverlayInWindowTest : public PlainResourcesTest {
protected:
    // Whether the frame just shown holds the toolbar strip's colour anywhere.
    bool showsStrip() {
        sf::Texture copy;
        copy.create(window.size().x, window.size().y);
        copy.update(window.renderWindow());
        const sf::Image image = copy.copyToImage();
        return !boxOf(image, {0, 0, static_cast<int>(image.getSize().x), static_cast<int>(image.getSize().y)},
                      [](sf::Color c) { return c == STRIP_COLOUR; })
                    .empty();
    }

    GameWindow window;
    Hud hud{resources(), slots};
    Toolbar& toolbar = hud.toolbar();
};

} // namespace

TEST_F(OverlayInWindowTest, EachFrameRunsTheOverlayAndRestoresTheWorldView) {
    window.centreOn(20000312.5, 19999981.25); // world pixel (5000, -300)
    window.setHud(&hud);
    slots[0] = {ItemId::Stick, 4}; // the overlay pass notices the new item in the selected cell
    EXPECT_TRUE(window.frame());
    EXPECT_EQ(toolbar.selectedItem(), ItemId::Stick);
    EXPECT_EQ(window.renderWindow().getView().getCenter(), sf::Vector2f(5000.0f, -300.0f));
    EXPECT_EQ(window.renderWindow().getView().getSize(), window.camera().view().getSize());
}

TEST_F(OverlayInWindowTest, WithoutAToolbarNothingIsDrawnOver) {
    slots[0] = {ItemId::Stick, 4};
    window.setHud(&hud);
    ASSERT_TRUE(window.frame());
    EXPECT_TRUE(showsStrip()); // the check sees an attached toolbar
    window.setHud(nullptr);
    slots[1] = {ItemId::Rock, 2};
    PlayerInventory(slots).select(1);
    toolbar.showSelection(); // as the game's input shows a choice of cell
    ASSERT_TRUE(window.frame());
    EXPECT_FALSE(showsStrip());
    EXPECT_EQ(toolbar.selectedItem(), ItemId::Rock); // as selected: no overlay pass looked again
    slots[1] = {};
    ASSERT_TRUE(window.frame());
    EXPECT_EQ(toolbar.selectedItem(), ItemId::Rock);
}

} // namespace trevalon
