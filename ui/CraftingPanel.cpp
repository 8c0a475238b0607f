// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/CraftingPanel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <SFML/Graphics/Sprite.hpp>

#include "data/GameData.hpp"
#include "rules/Crafting.hpp"
#include "ui/ItemIcon.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

constexpr auto PICTURE_WIDTH = static_cast<unsigned>(HudLayout::PANEL_WIDTH);
constexpr auto ROW_HEIGHT = static_cast<unsigned>(HudLayout::ROW_HEIGHT);   // one-row picture
constexpr auto TALL_HEIGHT = static_cast<unsigned>(HudLayout::TALL_HEIGHT); // two-row picture
constexpr float ICON_PITCH = 16.0f;   // icons sit side by side on a 16-pixel pitch
constexpr float LAST_ICON_X = 113.0f; // the first product at the right end
constexpr float ARROW_X = 105.0f;     // arrow left of the icons placed so far
constexpr float TOP_ROW_Y = 5.0f;
constexpr float BOTTOM_ROW_Y = 23.0f;
constexpr int ARROW_SLOTS = 2;      // the arrow takes two icon pitches in one row
constexpr float TEXT_PITCH = 32.0f; // one icon pitch in overlay units
constexpr float TEXT_TOP = 6.0f;
constexpr float TALL_TEXT_BOTTOM = 42.0f;
constexpr float COUNT_TEXT_SIZE = 12.0f; // overlay units
constexpr unsigned COUNT_MINIMUM = 12;   // pixels: digits 9 pixels tall
constexpr float LABEL_TEXT_SIZE = 20.0f;
constexpr unsigned LABEL_MINIMUM = 14;
constexpr float LABEL_RIGHT = 33.0f; // overlay units: the label's right end, left of the picture's content
constexpr float LABEL_Y = 12.0f;
constexpr sf::Uint8 HALF_ALPHA = 127;
constexpr int FIRST_INGREDIENT_TEXT = 4;
constexpr int RIGHT_TEXT_COLUMN = 7; // text column of the icon at the right end

int usedEntries(const std::array<ItemStack, RECIPE_ENTRIES>& entries) {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const ItemStack& e) { return e.item != 0; }));
}

} // namespace

CraftingPanel::CraftingPanel(Resources& resources, const ItemStack* slots, int recipe,
                             const TimeSource& clock)
    : resources(&resources), recipeIndex(std::clamp(recipe, 0, RECIPE_COUNT - 1)),
      ingredientCount(usedEntries(recipeTable[recipeIndex].ingredients)),
      productCount(usedEntries(recipeTable[recipeIndex].products)), slots(slots),
      fadeTimer(FADE_PERIOD_NS, clock), countText(resources.font("default"), COUNT_TEXT_SIZE, COUNT_MINIMUM),
      label(resources.font("title"), LABEL_TEXT_SIZE, LABEL_MINIMUM, Spacing::Natural) {}

void CraftingPanel::repaint() {
    const bool twoRows = tall();
    if (!pictureCreated) {
        // The size depends only on the recipe, so one picture serves every repaint.
        pictureCreated = pictureTexture.create(PICTURE_WIDTH, twoRows ? TALL_HEIGHT : ROW_HEIGHT);
    }
    pictureTexture.clear(sf::Color(0, 0, 0, 0));

    sf::Sprite background;
    background.setTexture(resources->texture("craft", twoRows ? 1 : 0));
    if (!hovered) {
        background.setColor(sf::Color(255, 255, 255, HALF_ALPHA));
    }
    pictureTexture.draw(background);

    const Recipe& entries = recipeTable[recipeIndex];
    float j = 0.0f;
    for (int k = 0; k < RECIPE_ENTRIES; ++k) {
        const ItemStack& product = entries.products[k];
        if (product.item == 0) {
            continue;
        }
        sf::Sprite icon(itemIcon(*resources, product.item));
        icon.setPosition(LAST_ICON_X - ICON_PITCH * j, twoRows ? BOTTOM_ROW_Y : TOP_ROW_Y);
        j += 1.0f;
        pictureTexture.draw(icon);
        countTexts[k] = std::to_string(product.count);
    }

    sf::Sprite arrow(resources->texture("arrow", 0));
    arrow.setPosition(ARROW_X - ICON_PITCH * j, twoRows ? BOTTOM_ROW_Y : TOP_ROW_Y);
    // Two rows start the ingredients afresh at the top right; one row continues left of the arrow.
    j = twoRows ? 0.0f : j + ARROW_SLOTS;

    for (int k = 0; k < RECIPE_ENTRIES; ++k) {
        const ItemStack& ingredient = entries.ingredients[k];
        if (ingredient.item == 0) {
            continue;
        }
        sf::Sprite icon(itemIcon(*resources, ingredient.item));
        icon.setPosition(LAST_ICON_X - ICON_PITCH * j, TOP_ROW_Y);
        j += 1.0f;
        pictureTexture.draw(icon);
        countTexts[FIRST_INGREDIENT_TEXT + k] = std::to_string(ingredient.count);
    }

    pictureTexture.draw(arrow);
    pictureTexture.display();
}

