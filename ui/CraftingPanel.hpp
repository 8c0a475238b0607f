// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include "data/GameData.hpp"
#include "data/ItemStack.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudLayout.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

class Resources;

// The stack of a recipe's entry, numbered as the layout's EntryPlace; none for an unknown one.
const ItemStack& recipeEntry(int recipe, int entry);

// The label of a recipe that can be made this many times: "×12".
sf::String craftLabel(int craftable);

// One recipe of the crafting column: a cached picture reading ingredients, arrow, products, with the
// count of each entry and, at its left, how many times the recipe can be made ("×12"). While the slots
// cannot make it, it stays in its place, dimmed, and takes no press.
class CraftingPanel {
public:
    // A panel for the recipe, reading the 39 slots; its picture is created by the first repaint.
    CraftingPanel(Resources& resources, const ItemStack* slots, int recipe);
    CraftingPanel(const CraftingPanel&) = delete;
    CraftingPanel& operator=(const CraftingPanel&) = delete;

    // Paints the picture anew: the opaque background (brighter when hovered), the icons and the arrow,
    // and sets the entries' count texts.
    void repaint();
    // Draws the panel with its top-left corner at (x, y) in overlay units, lit when it lies under the
    // pointer and can be made (repainted when that changes), dimmed while it cannot be made.
    void draw(HudCanvas& canvas, sf::Vector2f corner, bool underPointer);

    int recipe() const { return recipeIndex; }
    // The panel was drawn lit, under the pointer, at its last draw.
    bool isHovered() const { return hovered; }
    // Clears the hover (the window is hidden) and repaints when it was set.
    void clearHover();
    // The slots cannot make the recipe now: the panel is dimmed and takes no press.
    bool dimmed() const;
    // Whether the picture has two rows (more entries in all than one row holds).
    bool tall() const { return ingredientCount + productCount > ONE_ROW_ENTRIES; }
    // The panel as the overlay's layout places it.
    ColumnPanel shape() const { return {recipeIndex, tall(), dimmed()}; }
    const sf::RenderTexture& picture() const { return pictureTexture; }

private:
    static constexpr int ONE_ROW_ENTRIES = 4;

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
    // Texts 0..3 show the product entries' counts, 4..7 the ingredient entries'.
    std::array<sf::String, 2 * RECIPE_ENTRIES> countTexts;
    HudText countText;
    HudText label;
};

} // namespace trevalon
