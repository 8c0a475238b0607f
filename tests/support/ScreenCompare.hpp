// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

namespace trevalon {

// Comparing screenshots of the game window with what they should show.

// The same colour within tolerance on each of red, green and blue.
bool near(sf::Color a, sf::Color b, int tolerance);

// A pixel a screenshot should show.
struct Pixel {
    unsigned x = 0;
    unsigned y = 0;
    sf::Color colour;
};
using Expectation = std::vector<Pixel>;

// Pixels are compared within this tolerance per channel: the window and an offscreen picture may
// blend a unit apart.
constexpr int SCREEN_TOLERANCE = 3;

// Whether the game has drawn a frame into its window: the toolbar, drawn over every frame, covers
// its strip's middle row with no black pixel. A window mapped before its first frame shows black.
bool showsToolbar(const sf::Image& screen);

// Whether the help is open: a column of its panel's backdrop, right of the text, shows.
bool showsHelp(const sf::Image& screen);

// The picture's pixels in area, as an expectation.
Expectation pixelsOf(const sf::Image& picture, sf::IntRect area);
// How many of the expected pixels the screen does not show.
int differing(const sf::Image& screen, const Expectation& expected);
// Share of the expected pixels that the screen shows; 0 for a picture of another size than side.
double agreement(const sf::Image& screen, const Expectation& expected, unsigned side);

// How far the view moved along one axis between two square pictures: the shift in pixels at which
// area agrees best (positive: right or down, the terrain going the other way), with that agreement.
struct Shift {
    int pixels = 0;
    double agreement = 0.0;
};
Shift viewShift(const sf::Image& before, const sf::Image& after, bool across, sf::IntRect area, int maxShift);

} // namespace trevalon
