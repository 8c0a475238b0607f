// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>

#include "data/ItemStack.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

class Resources;

// A stack's name in French, singular or plural by its count: "1 pioche", "3 roches". Empty for no item
// or an unknown one.
sf::String stackName(const ItemStack& stack);

// The name of what lies under the pointer, on a small dark plate beside it: the item of a slot, of a
// recipe's entry, or the whole recipe. Drawn over everything else of the overlay, below the cell or
// panel it names (above it where there is no room below), kept inside the window.
class NameLabel {
public:
    explicit NameLabel(Resources& resources);

    // Draws text near the pointer (overlay units), just below or above the part it names (its box in
    // overlay units), so that it covers neither; nothing for an empty text.
    void draw(HudCanvas& canvas, const sf::String& text, sf::Vector2f pointer, const sf::FloatRect& named);
    // The plate last drawn, in window pixels; empty when nothing was.
    sf::FloatRect plate() const { return plateBox; }

private:
    HudText line;
    sf::RectangleShape backdrop;
    sf::FloatRect plateBox;
};

} // namespace trevalon
