// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include <SFML/Graphics/Font.hpp>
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
// In a window too small for it in one column it takes two (the recipes beside the controls), wraps
// lines too wide for the window and, only when that is not enough, draws its letters smaller.
class HelpScreen {
public:
    explicit HelpScreen(Resources& resources);

    void toggle() { open = !open; }
    void close() { open = false; }
    bool isOpen() const { return open; }
    // Draws the panel and its lines while open, between top and bottom (window pixels).
    void draw(HudCanvas& canvas, float top, float bottom);
    // The lines shown, from the top: headings, controls, recipes (before any wrapping).
    std::vector<sf::String> lines() const;
    // The rows the last draw drew, from the top of each column: the lines, wrapped as the window asked.
    std::vector<sf::String> drawnRows() const;

private:
    struct Line {
        sf::String text;
        bool heading = false;
    };
    struct Fit {
        float pixelsPerUnit = 1.0f;
        unsigned lineMinimum = 0;
        bool twoColumns = false;
    };
    // Lays the rows out for one way of fitting; returns the panel's size in pixels.
    sf::Vector2f arrange(const Fit& fit, float widest);
    // One column of lines from first to last, wrapped to widest, from (x, 0); returns its size.
    sf::Vector2f arrangeColumn(std::size_t first, std::size_t last, const Fit& fit, float x, float widest);
    HudText& newRow(bool heading, const Fit& fit);

    const sf::Font* lineFont = nullptr;
    const sf::Font* headingFont = nullptr;
    bool open = false;
    std::vector<Line> content;
    std::size_t recipesStart = 0; // the recipes' heading
    std::vector<HudText> rows;    // as laid out for the last draw, from the panel's inner corner
    sf::RectangleShape backdrop;
};

} // namespace trevalon
