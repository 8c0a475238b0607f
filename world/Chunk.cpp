// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/Chunk.hpp"

#include <algorithm>
#include <utility>

#include "data/GameData.hpp"
#include "map/Square.hpp"

namespace trevalon {

Chunk::Chunk(std::int32_t x, std::int32_t y, std::uint64_t serial)
    : cx(x), cy(y), area(x * CHUNK_SQUARES, y * CHUNK_SQUARES, CHUNK_SQUARES, CHUNK_SQUARES), madeAs(serial) {
    held.reserve(SQUARES_PER_CHUNK);
}

bool Chunk::addSquare(Square* square) {
    if (square == nullptr || !area.contains(square->x, square->y)) {
        return false;
    }
    square->joinChunk(cx, cy);
    held.push_back(square);
    return true;
}

bool Chunk::isComplete() const {
    // Only the count is checked, so completeness relies on each square being added once.
    return held.size() == static_cast<std::size_t>(SQUARES_PER_CHUNK);
}

ChunkState Chunk::state() const {
    if (isComplete()) {
        return ChunkState::Complete;
    }
    // The waiting flag stops mattering once the first square arrives, even if nobody clears it.
    return waitingForRecord && held.empty() ? ChunkState::Waiting : ChunkState::Loading;
}

std::size_t Chunk::settledSquares() const {
    const std::size_t completeRows = held.size() / CHUNK_SQUARES;
    // With 40 squares, two rows are complete and only the first, 16 squares, is settled; a full
    // chunk gives 240.
    return completeRows < 2 ? 0 : (completeRows - 1) * CHUNK_SQUARES;
}

void Chunk::dropTree(const Tree* tree) {
    // The other trees keep their planting order, and a tree that is not listed changes nothing.
    grown.erase(std::remove(grown.begin(), grown.end(), tree), grown.end());
}

std::vector<Tree*> Chunk::takeTrees() {
    return std::exchange(grown, {});
}

} // namespace trevalon
