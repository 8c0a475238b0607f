// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/String.hpp>

#include "ui/HudCanvas.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

class Resources;

// Recipe number's line of the help, in French: "8 roches → 1 pavé". Empty for an unknown recipe.
sf::String recipeLine(int recipe);

// The help over the map: the controls and the recipes, in French, on a dark panel in the middle of the
// window, between the counters at the top and the hint above the toolbar. H opens and closes it, Esc
// closes it. The overlay hides the inventory window behind it and lets no press through to the map.
class HelpScreen {
public:
    explicit HelpScreen(Resources& resources);

    void toggle() { open = !open; }
    void close() { open = false; }
    bool isOpen() const { return open; }
    // Draws the panel and its lines while open.
    void draw(HudCanvas& canvas);
    // The lines shown, from the top: headings, controls, recipes.
    std::vector<sf::String> lines() const;

private:
    // Places the rows from the panel's inner top-left corner and returns the height they take.
    float layoutRows(float pixelsPerUnit);

    bool open = false;
    std::vector<HudText> rows;
    std::vector<bool> headings; // a heading has more room above it
    sf::RectangleShape backdrop;
};

} // namespace trevalon
