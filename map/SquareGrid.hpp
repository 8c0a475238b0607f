// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

#include "data/GridPoint.hpp"
#include "data/ItemStack.hpp"
#include "data/Outcome.hpp"
#include "data/SquareDraws.hpp"
#include "map/Square.hpp"

namespace trevalon {

class TextureFrames;

// What a placement did, and what the replaced top block drops to the player when it did.
struct Placement {
    Outcome outcome = Outcome::Refused;
    ItemStack drop; // {0, 0} unless a player's placement replaced a top block

    bool operator==(const Placement& other) const { return outcome == other.outcome && drop == other.drop; }
    bool operator!=(const Placement& other) const { return !(*this == other); }
};

// The single store of every square on the map, and the only place where blocks are put into squares.
// Keeps the eight-neighbour links between blocks, the set of squares whose picture is stale, and the
// reachability rules of the player's actions.
class SquareGrid {
public:
    // An empty grid; new blocks count their texture frames in frames, which must outlive the grid, and
    // take their texture variants from draws, by square and block type: whatever happened before, a
    // block of one type placed on one square always shows the same frame.
    explicit SquareGrid(const TextureFrames& frames, SquareDraws draws = SquareDraws());
    SquareGrid(const SquareGrid&) = delete;
    SquareGrid& operator=(const SquareGrid&) = delete;

    // Takes ownership of a new square and stores it under its coordinates. Returns it, or null (and
    // destroys it) when a square already exists there or square is null.
    Square* insertSquare(std::unique_ptr<Square> square);
    // The square at (x, y), or null; never creates anything.
    Square* findSquare(std::int32_t x, std::int32_t y) const;

    // Replaces the top (onTop) or floor block of square by a new block of type, linked to the same
    // layer of the existing neighbours, which are marked for redraw (the square itself is not).
    // Player actions (byPlayer) are Refused on a hidden top block, CornerOnly on one reachable only
    // across a corner. Same type and rotation on top: Unchanged, nothing replaced. Otherwise Done,
    // with what the replaced top block drops to the player ({0, 0} when not a player action).
    // A null square is Refused.
    Placement placeBlock(Square* square, int type, bool onTop, bool byPlayer, int rotation,
                         std::vector<float> data);
    // Turns the square's visible block (its top unless empty, else its floor) a quarter turn, forward
    // or back, as a player placement (same refusals). Null squares are ignored. The block keeps its data
    // (grass its tint).
    void rotateBlock(Square* square, bool forward);
    // Destroys every square with its blocks and empties the store and the redraw set.
    void clear();

    // Stores a square built again from saved block states (top, then floor), each linked both ways
    // with the same layer of the existing neighbours, which are marked for redraw as a placement
    // marks them. Keeps the saved texture variants instead of drawing them. Returns the square, or
    // null as insertSquare does.
    Square* restoreSquare(std::unique_ptr<Square> square, const BlockState& top, const BlockState& floor);
    // Destroys the squares of a rectangle (square coordinates) with their blocks, after unlinking them
    // from the neighbours that stay; forgets their redraw marks. Returns how many there were.
    std::size_t removeArea(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    // Marks a square whose picture must be drawn again; null is ignored.
    void markForRedraw(Square* square);
    // Forgets a mark: the square has just been painted as it is now (its whole chunk was).
    void unmarkForRedraw(Square* square) { redraw.erase(square); }
    // The squares marked for redraw, ordered by address.
    const std::set<Square*>& redrawSet() const { return redraw; }
    // Hands out the squares marked for redraw and leaves the set empty.
    std::set<Square*> takeRedrawSet();

    // The wall-reveal rule on a square: a solid top never revealed with an existing neighbour that is
    // not solid is revealed for good; any other top is left as it is.
    static void reveal(Square& square);
    // Top-block reachability of a player action: Refused (hidden) or CornerOnly, else Done. Applies
    // the wall-reveal rule to the block first, as a player action on it does.
    static Outcome reachability(Block& top);
    // The same answer without revealing anything: a block that the rule would reveal already counts as
    // not hidden, so asking never differs from acting.
    static Outcome reachabilityAsSeen(const Block& top);

    // Every square, in creation order.
    const std::vector<std::unique_ptr<Square>>& allSquares() const { return squares; }
    std::size_t size() const { return squares.size(); }

private:
    // Same-layer blocks of the eight neighbour squares; fills the existing neighbour squares too.
    BlockNeighbours neighbourBlocks(const Square& square, bool onTop,
                                    std::array<Square*, Direction::Count>& around) const;

    const TextureFrames* frames = nullptr;
    SquareDraws draws;
    std::vector<std::unique_ptr<Square>> squares;
    std::set<Square*> redraw;
    // Only ever searched by coordinates, never walked in order: hashing keeps each of the many
    // neighbour lookups of a placement to one probe.
    std::unordered_map<GridPoint, Square*, GridPointHash> squareMap;
};

} // namespace trevalon
