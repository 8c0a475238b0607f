// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <memory>
#include <utility>

#include <SFML/Graphics/Rect.hpp>

#include "support/GameStart.hpp"
#include "world/Generator.hpp"

namespace trevalon {

namespace e2e {

// A square, or a walk, counted in squares from the player's start square.
struct Offset {
    int dx = 0;
    int dy = 0;
};

// The terrain around the start square as the game generates it, each square classified once.
class TerrainModel {
public:
    explicit TerrainModel(const Start& start);

    TerrainKind kind(Offset o) const { return sample(o).kind; }
    TerrainSample sample(Offset o) const;

private:
    Start start;
    std::unique_ptr<Generator> generator;
    mutable std::map<std::pair<int, int>, TerrainSample> samples;
};

// Window pixels of a square while the view stands camera pixels right of and below its start.
sf::IntRect squareArea(Offset o, sf::Vector2i camera);

} // namespace e2e

} // namespace trevalon
