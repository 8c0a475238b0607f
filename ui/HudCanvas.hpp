// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include "ui/HudLayout.hpp"

namespace trevalon {

class HudText;

// The overlay's view: the 700x700 units the window was created with, stretched over the window
// whatever its size (the window's default view).
sf::View hudView();

// One overlay pass on a target. Pictures are laid out and drawn in overlay units (hudView, the 700x700
// units stretched over the window) with the scale pair hudScale keeps them in proportion with; texts are
// drawn in the window's own pixels, fitted to the size they are seen at, so that they stay crisp at every
// window size. Keeps the box of every text drawn, in window pixels.
class HudCanvas {
public:
    // Sets the overlay view on target.
    explicit HudCanvas(sf::RenderTarget& target);

    // Window pixels per overlay unit for anything with a size: the smaller side over 700, so that both
    // directions keep one scale.
    float pixelsPerUnit() const { return unitPixels; }
    // The scale pair of pictures in overlay units (hudScale of the target).
    sf::Vector2f pictureScale() const { return scale; }
    // Where a point in overlay units shows, in window pixels.
    sf::Vector2f toPixels(sf::Vector2f units) const;
    // The target's size in pixels.
    sf::Vector2f pixelSize() const { return size; }

    // Draws a picture laid out in overlay units.
    void drawPicture(const sf::Drawable& picture);
    // Draws a text placed in window pixels and keeps its box.
    void drawText(const HudText& text);
    // Draws something laid out in window pixels that is not a text (a backdrop).
    void drawInPixels(const sf::Drawable& shape);

    // The boxes of the texts drawn so far, in window pixels.
    const std::vector<sf::FloatRect>& textBoxes() const { return boxes; }

private:
    sf::RenderTarget* target = nullptr;
    sf::Vector2f size;
    sf::Vector2f scale;
    float unitPixels = 1.0f;
    sf::View units;
    sf::View pixels;
    std::vector<sf::FloatRect> boxes;
};

} // namespace trevalon
