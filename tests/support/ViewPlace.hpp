// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "world/ViewFocus.hpp"

namespace trevalon {

// Where a test's World streams around, moved as a view would be: a centre and a size in world pixels,
// without anything to draw with.
class ViewPlace : public ViewFocus {
public:
    explicit ViewPlace(const sf::FloatRect& shown)
        : middle(shown.left + shown.width / 2, shown.top + shown.height / 2),
          extent(shown.width, shown.height) {}

    sf::Vector2f centre() const override { return middle; }
    sf::Vector2f size() const override { return extent; }
    void setCenter(float x, float y) { middle = {x, y}; }
    void setSize(float width, float height) { extent = {width, height}; }

private:
    sf::Vector2f middle;
    sf::Vector2f extent;
};

} // namespace trevalon
