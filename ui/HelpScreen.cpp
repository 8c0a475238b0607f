// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HelpScreen.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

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
constexpr float SIDE_MARGIN = 2.0f;   // overlay units between the panel and the window's sides
constexpr float COLUMN_GAP = 16.0f;   // overlay units between two columns
constexpr float INDENT = 16.0f;       // overlay units: the rest of a wrapped line
constexpr float SMALLER = 0.8f;       // letters for a window too small for the usual ones
constexpr unsigned SMALL_MINIMUM = 10;
constexpr float SMALLEST = 0.65f;
constexpr unsigned SMALLEST_MINIMUM = 9;
const sf::Color BACKDROP(16, 14, 12, 215);

// The text in lines no wider than widest (as measure tells), broken at spaces; a word wider than that
// stands alone on its line.
template <typename Measure>
std::vector<sf::String> wrapped(const sf::String& text, float widest, Measure measure) {
    if (measure(text) <= widest) {
        return {text};
    }
    std::vector<sf::String> lines;
    sf::String current;
    std::size_t start = 0;
    while (start < text.getSize()) {
        std::size_t end = text.find(" ", start);
        if (end == sf::String::InvalidPos) {
            end = text.getSize();
        }
        const sf::String word = text.substring(start, end - start);
        const sf::String longer = current.isEmpty() ? word : current + " " + word;
        if (!current.isEmpty() && measure(longer) > widest) {
            lines.push_back(current);
            current = word;
        } else {
            current = longer;
        }
        start = end + 1;
    }
    if (!current.isEmpty()) {
        lines.push_back(current);
    }
    return lines;
}

// Decodes explicitly, because building an sf::String straight from a std::string goes through the
// locale and can spoil accents and the arrow.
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

HelpScreen::HelpScreen(Resources& resources)
    : lineFont(&resources.font("default")), headingFont(&resources.font("title")) {
    content.push_back({utf8(TITLE), true});
    for (const char* control : CONTROLS) {
        content.push_back({utf8(control), false});
    }
    recipesStart = content.size();
    content.push_back({utf8(RECIPES_HEADING), true});
    for (int recipe = 0; recipe < RECIPE_COUNT; ++recipe) {
        content.push_back({recipeLine(recipe), false});
    }
    backdrop.setFillColor(BACKDROP);
}

std::vector<sf::String> HelpScreen::lines() const {
    std::vector<sf::String> all;
    for (const Line& line : content) {
        all.push_back(line.text);
    }
    return all;
}

std::vector<sf::String> HelpScreen::drawnRows() const {
    std::vector<sf::String> all;
    for (const HudText& row : rows) {
        all.push_back(row.getString());
    }
    return all;
}

HudText& HelpScreen::newRow(bool heading, const Fit& fit) {
    if (heading) {
        rows.emplace_back(*headingFont, HEADING_SIZE, HEADING_MINIMUM, Spacing::Natural);
    } else {
        rows.emplace_back(*lineFont, LINE_SIZE, fit.lineMinimum);
    }
    rows.back().fit(fit.pixelsPerUnit);
    return rows.back();
}

sf::Vector2f HelpScreen::arrangeColumn(std::size_t first, std::size_t last, const Fit& fit, float x,
                                       float widest) {
    // Lines stand on one pitch whatever their accents ("Échap", "à"), headings on their own glyphs; a
    // line too wide goes on under itself, indented.
    const float k = fit.pixelsPerUnit;
    HudText& probe = newRow(false, fit);
    probe.setString(utf8(u8"Échap gy"));
    const sf::FloatRect pitchBox = probe.getLocalBounds();
    rows.pop_back();
    const float indent = std::round(INDENT * k);
    float y = 0.0f;
    float width = 0.0f;
    for (std::size_t i = first; i < last; ++i) {
        const Line& line = content[i];
        if (i > first) {
            y += std::round((line.heading ? HEADING_GAP : LINE_GAP) * k);
        }
        std::vector<sf::String> pieces = {line.text};
        if (!line.heading) {
            pieces = wrapped(line.text, widest - indent, [&](const sf::String& text) {
                HudText& measure = newRow(false, fit);
                measure.setString(text);
                const float w = measure.getLocalBounds().width;
                rows.pop_back();
                return w;
            });
        }
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            if (p > 0) {
                y += std::round(LINE_GAP * k);
            }
            HudText& row = newRow(line.heading, fit);
            row.setString(pieces[p]);
            const sf::FloatRect box = row.getLocalBounds();
            const float top = line.heading ? box.top : pitchBox.top;
            const float left = x + (p > 0 ? indent : 0.0f);
            row.setPosition({left - box.left, y - top});
            width = std::max(width, left - x + box.width);
            y += line.heading ? box.height : pitchBox.height;
        }
    }
    return {width, y};
}

sf::Vector2f HelpScreen::arrange(const Fit& fit, float widest) {
    rows.clear();
    if (!fit.twoColumns) {
        return arrangeColumn(0, content.size(), fit, 0.0f, widest);
    }
    const float gap = std::round(COLUMN_GAP * fit.pixelsPerUnit);
    const float half = (widest - gap) / 2.0f;
    const sf::Vector2f left = arrangeColumn(0, recipesStart, fit, 0.0f, half);
    const sf::Vector2f right = arrangeColumn(recipesStart, content.size(), fit, left.x + gap, half);
    return {left.x + gap + right.x, std::max(left.y, right.y)};
}

void HelpScreen::draw(HudCanvas& canvas, float top, float bottom) {
    if (!open) {
        return;
    }
    const float k = canvas.pixelsPerUnit();
    const float padding = std::round(PADDING * k);
    const sf::Vector2f window = canvas.pixelSize();
    const float bandTop = std::max(top, std::round(BAND_TOP * k));
    const float bandBottom = std::min(bottom, window.y - std::round(BAND_BOTTOM * k));
    const float widest = window.x - 2.0f * (padding + std::round(SIDE_MARGIN * k));
    const float tallest = bandBottom - bandTop - 2.0f * padding;
    // The first way that fits: one column, two, then smaller letters, one column and two.
    const Fit fits[] = {{k, LINE_MINIMUM, false},
                        {k, LINE_MINIMUM, true},
                        {k * SMALLER, SMALL_MINIMUM, false},
                        {k * SMALLER, SMALL_MINIMUM, true},
                        {k * SMALLEST, SMALLEST_MINIMUM, true}};
    sf::Vector2f size;
    for (const Fit& fit : fits) {
        size = arrange(fit, widest);
        if (size.x <= widest && size.y <= tallest) {
            break;
        }
    }
    // Centred in the band between the counters and the hint, never above its top.
    const sf::Vector2f panel(size.x + 2.0f * padding, size.y + 2.0f * padding);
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
