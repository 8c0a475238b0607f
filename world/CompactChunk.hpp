// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "data/GameData.hpp"
#include "map/Block.hpp"

namespace trevalon {

class RecordPacker;
class Square;
class SquareGrid;
class Tree;

// A complete chunk reduced to what it takes to build it again exactly: the states of the two blocks of
// each of its squares (types, rotations, texture variants, grass tints, revealed flags) and
// the trees growing on it with their health. A few KiB instead of hundreds of live objects.
class CompactChunk {
public:
    // A tree by the square it grows on.
    struct TreeRecord {
        std::int32_t x = 0;
        std::int32_t y = 0;
        int health = 0;
    };

    // Reads the squares of chunk (cx, cy) from the grid, which must hold all of them, and the trees
    // given (those growing on the chunk; dead ones are left out, as the next tick would remove them).
    CompactChunk(const SquareGrid& grid, std::int32_t cx, std::int32_t cy,
                 const std::vector<const Tree*>& trees);

    // Builds the squares again into the grid, linked both ways with their existing neighbours, and
    // returns them row by row, not yet adopted by any chunk. Squares already present are kept.
    std::vector<Square*> rebuildSquares(SquareGrid& grid) const;
    // The trees again, on the grid, with the health they had.
    std::vector<std::unique_ptr<Tree>> rebuildTrees(SquareGrid& grid) const;

    std::int32_t chunkX() const { return cx; }
    std::int32_t chunkY() const { return cy; }
    const std::vector<TreeRecord>& trees() const { return treeRecords; }
    // Memory the compact form takes, in bytes.
    std::size_t bytes() const;

    // The chunk as a kept world stores it: its blocks and trees, compressed (a few hundred bytes).
    std::vector<std::uint8_t> record(RecordPacker& packer) const;
    std::vector<std::uint8_t> record() const; // with a packer of its own

    // The same record before it is compressed: the exact bytes the compressed one holds.
    std::vector<std::uint8_t> plainRecord() const;

    // The chunk (cx, cy) from its record; nothing when the bytes are not a sound record: damaged, cut
    // short, of another format, or holding what the game never writes (a block type, turn or texture
    // variant out of range, a tint on a block other than grass, a revealed flag other than 0 or 1, two
    // trees on one square, a tree off grass or with a health outside 1..Tree::FULL_HEALTH).
    static std::optional<CompactChunk> fromRecord(const std::vector<std::uint8_t>& record, std::int32_t cx,
                                                  std::int32_t cy);
    // The same from the plain bytes; a sound chunk's plainRecord gives them back exactly.
    static std::optional<CompactChunk> fromPlainRecord(const std::vector<std::uint8_t>& plain,
                                                       std::int32_t cx, std::int32_t cy);

private:
    CompactChunk(std::int32_t x, std::int32_t y) : cx(x), cy(y) {}

    struct SquareState {
        BlockState top;
        BlockState floor;
    };

    std::int32_t cx = 0;
    std::int32_t cy = 0;
    std::array<SquareState, SQUARES_PER_CHUNK> squares{}; // row by row
    std::vector<TreeRecord> treeRecords;
};

} // namespace trevalon
