// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include <array>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Vector2.hpp>

#include "data/FrameTimer.hpp"
#include "data/GameData.hpp"
#include "data/ItemStack.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudLayout.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

class Resources;

// One recipe of the crafting column: a cached picture reading ingredients, arrow, products, with the
// count of each entry and, at its left, how many times the recipe can be made. It fades out over
// 0.5 s once the recipe can no longer be made.
class CraftingPanel {
public:
    // A panel for the recipe, reading the 39 slots; its picture is created by the first repaint. The
    // fade reads clock, which must outlive the panel.
    CraftingPanel(Resources& resources, const ItemStack* slots, int recipe,
                  const TimeSource& clock = TimeSource::monotonic());
    CraftingPanel(const CraftingPanel&) = delete;
    CraftingPanel& operator=(const CraftingPanel&) = delete;

    // Paints the picture anew: the background (half transparent unless hovered), the icons and the
    // arrow, and sets the entries' count texts.
    void repaint();
    // Starts the fade at the first look that finds the recipe can no longer be made, and stops it when
    // the recipe can be made again before the fade ends.
    void followSlots();
    // Draws the panel with its top-left corner at (x, y) in overlay units, lit when it lies under the
    // pointer (repainted when that changes), faded as its fade has come.
    void draw(HudCanvas& canvas, sf::Vector2f corner, bool underPointer);

    int recipe() const { return recipeIndex; }
    // The panel was drawn lit, under the pointer, at its last draw.
    bool isHovered() const { return hovered; }
    // Clears the hover (the window is hidden) and repaints when it was set.
    void clearHover();
    // The recipe could not be made at some draw and has not become craftable again since.
    bool fading() const { return fadeTimer.isStarted(); }
    // Whether the picture has two rows (more entries in all than one row holds).
    bool tall() const { return ingredientCount + productCount > ONE_ROW_ENTRIES; }
    // The panel as the overlay's layout places it.
    ColumnPanel shape() const { return {recipeIndex, tall(), fading()}; }
    // The fade clock; the column removes the panel once it has expired.
    FrameTimer& fade() { return fadeTimer; }
    const FrameTimer& fade() const { return fadeTimer; }
    const sf::RenderTexture& picture() const { return pictureTexture; }

private:
    static constexpr std::uint32_t FADE_PERIOD_NS = 500000000; // 0.5 s
    static constexpr int ONE_ROW_ENTRIES = 4;

    sf::Color fadeColour() const;
    void drawCounts(HudCanvas& canvas, float x, float y, sf::Color colour);
    void drawCountLabel(HudCanvas& canvas, float x, float y, sf::Color colour, int craftable);

    Resources* resources = nullptr;
    int recipeIndex = 0;
    int ingredientCount = 0;
    int productCount = 0;
    bool hovered = false;
    const ItemStack* slots = nullptr;
    sf::RenderTexture pictureTexture;
    bool pictureCreated = false;
    FrameTimer fadeTimer;
    // Texts 0..3 show the product entries' counts, 4..7 the ingredient entries'.
    std::array<sf::String, 2 * RECIPE_ENTRIES> countTexts;
    HudText countText;
    HudText label;
};

} // namespace trevalon
