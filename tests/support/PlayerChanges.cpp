// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/PlayerChanges.hpp"

#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "map/Grass.hpp"
#include "map/SquareGrid.hpp"
#include "rules/PlayerCommands.hpp"
#include "world/World.hpp"

namespace trevalon {

namespace PlayerChanges {

namespace {

// A square of the chunk matching pred whose top the player may reach.
template <typename Pred> Square* find(World& world, std::int32_t cx, std::int32_t cy, Pred pred) {
    for (Square* square : squaresOf(world.getGrid(), cx, cy)) {
        if (square == nullptr) {
            continue;
        }
        const int mask = square->top()->solidNeighbourMask();
        // Each of these masks has one of its low eight bits clear: 254 lacks bit 0, 251 bit 2, 239
        // bit 4 and 191 bit 6. A square with just one such gap is passed over, however well it
        // suits pred.
        const bool cornerOnly = mask == 254 || mask == 251 || mask == 239 || mask == 191;
        square->top()->revealIfExposed(); // the player's look at the square, as an action on it
        // Hidden is tested after the reveal above, so a top that is merely not yet revealed still
        // counts. The search therefore alters the world, even on squares it goes on to reject.
        if (!square->top()->isHidden() && !cornerOnly && pred(*square)) {
            return square;
        }
    }
    return nullptr;
}

bool isWall(const Square& square) {
    return square.top()->getType() == BlockType::Stone;
}

bool hasSticks(const Square& square) {
    return square.top()->getType() == BlockType::SticksOnGround;
}

bool isTintedGrass(const Square& square) {
    return square.top()->getType() == BlockType::Empty && square.floor()->getType() == BlockType::Grass &&
           square.floor()->getShade() != Grass::WHITE_SHADE;
}

} // namespace

std::vector<Square*> squaresOf(const SquareGrid& grid, std::int32_t cx, std::int32_t cy) {
    std::vector<Square*> list;
    for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
        // n runs along a row before moving down: n = CHUNK_SQUARES is the first square of the
        // second row. Null results are kept, so an index always stands for the same place.
        list.push_back(
            grid.findSquare(cx * CHUNK_SQUARES + n % CHUNK_SQUARES, cy * CHUNK_SQUARES + n / CHUNK_SQUARES));
    }
    return list;
}

ChunkStates statesOf(const SquareGrid& grid, std::int32_t cx, std::int32_t cy) {
    ChunkStates states;
    for (const Square* square : squaresOf(grid, cx, cy)) {
        // A missing square gets no entry, so comparing two of these maps also shows squares that
        // came or went.
        if (square != nullptr) {
            states[GridPoint{square->x, square->y}] =
                SquareStates{square->top()->state(), square->floor()->state()};
        }
    }
    return states;
}

std::vector<Tree*> treesOn(const World& world, std::int32_t cx, std::int32_t cy) {
    std::vector<Tree*> trees;
    for (const auto& entry : world.getEntities()) {
        // The cast gives null for entities of other kinds. The list is not sorted, so its order is
        // the one in which getEntities is walked.
        auto* tree = dynamic_cast<Tree*>(entry.first);
        if (tree != nullptr && tree->groundSquare().x / CHUNK_SQUARES == cx &&
            tree->groundSquare().y / CHUNK_SQUARES == cy) {
            trees.push_back(tree);
        }
    }
    return trees;
}

bool offersEveryChange(World& world, std::int32_t cx, std::int32_t cy) {
    // The searches reveal blocks as they go, so asking this question can already change the
    // chunk's states.
    return treesOn(world, cx, cy).size() >= 2 && find(world, cx, cy, isWall) != nullptr &&
           find(world, cx, cy, hasSticks) != nullptr && find(world, cx, cy, isTintedGrass) != nullptr;
}

std::optional<GridPoint> change(World& world, std::int32_t cx, std::int32_t cy) {
    if (!offersEveryChange(world, cx, cy)) {
        return std::nullopt;
    }
    // Taken once, before any strike, so that index 1 still means the same tree after the first is
    // felled.
    const std::vector<Tree*> trees = treesOn(world, cx, cy);
    // Two strikes leave 60 of 100 health, which is 20 a strike, so five use up the whole 100.
    for (int strike = 0; strike < 5; ++strike) {
        trees[0]->hit(world.getPlayer(), PlayerCommands::STRIKE_DAMAGE);
    }
    trees[1]->hit(world.getPlayer(), PlayerCommands::STRIKE_DAMAGE);
    trees[1]->hit(world.getPlayer(), PlayerCommands::STRIKE_DAMAGE);

    Square* wall = find(world, cx, cy, isWall);
    world.setTopBlock(wall, BlockType::Empty, {});
    Square* open = find(world, cx, cy, [wall](const Square& s) {
        // The broken wall is now Empty as well and would match; leaving it out keeps the
        // cobblestone from filling the same square again.
        return &s != wall && s.top()->getType() == BlockType::Empty;
    });
    world.setTopBlock(open, BlockType::Cobblestone, {});
    Square* sticks = find(world, cx, cy, hasSticks);
    world.getGrid().rotateBlock(sticks, true);
    Square* grass = find(world, cx, cy, isTintedGrass);
    world.getGrid().rotateBlock(grass, false);
    for (Square* changed : {wall, open, sticks, grass}) {
        world.lookAt(changed);
    }
    return trees[1]->groundSquare();
}

} // namespace PlayerChanges

} // namespace trevalon