void CraftingPanel::clearHover() {
    if (hovered) {
        hovered = false;
        repaint();
    }
}

void CraftingPanel::followSlots() {
    const bool craftable = craftableCount(slots, recipeIndex) > 0;
    if (fadeTimer.isStarted() && craftable) {
        fadeTimer.stop();
    } else if (!fadeTimer.isStarted() && !craftable) {
        fadeTimer.restart();
    }
}

sf::Color CraftingPanel::fadeColour() const {
    sf::Color colour(255, 255, 255, 255);
    if (fadeTimer.isStarted()) {
        const double alpha = std::trunc((1.0 - fadeTimer.progress()) * 255.0);
        colour.a = static_cast<sf::Uint8>(std::clamp(alpha, 0.0, 255.0));
    }
    return colour;
}

void CraftingPanel::draw(HudCanvas& canvas, sf::Vector2f corner, bool underPointer) {
    const float sx = canvas.pictureScale().x;
    const float sy = canvas.pictureScale().y;
    const sf::Color colour = fadeColour();
    if (underPointer != hovered) {
        hovered = underPointer;
        repaint();
    }
    sf::Sprite sprite(pictureTexture.getTexture());
    sprite.setScale(HudLayout::PANEL_SCALE * sx, HudLayout::PANEL_SCALE * sy);
    sprite.setColor(colour);
    sprite.setPosition(corner);
    canvas.drawPicture(sprite);
    drawCounts(canvas, corner.x, corner.y, colour);
    drawCountLabel(canvas, corner.x, corner.y, colour, craftableCount(slots, recipeIndex));
}

void CraftingPanel::drawCounts(HudCanvas& canvas, float x, float y, sf::Color colour) {
    const float sx = canvas.pictureScale().x;
    const float sy = canvas.pictureScale().y;
    const bool twoRows = tall();
    countText.fit(canvas.pixelsPerUnit());
    countText.setFillColor(colour);
    for (int k = 0; k < static_cast<int>(countTexts.size()); ++k) {
        const sf::String& text = countTexts[k];
        if (text.isEmpty() || text == "0") {
            continue;
        }
        const bool product = k < FIRST_INGREDIENT_TEXT;
        float column = 0.0f;
        float top = TEXT_TOP;
        if (twoRows) {
            column = static_cast<float>(RIGHT_TEXT_COLUMN - k % RECIPE_ENTRIES);
            top = product ? TALL_TEXT_BOTTOM : TEXT_TOP;
        } else {
            // In one row the ingredients continue left of the products and the arrow.
            const int ingredientColumn =
                RIGHT_TEXT_COLUMN - (productCount + ARROW_SLOTS + (k - FIRST_INGREDIENT_TEXT));
            column = static_cast<float>(product ? RIGHT_TEXT_COLUMN - k : ingredientColumn);
        }
        countText.setString(text);
        countText.setPosition(canvas.toPixels({x + TEXT_PITCH * sx * column, y + top * sy}));
        canvas.drawText(countText);
    }
}

void CraftingPanel::drawCountLabel(HudCanvas& canvas, float x, float y, sf::Color colour, int craftable) {
    // Its right end stays put as the count gains digits.
    const float k = canvas.pixelsPerUnit();
    label.fit(k);
    label.setString(std::to_string(craftable));
    label.setFillColor(colour);
    const sf::FloatRect box = label.getLocalBounds();
    const sf::Vector2f corner = canvas.toPixels({x, y + LABEL_Y * canvas.pictureScale().y});
    label.setPosition({corner.x + LABEL_RIGHT * k - (box.left + box.width), corner.y});
    canvas.drawText(label);
}

} // namespace trevalon
