// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "data/GridPoint.hpp"

namespace trevalon {

// Everything one save of a kept world writes, whole or not at all.
struct WorldSave {
    std::map<GridPoint, std::vector<std::uint8_t>> chunks; // records of changed chunks, by coordinates
    bool forgetChunks = false;        // every kept chunk goes first (the map was rebuilt)
    std::vector<std::uint8_t> player; // the player's record; empty: unchanged
};

} // namespace trevalon
