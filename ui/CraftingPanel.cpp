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
constexpr float COUNT_TEXT_SIZE = 12.0f;                                    // overlay units
constexpr float LABEL_TEXT_SIZE = 20.0f;
constexpr unsigned LABEL_MINIMUM = 14;
constexpr float LABEL_LEFT = 6.0f; // overlay units: inside the picture's inset box on the left
constexpr float LABEL_Y = 12.0f;
// Backgrounds stay opaque, so that only the panel's own icons show; the one under the pointer is lit.
const sf::Color RESTING_BACKGROUND(200, 200, 200);
// A recipe the slots cannot make: picture and texts darkened, in their place.
const sf::Color DIMMED_PICTURE(110, 110, 110);
const sf::Color DIMMED_TEXT(150, 150, 150);

// Item 0 marks an unused entry, whatever its count.
int usedEntries(const std::array<ItemStack, RECIPE_ENTRIES>& entries) {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const ItemStack& e) { return e.item != 0; }));
}

} // namespace

const ItemStack& recipeEntry(int recipe, int entry) {
    static const ItemStack none{};
    if (recipe < 0 || recipe >= RECIPE_COUNT || entry < 0 || entry >= 2 * RECIPE_ENTRIES) {
        return none;
    }
    const Recipe& r = recipeTable[static_cast<std::size_t>(recipe)];
    return entry < RECIPE_ENTRIES ? r.products[static_cast<std::size_t>(entry)]
                                  : r.ingredients[static_cast<std::size_t>(entry - RECIPE_ENTRIES)];
}

CraftingPanel::CraftingPanel(Resources& resources, const ItemStack* slots, int recipe)
    : resources(&resources), recipeIndex(std::clamp(recipe, 0, RECIPE_COUNT - 1)),
      ingredientCount(usedEntries(recipeTable[recipeIndex].ingredients)),
      productCount(usedEntries(recipeTable[recipeIndex].products)), slots(slots),
      countText(resources.font("default"), COUNT_TEXT_SIZE, COUNT_MINIMUM),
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
        background.setColor(RESTING_BACKGROUND);
    }
    pictureTexture.draw(background);

    // Where the icons stand is the layout's, which finds them under the pointer too.
    for (const EntryPlace& place : entryPlaces(recipeIndex)) {
        const ItemStack& entry = recipeEntry(recipeIndex, place.entry);
        sf::Sprite icon(itemIcon(*resources, entry.item));
        icon.setPosition(place.corner);
        pictureTexture.draw(icon);
        countTexts[static_cast<std::size_t>(place.entry)] = std::to_string(entry.count);
    }
    sf::Sprite arrow(resources->texture("arrow", 0));
    arrow.setPosition(arrowCorner(recipeIndex));
    pictureTexture.draw(arrow);
    pictureTexture.display();
}

void CraftingPanel::clearHover() {
    if (hovered) {
        hovered = false;
        repaint();
    }
}

bool CraftingPanel::dimmed() const {
    return craftableCount(slots, recipeIndex) <= 0;
}

void CraftingPanel::draw(HudCanvas& canvas, sf::Vector2f corner, bool underPointer) {
    const float sx = canvas.pictureScale().x;
    const float sy = canvas.pictureScale().y;
    const int craftable = craftableCount(slots, recipeIndex);
    const bool dim = craftable <= 0;
    const bool lit = underPointer && !dim; // a press there would do nothing
    if (lit != hovered) {
        hovered = lit;
        repaint();
    }
    sf::Sprite sprite(pictureTexture.getTexture());
    sprite.setScale(HudLayout::PANEL_SCALE * sx, HudLayout::PANEL_SCALE * sy);
    sprite.setColor(dim ? DIMMED_PICTURE : sf::Color::White);
    sprite.setPosition(corner);
    canvas.drawPicture(sprite);
    const sf::Color text = dim ? DIMMED_TEXT : sf::Color::White;
    drawCounts(canvas, corner.x, corner.y, text);
    drawCountLabel(canvas, corner.x, corner.y, text, craftable);
}

void CraftingPanel::drawCounts(HudCanvas& canvas, float x, float y, sf::Color colour) {
    // Each in its icon's bottom-right corner, as small as keeps it readable: the icon shows.
    const float scaleX = HudLayout::PANEL_SCALE * canvas.pictureScale().x;
    const float scaleY = HudLayout::PANEL_SCALE * canvas.pictureScale().y;
    countText.setFillColor(colour);
    for (const EntryPlace& place : entryPlaces(recipeIndex)) {
        const sf::String& text = countTexts[static_cast<std::size_t>(place.entry)];
        if (text.isEmpty() || text == "0") {
            continue;
        }
        const sf::Vector2f start =
            canvas.toPixels({x + place.corner.x * scaleX, y + place.corner.y * scaleY});
        const sf::Vector2f end = canvas.toPixels(
            {x + (place.corner.x + ICON_SIDE) * scaleX, y + (place.corner.y + ICON_SIDE) * scaleY});
        countText.setCharacterSize(countSize(COUNT_TEXT_SIZE, canvas.pixelsPerUnit(), end.x - start.x));
        countText.setString(text);
        countText.setBottomRight(end);
        canvas.drawText(countText);
    }
}

sf::String craftLabel(int craftable) {
    return sf::String(L"\u00D7") + sf::String(std::to_string(std::max(craftable, 0)));
}

void CraftingPanel::drawCountLabel(HudCanvas& canvas, float x, float y, sf::Color colour, int craftable) {
    // "×12": how many times the recipe can be made, its left end at the panel's inset box.
    const float k = canvas.pixelsPerUnit();
    label.fit(k);
    label.setString(craftLabel(craftable));
    label.setFillColor(colour);
    const sf::FloatRect box = label.getLocalBounds();
    const sf::Vector2f corner = canvas.toPixels({x, y + LABEL_Y * canvas.pictureScale().y});
    label.setPosition({corner.x + LABEL_LEFT * k - box.left, corner.y});
    canvas.drawText(label);
}

} // namespace trevalon
