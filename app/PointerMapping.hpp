// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace trevalon {

// Maps a pointer position in client pixels to world pixels through a view, and to the 700x700
// overlay units, for a client of the given size. A client of zero size (a minimised window) shows
// nothing: every pointer then maps to the view's centre in the world and off the overlay.
class PointerMapping {
public:
    PointerMapping(sf::Vector2u clientSize, const sf::View& view) : size(clientSize), worldView(view) {}

    // World pixel under the pointer, clamped to the client area first: a pointer left of or above it
    // gives the view's left or top edge, beyond its right or bottom edge the last column or row.
    sf::Vector2f world(sf::Vector2i pointer) const;
    // The pointer in overlay units, not clamped.
    sf::Vector2f overlay(sf::Vector2i pointer) const;

private:
    bool empty() const { return size.x == 0 || size.y == 0; }

    sf::Vector2u size;
    sf::View worldView;
};

} // namespace trevalon
