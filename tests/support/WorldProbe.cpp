// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/WorldProbe.hpp"

#include <algorithm>

#include <gtest/gtest.h>

#include "data/GameData.hpp"
#include "entities/Tree.hpp"
#include "map/Square.hpp"
#include "world/Chunk.hpp"
#include "world/ChunkTable.hpp"
#include "world/Generator.hpp"
#include "world/World.hpp"

namespace trevalon {

namespace WorldProbe {

// Reads squares, trees and chunks out of a World or its table for tests to compare, and changes
// none of them. Positions are in squares: squareOf cuts off the fraction to name a square, and
// pixelOf scales from WORLD_ORIGIN to world pixels. treeSquares builds on the first and
// strikableTree on the second, both finding trees among the entities by dynamic_cast.
GridPoint squareOf(const Entity& entity) {
    const sf::Vector2<double> position = entity.getPosition();
    return {static_cast<std::int32_t>(position.x), static_cast<std::int32_t>(position.y)};
}

sf::Vector2f pixelOf(const sf::Vector2<double>& position) {
    // The origin is subtracted while the value is still a double, so that narrowing to float loses
    // less of the fraction.
    return {static_cast<float>(position.x - WORLD_ORIGIN) * SQUARE_PIXELS,
            static_cast<float>(position.y - WORLD_ORIGIN) * SQUARE_PIXELS};
}

Kinds kinds(const World& world) {
    Kinds result;
    for (const auto& square : world.getGrid().allSquares()) {
        result[GridPoint{square->x, square->y}] = {square->top()->getType(), square->floor()->getType()};
    }
    return result;
}

std::set<GridPoint> treeSquares(const World& world) {
    std::set<GridPoint> squares;
    for (const auto& [address, entity] : world.getEntities()) {
        if (dynamic_cast<const Tree*>(address) != nullptr) {
            const GridPoint corner = squareOf(*entity); // a tree stands one square up and left
            // A tree at (10.5, 7.5) has its corner on (10, 7) and so grows on (11, 8).
            squares.insert(GridPoint{corner.x + 1, corner.y + 1});
        }
    }
    return squares;
}

std::size_t completeChunks(const ChunkTable& table) {
    std::size_t count = 0;
    for (const auto& chunk : table.chunks()) {
        count += chunk->isComplete() ? 1 : 0;
    }
    return count;
}

std::pair<Entity*, sf::Vector2f> strikableTree(const World& world,
                                               const std::function<bool(const Tree&)>& wanted) {
    for (const auto& [address, entity] : world.getEntities()) {
        const auto* tree = dynamic_cast<Tree*>(address);
        if (tree == nullptr || (wanted && !wanted(*tree))) {
            continue;
        }
        const sf::Vector2f point = pixelOf(entity->getPosition());
        // Finds the first entity in map order that contains the point. If that is not this tree,
        // another entity would be hit before it, and the search goes on to the next tree.
        const auto first =
            std::find_if(world.getEntities().begin(), world.getEntities().end(),
                         [&](const auto& other) { return other.second->contains(point.x, point.y); });
        if (first != world.getEntities().end() && first->first == address) {
            return {address, point};
        }
    }
    return {nullptr, {}};
}

std::unique_ptr<Generator> terrain(std::int32_t seed) {
    // GoogleTest allows one stdout capture at a time, so this must not be called while another is
    // running.
    testing::internal::CaptureStdout();
    auto generator = std::make_unique<Generator>(seed);
    testing::internal::GetCapturedStdout();
    return generator;
}

} // namespace WorldProbe

} // namespace trevalon
