// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HelpScreen.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "data/GameData.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

// The controls as the README's table lists them, one short line each.
constexpr const char* CONTROLS[] = {
    u8"ZQSD / WASD / flèches : marcher",
    u8"Clic gauche maintenu : casser",
    u8"Clic droit maintenu : poser",
    u8"Clic sur un arbre : le frapper",
    u8"1 à 9, molette : choisir un emplacement",
    u8"F / G : tourner un bloc",
    u8"E : inventaire",
    u8"Maj gauche + molette : zoom",
    u8"R deux fois : reconstruire la carte",
    u8"H ou Échap : fermer l'aide",
};
constexpr const char* TITLE = u8"Aide";
constexpr const char* RECIPES_HEADING = u8"Recettes";
constexpr const char* ARROW = u8" → ";

constexpr float LINE_SIZE = 15.0f;    // overlay units
constexpr unsigned LINE_MINIMUM = 11; // pixels
constexpr float HEADING_SIZE = 22.0f;
constexpr unsigned HEADING_MINIMUM = 15;
constexpr float PADDING = 12.0f;      // overlay units inside the panel's edge
constexpr float LINE_GAP = 3.0f;      // overlay units between lines
constexpr float HEADING_GAP = 10.0f;  // overlay units above a heading
constexpr float BAND_TOP = 40.0f;     // overlay units: below the counters
constexpr float BAND_BOTTOM = 100.0f; // overlay units above the bottom: above the hint and the strip
const sf::Color BACKDROP(16, 14, 12, 215);

sf::String utf8(const std::string& text) {
    return sf::String::fromUtf8(text.begin(), text.end());
}

std::string entryList(const std::array<ItemStack, RECIPE_ENTRIES>& entries) {
    std::string list;
    for (const ItemStack& entry : entries) {
        if (entry.item <= 0 || entry.item >= ItemId::Count) {
            continue;
        }
        const ItemInfo& info = itemTable[static_cast<std::size_t>(entry.item)];
        list += (list.empty() ? "" : " + ") + std::to_string(entry.count) + " " +
                std::string(entry.count > 1 ? info.many : info.one);
    }
    return list;
}

} // namespace

sf::String recipeLine(int recipe) {
    if (recipe < 0 || recipe >= RECIPE_COUNT) {
        return {};
    }
    const Recipe& entries = recipeTable[static_cast<std::size_t>(recipe)];
    return utf8(entryList(entries.ingredients) + ARROW + entryList(entries.products));
}

HelpScreen::HelpScreen(Resources& resources) {
    const auto heading = [&](const char* text) {
        rows.emplace_back(resources.font("title"), HEADING_SIZE, HEADING_MINIMUM, Spacing::Natural);
        rows.back().setString(utf8(text));
        headings.push_back(true);
    };
    const auto line = [&](const sf::String& text) {
        rows.emplace_back(resources.font("default"), LINE_SIZE, LINE_MINIMUM);
        rows.back().setString(text);
        headings.push_back(false);
    };
    heading(TITLE);
    for (const char* control : CONTROLS) {
        line(utf8(control));
    }
    heading(RECIPES_HEADING);
    for (int recipe = 0; recipe < RECIPE_COUNT; ++recipe) {
        line(recipeLine(recipe));
    }
    backdrop.setFillColor(BACKDROP);
}

std::vector<sf::String> HelpScreen::lines() const {
    std::vector<sf::String> all;
    for (const HudText& row : rows) {
        all.push_back(row.getString());
    }
    return all;
}

float HelpScreen::layoutRows(float k) {
    // Lines stand on one pitch whatever their accents, headings on their own glyphs.
    float lineTop = 0.0f;
    float lineBottom = 0.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].fit(k);
        const sf::FloatRect box = rows[i].getLocalBounds();
        if (!headings[i]) {
            lineTop = std::min(lineTop == 0.0f ? box.top : lineTop, box.top);
            lineBottom = std::max(lineBottom, box.top + box.height);
        }
    }
    float y = 0.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        HudText& row = rows[i];
        if (i > 0) {
            y += std::round((headings[i] ? HEADING_GAP : LINE_GAP) * k);
        }
        const sf::FloatRect box = row.getLocalBounds();
        const float top = headings[i] ? box.top : lineTop;
        row.setPosition({-box.left, y - top}); // from the inner corner, moved with it when drawn
        y += headings[i] ? box.height : lineBottom - lineTop;
    }
    return y;
}

void HelpScreen::draw(HudCanvas& canvas) {
    if (!open) {
        return;
    }
    const float k = canvas.pixelsPerUnit();
    const float height = layoutRows(k);
    float width = 0.0f;
    for (const HudText& row : rows) {
        width = std::max(width, row.getLocalBounds().width);
    }
    // Centred in the band between the counters and the hint, never above its top.
    const float padding = std::round(PADDING * k);
    const sf::Vector2f window = canvas.pixelSize();
    const float bandTop = std::round(BAND_TOP * k);
    const float bandBottom = window.y - std::round(BAND_BOTTOM * k);
    const sf::Vector2f panel(width + 2.0f * padding, height + 2.0f * padding);
    const sf::Vector2f corner(std::round((window.x - panel.x) / 2.0f),
                              std::round(std::max(bandTop, (bandTop + bandBottom - panel.y) / 2.0f)));
    backdrop.setSize(panel);
    backdrop.setPosition(corner);
    canvas.drawInPixels(backdrop);
    for (HudText& row : rows) {
        row.setPosition(row.getPosition() + corner + sf::Vector2f(padding, padding));
        canvas.drawText(row);
    }
}

} // namespace trevalon
