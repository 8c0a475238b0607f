// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/GridPoint.hpp"
#include "entities/Entity.hpp"

namespace trevalon {

// A still entity standing on grass: five strikes of 20 fell it, giving one log and scattering sticks
// on the free ground of the 3x3 squares around it. Its picture covers those 3x3 squares, over the
// player.
class Tree : public Entity {
public:
    // The health of a tree no strike has touched, and the most any tree has.
    static constexpr int FULL_HEALTH = 100;

    static constexpr const char* PICTURE_KEY = "tree";

    // A tree growing on square (x, y). grid is not owned.
    Tree(SquareGrid* grid, int x, int y);

    // Puts sticks on every empty top layer of the 3x3 existing squares centred on the creation square,
    // and marks each of those squares for redraw.
    void onDeath() override;
    // "tree".
    std::string_view pictureKey() const override;
    ~Tree() override = default;

    // The square the tree grows on (its creation square).
    GridPoint groundSquare() const;
};

} // namespace trevalon
