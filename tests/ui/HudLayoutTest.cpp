// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>

#include "data/GameData.hpp"
#include "support/ScreenLayout.hpp"
#include "ui/HudLayout.hpp"

namespace trevalon {

using e2e::CELL_MIDDLE_Y;
using e2e::cellMiddleX;
using Part = HudSpot::Part;

namespace {

// The window slid in, its column holding the panels of recipes 0 and 2 and a dimmed one of recipe 3.
HudPanels windowShown() {
    // Open, with the slide started and run out, is the state in which the grid and the column rest
    // in their places; the other helpers below change a copy of it.
    HudPanels panels;
    panels.windowOpen = true;
    panels.slideStarted = true;
    panels.slideExpired = true;
    // A progress past the end must not carry the parts beyond their places: with 1.5 the grid
    // still starts at x 10 and the column at x 430.
    panels.slideProgress = 1.5f;
    // The order here is the order down the column, and the first value is the recipe. Recipes 0, 2
    // and 3 stand at places 0, 1 and 2, so a spot that reported the place instead of the recipe
    // would fail from the second panel on.
    panels.column = {{0, false, false}, {2, false, false}, {3, false, true}};
    return panels;
}

// Halfway through its slide in: the grid 90 units left of its place, the column 135 right of its.
HudPanels windowHalfIn() {
    HudPanels panels = windowShown();
    // The slide must count as running, or the progress set next would not move anything.
    panels.slideExpired = false;
    // Half of the grid's 180 units are still to go, which gives 90; the column moves one and a
    // half times as far, 1.5 * 90 = 135.
    panels.slideProgress = 0.5f;
    return panels;
}

// Closed and slid out: its panels stay listed, unseen.
HudPanels windowClosed() {
    HudPanels panels = windowShown();
    // The column keeps its entries, so a lookup that searched the panels without asking whether
    // the window is open would be caught.
    panels.windowOpen = false;
    return panels;
}

HudPanels helpOverWindow() {
    HudPanels panels = windowShown();
    // The window stays open beneath the help, which lets the cases show that the help wins over
    // cells and panels that would otherwise be found.
    panels.helpOpen = true;
    return panels;
}

// Turns a spot into words for the failure message, such as "panel 3 dimmed".
std::string describe(const HudSpot& spot) {
    // The part's enum value indexes this array, so the names must keep the order of HudSpot::Part,
    // and a new part needs a name here.
    const char* const parts[] = {"map", "window cell", "panel", "strip cell", "help"};
    return std::string(parts[static_cast<int>(spot.part)]) + " " + std::to_string(spot.index) +
           (spot.dimmed ? " dimmed" : "");
}

// Used both with and without the help, to show that the help leaves this cell reachable.
const sf::Vector2f STRIP_CELL_4(static_cast<float>(cellMiddleX(4)), static_cast<float>(CELL_MIDDLE_Y));

} // namespace

// What lies under a point, for the window's sizes and the panels' states: the window's cells and panels
// while it is seen, over the strip where the grid's last row reaches it; the strip's cells; the help over
// all the rest; else the map. Borders belong to the part right of and below them.
TEST(HudLayoutTest, FindsThePartUnderAPointFromTheGeometryAlone) {
    // Points are in units that span 700 by 700 for every window size, not in pixels. A window
    // twice as wide therefore halves the widths in units, and one twice as tall halves the
    // heights.
    const sf::Vector2u square(WINDOW_SIDE, WINDOW_SIDE);
    const sf::Vector2u wide(1400, 700);
    const sf::Vector2u tall(700, 1400);
    // A window cell's index is 9 + 3 * row + column, on a pitch of 60 from (10, 48.5) in the
    // square window. For (100, 640) the column is 90 / 60, so 1, and the row 591.5 / 60, so 9,
    // which gives 37. An empty spot stands for the map.
    const struct {
        const char* name;
        sf::Vector2u size;
        HudPanels panels;
        sf::Vector2f point;
        HudSpot spot;
    } cases[] = {
        {"first window cell", square, windowShown(), {40.0f, 78.5f}, {Part::WindowCell, 9, false}},
        {"last window cell", square, windowShown(), {160.0f, 618.5f}, {Part::WindowCell, 38, false}},
        {"grid's top-left corner", square, windowShown(), {10.0f, 48.5f}, {Part::WindowCell, 9, false}},
        {"left of the grid", square, windowShown(), {9.9f, 78.5f}, {}},
        {"above the grid", square, windowShown(), {40.0f, 48.4f}, {}},
        {"right of the grid", square, windowShown(), {190.0f, 78.5f}, {}},
        {"the grid's last row over the strip",
         square,
         windowShown(),
         {100.0f, 640.0f},
         {Part::WindowCell, 37, false}},
        {"the strip there once the window is closed",
         square,
         windowClosed(),
         {100.0f, 640.0f},
         {Part::StripCell, 0, false}},
        {"a cell of the closed window", square, windowClosed(), {40.0f, 78.5f}, {}},
        {"a panel of the closed window", square, windowClosed(), {565.0f, 75.0f}, {}},
        {"first panel", square, windowShown(), {565.0f, 75.0f}, {Part::Panel, 0, false}},
        {"first panel's top-left corner", square, windowShown(), {430.0f, 48.5f}, {Part::Panel, 0, false}},
        {"left of the column", square, windowShown(), {429.9f, 75.0f}, {}},
        {"first panel's last column", square, windowShown(), {699.9f, 75.0f}, {Part::Panel, 0, false}},
        {"second panel", square, windowShown(), {565.0f, 130.0f}, {Part::Panel, 2, false}},
        {"a dimmed panel", square, windowShown(), {565.0f, 180.0f}, {Part::Panel, 3, true}},
        {"below the column", square, windowShown(), {565.0f, 215.0f}, {}},
        {"a strip cell", square, windowShown(), STRIP_CELL_4, {Part::StripCell, 4, false}},
        {"the map", square, windowShown(), {350.0f, 300.0f}, {}},
        {"off the window", square, windowShown(), {-1.0f, -1.0f}, {}},
        {"the help over the map", square, helpOverWindow(), {350.0f, 300.0f}, {Part::Help, -1, false}},
        {"the help over the window's cells",
         square,
         helpOverWindow(),
         {40.0f, 78.5f},
         {Part::Help, -1, false}},
        {"the help over a panel", square, helpOverWindow(), {565.0f, 75.0f}, {Part::Help, -1, false}},
        {"the help leaves the strip", square, helpOverWindow(), STRIP_CELL_4, {Part::StripCell, 4, false}},
        {"the help off the window", square, helpOverWindow(), {-1.0f, -1.0f}, {Part::Help, -1, false}},
        {"halfway in: the third column",
         square,
         windowHalfIn(),
         {97.0f, 78.5f},
         {Part::WindowCell, 11, false}},
        {"shown: the second column", square, windowShown(), {97.0f, 78.5f}, {Part::WindowCell, 10, false}},
        {"halfway in: the column's left edge",
         square,
         windowHalfIn(),
         {565.0f, 75.0f},
         {Part::Panel, 0, false}},
        {"halfway in: left of it", square, windowHalfIn(), {564.9f, 75.0f}, {}},
        {"wide: a strip cell", wide, windowShown(), {350.0f, 667.0f}, {Part::StripCell, 4, false}},
        {"wide: left of the strip", wide, windowShown(), {213.4f, 667.0f}, {}},
        {"wide: the first window cell", wide, windowShown(), {20.0f, 78.5f}, {Part::WindowCell, 9, false}},
        {"wide: the second", wide, windowShown(), {40.0f, 78.5f}, {Part::WindowCell, 10, false}},
        {"wide: the first panel", wide, windowShown(), {600.0f, 75.0f}, {Part::Panel, 0, false}},
        {"wide: left of the column", wide, windowShown(), {564.9f, 75.0f}, {}},
        {"tall: above the flat strip", tall, windowShown(), {350.0f, 660.0f}, {}},
        {"tall: the flat strip", tall, windowShown(), {350.0f, 680.0f}, {Part::StripCell, 4, false}},
        {"tall: the first window cell", tall, windowShown(), {40.0f, 60.0f}, {Part::WindowCell, 9, false}},
        {"tall: the cell below it", tall, windowShown(), {40.0f, 90.0f}, {Part::WindowCell, 12, false}},
        {"tall: the flat first panel", tall, windowShown(), {565.0f, 70.0f}, {Part::Panel, 0, false}},
        {"tall: between panels on their pitch", tall, windowShown(), {565.0f, 90.0f}, {}},
        {"tall: the second panel", tall, windowShown(), {565.0f, 110.0f}, {Part::Panel, 2, false}},
    };
    for (const auto& c : cases) {
        // The layout is built from a size and a panel state alone, so no picture is loaded and
        // nothing is drawn.
        const HudSpot spot = HudLayout(c.size, c.panels).spotAt(c.point);
        EXPECT_EQ(spot, c.spot) << c.name << ": found " << describe(spot);
        // The help counts as part of the HUD even for a point off the window, while the bare map
        // does not.
        EXPECT_EQ(spot.onHud(), c.spot.part != Part::Map) << c.name;
    }
}

// On a panel, the icon under the pointer tells which of the recipe's entries is there, from the same places
// the panel's picture puts its icons at: the first panel reads rock (ingredient 0), arrow, cobblestone
// (product 0); the pickaxe's, stick and rock (ingredients 0 and 1), arrow, pickaxe.
TEST(HudLayoutTest, FindsTheRecipeEntryUnderThePointer) {
    HudPanels panels = windowShown();
    // All four recipes are listed in order, so that here a panel's place equals its recipe number.
    panels.column = {{0, false, false}, {1, false, true}, {2, false, false}, {3, false, false}};
    const HudLayout layout({WINDOW_SIDE, WINDOW_SIDE}, panels);
    // Takes x in pixels of the panel's picture, which is shown at twice its size; row 13 is the
    // middle of its 27 rows. For place 0 and x 65 the point is (430 + 130, 48.5 + 26). Products
    // answer with their own index, ingredients with RECIPE_ENTRIES added, and anything else with
    // -1.
    const auto entryAt = [&](std::size_t place, float pictureX) {
        const sf::FloatRect box = layout.panelBox(place);
        return layout.spotAt({box.left + 2.0f * pictureX, box.top + 2.0f * 13.0f}).entry;
    };
    EXPECT_EQ(entryAt(0, 65.0f), RECIPE_ENTRIES + 0) << "the rock's left edge";
    // Icons are 16 pixels wide, so the one starting at 65 ends just before 81.
    EXPECT_EQ(entryAt(0, 80.9f), RECIPE_ENTRIES + 0);
    EXPECT_EQ(entryAt(0, 121.0f), 0) << "the cobblestone";
    EXPECT_EQ(entryAt(0, 95.0f), -1) << "the arrow";
    EXPECT_EQ(entryAt(0, 20.0f), -1) << "the label";
    EXPECT_EQ(entryAt(2, 73.0f), RECIPE_ENTRIES + 0) << "the stick";
    // The second ingredient lies left of the first: its icon covers 57 up to 73, where the stick's
    // begins.
    EXPECT_EQ(entryAt(2, 57.0f), RECIPE_ENTRIES + 1) << "the rock";
    EXPECT_EQ(entryAt(1, 57.0f), RECIPE_ENTRIES + 1) << "a dimmed panel names its entries too";
    EXPECT_EQ(entryAt(3, 105.0f), 1) << "the second product";
    const sf::FloatRect first = layout.panelBox(0);
    // The same x as the rock's left edge, but only one picture pixel down, so the height has to be
    // checked as well.
    EXPECT_EQ(layout.spotAt({first.left + 130.0f, first.top + 2.0f}).entry, -1) << "above the icons";
    EXPECT_EQ(layout.spotAt({40.0f, 78.5f}).entry, -1) << "a window cell";
    for (int recipe = 0; recipe < RECIPE_COUNT; ++recipe) {
        // The arrow is no entry: the first recipe has one ingredient and one product, the others
        // three entries between both sides.
        EXPECT_EQ(entryPlaces(recipe).size(), recipe == 0 ? 2u : 3u) << recipe;
    }
}

// The places the drawing puts the parts at, in a square window and a wide one.
TEST(HudLayoutTest, PlacesThePartsAsTheirPicturesAreDrawn) {
    const HudLayout square({WINDOW_SIDE, WINDOW_SIDE}, windowShown());
    EXPECT_EQ(square.strip(),
              sf::FloatRect(e2e::STRIP_LEFT, e2e::STRIP_TOP, e2e::STRIP_WIDTH, e2e::STRIP_HEIGHT));
    EXPECT_FLOAT_EQ(square.cellPitch(), e2e::CELL_PITCH);
    EXPECT_EQ(square.gridCorner(), sf::Vector2f(10.0f, 48.5f));
    EXPECT_EQ(square.columnCorner(), sf::Vector2f(430.0f, 48.5f));
    // The argument is a place in the column, not a recipe: two panels of 54 units lie above it,
    // 48.5 + 108 = 156.5.
    EXPECT_EQ(square.panelBox(2), sf::FloatRect(430.0f, 156.5f, 270.0f, 54.0f));
    // Only three panels are listed, so a place past the last gives an empty box.
    EXPECT_EQ(square.panelBox(3), sf::FloatRect());
    EXPECT_TRUE(square.windowShown());

    const HudLayout wide({1400, 700}, windowHalfIn());
    EXPECT_EQ(wide.scale(), sf::Vector2f(0.5f, 1.0f));
    // Half of the strip's 546 units is 273, and centring it leaves (700 - 273) / 2 = 213.5 on the
    // left.
    EXPECT_EQ(wide.strip(), sf::FloatRect(213.5f, 634.0f, 273.0f, 66.0f));
    EXPECT_FLOAT_EQ(wide.slide(), -90.0f);
    // The grid's margin shrinks with the scale but the slide does not: 10 * 0.5 - 90 = -85.
    EXPECT_EQ(wide.gridCorner(), sf::Vector2f(-85.0f, 48.5f));
    // At rest the column would start at 700 - 135 = 565; the slide's 135 puts it exactly at the
    // right edge, out of sight.
    EXPECT_EQ(wide.columnCorner(), sf::Vector2f(700.0f, 48.5f));
    EXPECT_FALSE(HudLayout({WINDOW_SIDE, WINDOW_SIDE}, windowClosed()).windowShown());
    // An open window under the help does not count as shown, in keeping with the help being found
    // over its cells.
    EXPECT_FALSE(HudLayout({WINDOW_SIDE, WINDOW_SIDE}, helpOverWindow()).windowShown());
}

} // namespace trevalon
