// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "map/Square.hpp"

namespace trevalon {

// Starts a square with a placeholder block in each layer, so neither is ever empty, and later
// records the chunk adopting it.
Square::Square(std::int32_t squareX, std::int32_t squareY)
    : x(squareX), y(squareY), topBlock(std::make_unique<Block>()), floorBlock(std::make_unique<Block>()) {}

void Square::joinChunk(std::int32_t chunkX, std::int32_t chunkY) {
    chunkAt = GridPoint{chunkX, chunkY};
    inChunk = true;
}

} // namespace trevalon
