// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/MapBuilder.hpp"

#include <memory>

namespace trevalon {

namespace MapBuilder {

Square* addSquare(SquareGrid& grid, std::int32_t x, std::int32_t y, int top, int floor) {
    // The grid receives ownership, so callers only borrow the returned pointer.
    Square* square = grid.insertSquare(std::make_unique<Square>(x, y));
    grid.placeBlock(square, top, true, false, 0, {});
    grid.placeBlock(square, floor, false, false, 0, {});
    return square;
}

Area addArea(SquareGrid& grid, const AreaTypes& tops, int floor) {
    Area area{};
    for (int i = 0; i < AREA_SQUARES; ++i) {
        // The remainder gives the column and the quotient the row: i = 5 lands on (CENTRE + 1,
        // CENTRE).
        area[i] = addSquare(grid, CENTRE - 1 + i % 3, CENTRE - 1 + i / 3, tops[i], floor);
    }
    return area;
}

AreaTypes ring(int around, int centre) {
    AreaTypes tops;
    tops.fill(around);
    // Must follow the fill, which would overwrite it: ring(1, 2) gives 1 1 1, 1 2 1, 1 1 1.
    tops[CENTRE_INDEX] = centre;
    return tops;
}

} // namespace MapBuilder

} // namespace trevalon
