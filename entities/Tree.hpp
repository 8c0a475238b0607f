// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/GridPoint.hpp"
#include "data/TextureSet.hpp"
#include "entities/Entity.hpp"

// A still entity standing on grass: five strikes of 20 fell it, giving one log and scattering sticks
// on the free ground of the 3x3 squares around it. Drawn over the player.
class Tree : public Entity {
public:
    // The health of a tree no strike has touched, and the most any tree has.
    static constexpr int FULL_HEALTH = 100;

    // A tree growing on square (x, y); frames is the one "tree" texture. grid is not owned.
    Tree(SquareGrid* grid, TextureSet frames, int x, int y);

    // Puts sticks on every empty top layer of the 3x3 existing squares centred on the creation square,
    // and marks each of those squares for redraw.
    void onDeath() override;
    // Draws the sprite.
    void draw(sf::RenderTarget& target) override;
    ~Tree() override = default;

    // The square the tree grows on (its creation square).
    GridPoint groundSquare() const;
};
