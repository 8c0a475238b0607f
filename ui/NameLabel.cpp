// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/NameLabel.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameData.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

constexpr float TEXT_SIZE = 15.0f;    // overlay units, as the hint
constexpr unsigned TEXT_MINIMUM = 11; // pixels: the smallest size the texts stay readable at
constexpr float PADDING = 4.0f;       // overlay units between the text and the plate's edge
constexpr float OFFSET = 8.0f;        // overlay units right of the pointer
constexpr float GAP = 2.0f;           // overlay units between the plate and the part it names
const sf::Color PLATE(16, 14, 12, 230);

// Right of the pointer where there is room, else left of it; never past the window's edge.
float besideThePointer(float pointer, float size, float offset, float window) {
    float start = pointer + offset;
    if (start + size > window) {
        start = pointer - offset - size;
    }
    return std::clamp(start, 0.0f, std::max(0.0f, window - size));
}

} // namespace

sf::String stackName(const ItemStack& stack) {
    if (stack.item <= 0 || stack.item >= ItemId::Count || stack.count <= 0) {
        return {};
    }
    const ItemInfo& info = itemTable[static_cast<std::size_t>(stack.item)];
    const std::string name =
        std::to_string(stack.count) + " " + std::string(stack.count > 1 ? info.many : info.one);
    return sf::String::fromUtf8(name.begin(), name.end());
}

NameLabel::NameLabel(Resources& resources) : line(resources.font("default"), TEXT_SIZE, TEXT_MINIMUM) {
    backdrop.setFillColor(PLATE);
}

void NameLabel::draw(HudCanvas& canvas, const sf::String& text, sf::Vector2f pointer,
                     const sf::FloatRect& named) {
    plateBox = {};
    if (text.isEmpty()) {
        return;
    }
    const float k = canvas.pixelsPerUnit();
    line.fit(k);
    line.setString(text);
    const sf::FloatRect glyphs = line.getLocalBounds();
    const float padding = std::round(PADDING * k);
    const sf::Vector2f size(glyphs.width + 2.0f * padding, glyphs.height + 2.0f * padding);
    const sf::Vector2f at = canvas.toPixels(pointer);
    const sf::Vector2f window = canvas.pixelSize();
    const float gap = std::round(GAP * k);
    const float below = canvas.toPixels({0.0f, named.top + named.height}).y + gap;
    const float above = canvas.toPixels({0.0f, named.top}).y - gap - size.y;
    const float top = below + size.y <= window.y || above < 0.0f ? below : above;
    const sf::Vector2f corner(std::round(besideThePointer(at.x, size.x, OFFSET * k, window.x)),
                              std::round(std::clamp(top, 0.0f, std::max(0.0f, window.y - size.y))));
    backdrop.setSize(size);
    backdrop.setPosition(corner);
    plateBox = {corner.x, corner.y, size.x, size.y};
    canvas.drawInPixels(backdrop);
    line.setPosition({corner.x + padding - glyphs.left, corner.y + padding - glyphs.top});
    canvas.drawText(line);
}

} // namespace trevalon
