// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>

#include "app/PointerMapping.hpp"

namespace trevalon {

namespace {

// A 700x700 client whose view is centred on world pixel (1000, 2000), one pixel per world pixel.
const sf::View VIEW(sf::Vector2f(1000, 2000), sf::Vector2f(700, 700));

} // namespace

TEST(PointerMappingTest, WorldPositionIsClampedToTheClientArea) {
    const struct {
        sf::Vector2i pointer;
        sf::Vector2f world;
    } cases[] = {
        {{-50, -50}, {650, 1650}},  // left of and above: the top-left corner of the view
        {{0, 0}, {650, 1650}},      //
        {{100, 200}, {750, 1850}},  // inside: one pixel is one world pixel
        {{699, 699}, {1349, 2349}}, //
        {{750, 720}, {1349, 2349}}, // beyond: the last column and row
    };
    const PointerMapping mapping({700, 700}, VIEW);
    for (const auto& c : cases) {
        EXPECT_EQ(mapping.world(c.pointer), c.world) << c.pointer.x << "," << c.pointer.y;
    }
}

TEST(PointerMappingTest, ZoomAndWindowSizeScaleTheMapping) {
    // The window doubled in width, the view showing four times the area: 2 world pixels per pixel
    // across, 4 down.
    const PointerMapping mapping({1400, 700}, sf::View(sf::Vector2f(0, 0), sf::Vector2f(2800, 2800)));
    EXPECT_EQ(mapping.world({700, 350}), sf::Vector2f(0, 0));
    EXPECT_EQ(mapping.world({0, 0}), sf::Vector2f(-1400, -1400));
    EXPECT_EQ(mapping.world({1050, 525}), sf::Vector2f(700, 700));
    EXPECT_EQ(mapping.overlay({700, 350}), sf::Vector2f(350, 350));
    EXPECT_EQ(mapping.overlay({-140, 1400}), sf::Vector2f(-70, 1400)); // not clamped
}

TEST(PointerMappingTest, AClientOfNoSizeMapsToFiniteValues) {
    for (const sf::Vector2u size : {sf::Vector2u(0, 0), sf::Vector2u(0, 700), sf::Vector2u(700, 0)}) {
        const PointerMapping mapping(size, VIEW);
        const sf::Vector2f world = mapping.world({350, 350});
        const sf::Vector2f overlay = mapping.overlay({350, 350});
        EXPECT_EQ(world, sf::Vector2f(1000, 2000));
        EXPECT_TRUE(std::isfinite(overlay.x) && std::isfinite(overlay.y));
        EXPECT_LT(overlay.x, 0.0f); // off the overlay: no cell, no panel
    }
}

} // namespace trevalon
