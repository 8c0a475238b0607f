// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/PointerMapping.hpp"

#include <algorithm>

#include "data/GameData.hpp"

namespace trevalon {

// Places a client pixel in two spaces: world clamps it and runs it back through the view's
// transform, while overlay only scales it. Both divide by lengths taken from the client size, so
// each tests empty() first.
sf::Vector2f PointerMapping::world(sf::Vector2i pointer) const {
    if (empty()) {
        return worldView.getCenter();
    }
    const int width = static_cast<int>(size.x);
    const int height = static_cast<int>(size.y);
    const float x = static_cast<float>(std::clamp(pointer.x, 0, width - 1));
    const float y = static_cast<float>(std::clamp(pointer.y, 0, height - 1));
    // The same arithmetic as the render target's own pixel mapping, which needs a live target.
    const sf::FloatRect ratio = worldView.getViewport();
    // Adding 0.5 before the cast rounds to the nearest whole pixel: half of a 701 pixel width is
    // 350.5 and becomes 351.
    const float left = static_cast<float>(static_cast<int>(0.5f + static_cast<float>(width) * ratio.left));
    const float top = static_cast<float>(static_cast<int>(0.5f + static_cast<float>(height) * ratio.top));
    const float across = static_cast<float>(static_cast<int>(0.5f + static_cast<float>(width) * ratio.width));
    const float down = static_cast<float>(static_cast<int>(0.5f + static_cast<float>(height) * ratio.height));
    // The normalised space runs from -1 to 1 with y upwards, hence the swapped sign: row 0 of a
    // full viewport gives y = 1.
    const sf::Vector2f normalised(-1.0f + 2.0f * (x - left) / across, 1.0f - 2.0f * (y - top) / down);
    return worldView.getInverseTransform().transformPoint(normalised);
}

sf::Vector2f PointerMapping::overlay(sf::Vector2i pointer) const {
    if (empty()) {
        return {-1.0f, -1.0f}; // over no cell and no panel
    }
    const float side = static_cast<float>(WINDOW_SIDE);
    // Each axis scales by itself: in a 1400x700 client, pointer (700, 350) gives (350, 350).
    return {static_cast<float>(pointer.x) / static_cast<float>(size.x) * side,
            static_cast<float>(pointer.y) / static_cast<float>(size.y) * side};
}

} // namespace trevalon
