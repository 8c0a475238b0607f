// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "world/Generator.hpp"

namespace trevalon {

namespace e2e {

// What a square of generated terrain shows when nothing stands on it, predicted from the block
// pictures as the game paints them: the floor, grass tinted by the square's height.
class SquareLook {
public:
    SquareLook();

    // The square's floor alone: what it shows with an empty top, as it does once its top is broken.
    // The one-pixel outlines along the edges that face walls are not part of it.
    sf::Image floor(const TerrainSample& sample) const;
    // The floor with sticks on it, showing frame variant turned by turn quarter turns clockwise.
    sf::Image withSticks(const TerrainSample& sample, int turn, int variant) const;
    // How many frames sticks may show.
    int sticksFrames() const { return static_cast<int>(sticks.size()); }
    // What a wall not yet uncovered shows, whatever it is: the one picture of unknown rock.
    const sf::Image& unknownRock() const { return picture("unknown_rock"); }

private:
    const sf::Image& picture(const std::string& block) const;

    std::map<std::string, sf::Image> pictures;
    std::vector<sf::Image> sticks;
};

// The colour of grass at height: green and blue are scaled by the low byte of trunc(height * 511).
sf::Color tintedGrass(sf::Color grass, double height);

// A colour under the translucent white mark of the square under the pointer.
sf::Color underHoverMark(sf::Color colour);
// The same inside the mark of a square where the button would do nothing: darkened, its frame aside.
sf::Color underIdleMark(sf::Color colour);

} // namespace e2e

} // namespace trevalon
