// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include <SFML/System/Vector2.hpp>

#include "data/GridPoint.hpp"

namespace trevalon {

class ChunkTable;
class Entity;
class Generator;
class Tree;
class World;

// What the World tests read of a World, whether or not anything draws it.
namespace WorldProbe {

using Kinds = std::map<GridPoint, std::pair<int, int>>; // square -> (top type, floor type)

// The square an entity's centre lies on.
GridPoint squareOf(const Entity& entity);
// World pixel of a position in squares.
sf::Vector2f pixelOf(const sf::Vector2<double>& position);
// Every square's top and floor types.
Kinds kinds(const World& world);
// The squares the trees grow on.
std::set<GridPoint> treeSquares(const World& world);
std::size_t completeChunks(const ChunkTable& table);
// A tree (one wanted accepts, when given) and a world pixel on it where no entity before it in address
// order is hit; null when there is none.
std::pair<Entity*, sf::Vector2f> strikableTree(const World& world,
                                               const std::function<bool(const Tree&)>& wanted = {});
// The same terrain as a World of that seed makes, without a World; its console text is dropped.
std::unique_ptr<Generator> terrain(std::int32_t seed);

} // namespace WorldProbe

} // namespace trevalon
