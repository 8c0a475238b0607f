// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SFML/Graphics/Rect.hpp>

namespace trevalon {

class Square;
class Tree;

// Where a chunk held in memory stands: made square by square from the seed, empty while its kept
// record is read, or whole.
enum class ChunkState {
    Loading,  // squares come from the seed, row by row
    Waiting,  // empty: its record was asked from storage and has not come
    Complete, // all 256 squares and the trees on them
};

// A 16x16 block of squares held in memory: the unit of loading, keeping and drawing. The table owns
// chunks; a chunk only points at its squares, which belong to the square grid, and at the trees growing
// on them, which belong to the World.
class Chunk {
public:
    // The empty chunk (x, y) in chunk coordinates; serial tells it apart from every other chunk the
    // table made, one that stood at the same place before included.
    Chunk(std::int32_t x, std::int32_t y, std::uint64_t serial = 0);
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    // Adopts a square that lies inside the chunk: records the chunk in the square and appends it.
    // Returns false and changes nothing for a square outside the chunk.
    bool addSquare(Square* square);
    // Loading until it holds all 256 squares.
    bool isComplete() const;
    // Loading, waiting for its record (set by the World while it is empty) or complete.
    ChunkState state() const;
    void setWaiting(bool waiting) { waitingForRecord = waiting; }
    // The squares whose neighbours inside the chunk all exist: every complete row but the last, since
    // squares come row by row (a complete chunk's last row too waits for the completion).
    std::size_t settledSquares() const;
    std::uint64_t serial() const { return madeAs; }

    // Its squares row by row, as generated (not owned).
    const std::vector<Square*>& squares() const { return held; }
    // Lets go of its squares, which the caller then takes out of the grid.
    void forgetSquares() { held.clear(); }
    // The trees growing on its squares, in planting order (not owned).
    const std::vector<Tree*>& trees() const { return grown; }
    void addTree(Tree* tree) { grown.push_back(tree); }
    // Forgets a tree that no longer stands.
    void dropTree(const Tree* tree);
    // Hands over every tree and keeps none.
    std::vector<Tree*> takeTrees();
    // The last world tick at which it was near the view; -1 while unknown.
    std::int64_t lastNearTick() const { return nearTick; }
    void seenNearAt(std::int64_t tick) { nearTick = tick; }

    const std::int32_t cx;
    const std::int32_t cy;
    const sf::IntRect area; // in squares: (cx * 16, cy * 16, 16, 16)

private:
    std::vector<Square*> held;
    std::vector<Tree*> grown;
    std::int64_t nearTick = -1;
    std::uint64_t madeAs = 0;
    bool waitingForRecord = false;
};

} // namespace trevalon
