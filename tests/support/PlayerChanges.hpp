// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "data/GridPoint.hpp"
#include "map/Block.hpp"

namespace trevalon {

class Square;
class SquareGrid;
class Tree;
class World;

// The changes a player makes on one chunk of a World, and what a chunk holds, for tests that must see
// a chunk come back exactly as the player left it.
namespace PlayerChanges {

struct SquareStates {
    BlockState top;
    BlockState floor;
    bool operator==(const SquareStates& other) const { return top == other.top && floor == other.floor; }
};
using ChunkStates = std::map<GridPoint, SquareStates>;

// The states of the chunk's squares, by square.
ChunkStates statesOf(const SquareGrid& grid, std::int32_t cx, std::int32_t cy);
// The chunk's squares row by row (null where one is missing).
std::vector<Square*> squaresOf(const SquareGrid& grid, std::int32_t cx, std::int32_t cy);
// The trees growing on the chunk.
std::vector<Tree*> treesOn(const World& world, std::int32_t cx, std::int32_t cy);
// True when the chunk has two trees, sticks and a stone wall the player can reach.
bool offersEveryChange(World& world, std::int32_t cx, std::int32_t cy);
// Fells one tree of the chunk (its sticks fall around it), strikes another twice (health 60 of 100),
// breaks a wall, places cobblestone, turns sticks and turns tinted grass (which turns white), and
// looks at the changed squares as their repaint would. Returns the ground square of the tree struck twice, or
// nothing when the chunk does not offer every change.
std::optional<GridPoint> change(World& world, std::int32_t cx, std::int32_t cy);

} // namespace PlayerChanges

} // namespace trevalon
