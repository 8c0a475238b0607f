// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include <SFML/System/Vector2.hpp>

#include "support/TerrainModel.hpp"

namespace trevalon {

namespace e2e {

// The squares the test breaks: sticks (one "stick", placeable again) and a stone wall (five "rock"),
// and where there are more sticks in view, a second square of them, so that the last scene offers a
// pickaxe to craft.
struct Targets {
    std::optional<Offset> sticks;
    std::optional<Offset> wall;
    std::optional<Offset> moreSticks;
    bool found() const { return sticks && wall; }
};

// The squares in view nearest to the view centre that are revealed and reachable (a side neighbour
// that is not a wall), wholly between the counters and the toolbar, and clear of the player, the
// parked pointer, the inventory window and tree crowns.
Targets findTargets(const TerrainModel& terrain, sf::Vector2i camera);

// The shortest walk, of two squares at least, after which both targets are in view; none within
// reach when the start offers none.
std::optional<Offset> planWalk(const TerrainModel& terrain, sf::Vector2i camera);

} // namespace e2e

} // namespace trevalon
