// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

#include "map/SquareGrid.hpp"

namespace trevalon {

// Builds small pieces of map for tests, through the grid as terrain filling does (byPlayer false).
namespace MapBuilder {

// Centre of the 3x3 areas: the second square of a chunk row, so that its picture starts at (16, 16)
// and the whole area fits in a 48x48 picture.
constexpr std::int32_t CENTRE = WORLD_ORIGIN + 1;
constexpr int AREA_SQUARES = 9;
constexpr int CENTRE_INDEX = 4;

using Area = std::array<Square*, AREA_SQUARES>;
using AreaTypes = std::array<int, AREA_SQUARES>;

// Creates the square (x, y) and fills its top layer, then its floor, with rotation 0 and no data.
Square* addSquare(SquareGrid& grid, std::int32_t x, std::int32_t y, int top, int floor = BlockType::Sand);

// Creates the 3x3 squares around (CENTRE, CENTRE); tops are given row by row from the upper left,
// so index 4 is the centre (row order, not Direction order).
Area addArea(SquareGrid& grid, const AreaTypes& tops, int floor = BlockType::Sand);

// A 3x3 area of tops: every square `around`, the centre `centre`.
AreaTypes ring(int around, int centre);

} // namespace MapBuilder

} // namespace trevalon
