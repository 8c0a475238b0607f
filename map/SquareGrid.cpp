// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "map/SquareGrid.hpp"

#include <algorithm>
#include <utility>

#include "map/Grass.hpp"

namespace trevalon {

namespace {

// Stores the squares of the map, finds them by coordinates and builds the blocks inside them. The
// vector owns the squares while the hash map and the redraw set hold plain pointers to them, so
// adding or removing a square has to keep these in step. Placing and restoring both gather the
// same-layer neighbours, store a new block in the square and then let it link itself to them. A
// player's placement must first pass the reachability test on the top block.
constexpr int QUARTER_TURNS = 4;

// One bit for each of the eight directions: (1 << 8) - 1 = 255.
constexpr int ALL_NEIGHBOURS_SOLID = (1 << Direction::Count) - 1;
constexpr int CORNERS[] = {Direction::NW, Direction::NE, Direction::SE, Direction::SW};

// A top block whose neighbours are all solid except exactly one corner is reachable only diagonally,
// which the player may not do.
bool onlyCornerOpen(int mask) {
    for (int corner : CORNERS) {
        // For a corner with bit 2 the mask must be exactly 255 - 4 = 251, so two open corners or
        // one open side do not match. A missing neighbour leaves its bit clear and counts as open
        // here.
        if (mask == (ALL_NEIGHBOURS_SOLID & ~(1 << corner))) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<Block> makeBlock(int type) {
    if (type == BlockType::Grass) {
        return std::make_unique<Grass>();
    }
    return std::make_unique<Block>();
}

} // namespace

SquareGrid::SquareGrid(const TextureFrames& frameCounts, SquareDraws squareDraws)
    : frames(&frameCounts), draws(squareDraws) {}

Square* SquareGrid::insertSquare(std::unique_ptr<Square> square) {
    if (square == nullptr) {
        return nullptr;
    }
    // emplace leaves an existing entry alone, and the rejected square is then destroyed with the
    // parameter on return. Moving the pointer into the vector later does not move the square, so
    // the address stored here stays right.
    const auto [slot, inserted] = squareMap.emplace(GridPoint{square->x, square->y}, square.get());
    if (!inserted) {
        return nullptr;
    }
    squares.push_back(std::move(square));
    return slot->second;
}

Square* SquareGrid::findSquare(std::int32_t x, std::int32_t y) const {
    const auto found = squareMap.find(GridPoint{x, y});
    return found == squareMap.end() ? nullptr : found->second;
}

void SquareGrid::reveal(Square& square) {
    if (square.top()->isSolid()) {
        square.top()->revealIfExposed();
    }
}

Outcome SquareGrid::reachability(Block& top) {
    top.revealIfExposed();
    return reachabilityAsSeen(top);
}

Outcome SquareGrid::reachabilityAsSeen(const Block& top) {
    // Must come before the corner test, which reads only the mask. A revealed block walled in on
    // all sides has mask 255, matches no corner and is Done.
    if (top.isHidden()) {
        return Outcome::Refused;
    }
    if (onlyCornerOpen(top.solidNeighbourMask())) {
        return Outcome::CornerOnly;
    }
    return Outcome::Done;
}

BlockNeighbours SquareGrid::neighbourBlocks(const Square& square, bool onTop,
                                            std::array<Square*, Direction::Count>& around) const {
    BlockNeighbours blocks{};
    for (int d = 0; d < Direction::Count; ++d) {
        around[d] = findSquare(square.x + Direction::offsetX(d), square.y + Direction::offsetY(d));
        if (around[d] != nullptr) {
            blocks[d] = onTop ? around[d]->top() : around[d]->floor();
        }
    }
    return blocks;
}

Placement SquareGrid::placeBlock(Square* square, int type, bool onTop, bool byPlayer, int rotation,
                                 std::vector<float> data) {
    if (square == nullptr) {
        return Placement{Outcome::Refused, {}};
    }
    if (byPlayer) {
        // The top block decides even when the floor is to be replaced. The call can also reveal
        // that block for good and still answer CornerOnly, which ends the placement.
        const Outcome reach = reachability(*square->top());
        if (reach != Outcome::Done) {
            return Placement{reach, {}};
        }
    }
    if (onTop && square->top()->getType() == type && square->top()->getRotation() == rotation) {
        return Placement{Outcome::Unchanged, {}}; // the same block again: nothing to rebuild
    }
    ItemStack drop;
    if (onTop && byPlayer) {
        // Read now, because the old block is destroyed once the layer gets its new one.
        const BlockInfo replaced = square->top()->getInfo();
        drop = ItemStack{replaced.dropItem, replaced.dropCount};
    }

    std::array<Square*, Direction::Count> around{};
    const BlockNeighbours links = neighbourBlocks(*square, onTop, around);

    std::unique_ptr<Block>& layer = square->layer(onTop);
    // Unlinks the old block while it still exists, and before the new one links: done later, it
    // would null the links the neighbours had just been given.
    layer->detach();
    layer = makeBlock(type);
    const std::uint64_t variantDraw = draws.draw(square->x, square->y, SquareDraws::Purpose::TextureVariant,
                                                 static_cast<std::uint32_t>(type));
    // byPlayer is passed as the revealed flag, so a block the player places never counts as
    // hidden.
    layer->init(type, *frames, links, rotation, byPlayer, std::move(data), variantDraw);

    for (Square* next : around) {
        markForRedraw(next);
    }
    return Placement{Outcome::Done, drop};
}

void SquareGrid::rotateBlock(Square* square, bool forward) {
    if (square == nullptr) {
        return;
    }
    const bool onTop = square->top()->getType() != BlockType::Empty;
    const Block& chosen = onTop ? *square->top() : *square->floor();
    // A turn back is three turns forward, which keeps the remainder from going negative: from
    // rotation 0, (0 + 3) % 4 = 3.
    const int step = forward ? 1 : QUARTER_TURNS - 1;
    const int turned = (chosen.getRotation() + step) % QUARTER_TURNS;
    // The type and data are copied out of chosen for the call, which matters because the placement
    // destroys that block.
    placeBlock(square, chosen.getType(), onTop, true, turned, chosen.getData());
}

void SquareGrid::clear() {
    // Every block goes at once, so no links need undoing.
    squareMap.clear();
    redraw.clear();
    squares.clear();
}

Square* SquareGrid::restoreSquare(std::unique_ptr<Square> square, const BlockState& top,
                                  const BlockState& floor) {
    Square* stored = insertSquare(std::move(square));
    if (stored == nullptr) {
        return nullptr;
    }
    std::array<Square*, Direction::Count> around{};
    for (const bool onTop : {true, false}) {
        const BlockState& saved = onTop ? top : floor;
        // Both passes fill around with the same squares, so the loop after them marks the
        // neighbours once for both layers.
        const BlockNeighbours links = neighbourBlocks(*stored, onTop, around);
        std::unique_ptr<Block>& layer = stored->layer(onTop);
        layer = makeBlock(saved.type); // the placeholder has no links to undo
        layer->restore(saved, links);
    }
    for (Square* next : around) {
        markForRedraw(next);
    }
    return stored;
}

std::size_t SquareGrid::removeArea(std::int32_t left, std::int32_t top, std::int32_t width,
                                   std::int32_t height) {
    const auto inside = [=](const Square& square) {
        // Has to select the same squares as the loops below: they drop the map entries and marks,
        // this picks the owners to destroy. A left of 10 and a width of 4 take x from 10 to 13.
        return square.x >= left && square.x - left < width && square.y >= top && square.y - top < height;
    };
    std::size_t removed = 0;
    for (std::int32_t y = top; y - top < height; ++y) {
        for (std::int32_t x = left; x - left < width; ++x) {
            const auto found = squareMap.find(GridPoint{x, y});
            if (found == squareMap.end()) {
                continue;
            }
            Square* square = found->second;
            // Without this, blocks just outside the rectangle would keep pointers to destroyed
            // ones. The square itself lives until the pass over the store at the end.
            square->top()->detach();
            square->floor()->detach();
            redraw.erase(square);
            squareMap.erase(found);
            ++removed;
        }
    }
    if (removed > 0) {
        // One pass over the store, whatever the number of squares removed.
        squares.erase(
            std::remove_if(squares.begin(), squares.end(),
                           [&inside](const std::unique_ptr<Square>& square) { return inside(*square); }),
            squares.end());
    }
    return removed;
}

void SquareGrid::markForRedraw(Square* square) {
    if (square != nullptr) {
        redraw.insert(square);
    }
}

std::set<Square*> SquareGrid::takeRedrawSet() {
    std::set<Square*> taken;
    taken.swap(redraw);
    return taken;
}

} // namespace trevalon
