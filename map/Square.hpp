// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>

#include "data/GridPoint.hpp"
#include "map/Block.hpp"

namespace trevalon {

// One 16x16 cell of the map: where it lies, a floor block and a top block, and the chunk that adopted
// it. Block placement, chunk adoption, the player actions and the entities read and write its blocks.
class Square {
public:
    // A square at (x, y) holding two placeholder blocks, in no chunk yet.
    Square(std::int32_t x, std::int32_t y);
    Square(const Square&) = delete;
    Square& operator=(const Square&) = delete;

    // Records the chunk (x, y) in chunk coordinates as the one the square belongs to.
    void joinChunk(std::int32_t chunkX, std::int32_t chunkY);
    // True once a chunk adopted the square: only such squares are painted.
    bool isInChunk() const { return inChunk; }
    // The chunk that adopted the square ({0, 0} before any did).
    GridPoint chunk() const { return chunkAt; }

    // The block on top and the floor under it; never null.
    Block* top() { return topBlock.get(); }
    const Block* top() const { return topBlock.get(); }
    Block* floor() { return floorBlock.get(); }
    const Block* floor() const { return floorBlock.get(); }

    const std::int32_t x;
    const std::int32_t y;

private:
    friend class SquareGrid; // block placement alone replaces blocks

    // The layer's block, for placement to replace.
    std::unique_ptr<Block>& layer(bool onTop) { return onTop ? topBlock : floorBlock; }

    std::unique_ptr<Block> topBlock;
    std::unique_ptr<Block> floorBlock;
    GridPoint chunkAt{0, 0};
    bool inChunk = false;
};

} // namespace trevalon
