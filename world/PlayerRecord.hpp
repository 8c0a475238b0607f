// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/GameData.hpp"
#include "data/ItemStack.hpp"

namespace trevalon {

// What a kept world stores of the player: where it stands and faces, its 39 slots and the selected
// toolbar cell.
struct PlayerRecord {
    double x = 0.0; // centre in square units
    double y = 0.0;
    float facing = 0.0f; // the sprite's turn, in degrees
    std::array<ItemStack, SLOT_COUNT> slots{};
    int selected = 0;

    // The record as bytes, in an order of its own that does not depend on the machine.
    std::vector<std::uint8_t> encode() const;
    // The record from its bytes, exactly as stored (encode gives the same bytes back); nothing when
    // they are not a record of this format or its slots are not sound: each slot empty ({0, 0}) or an
    // item of the tables with 1 up to its stack limit, and a toolbar cell selected. Where the player
    // stands is not judged here: see placementSound.
    static std::optional<PlayerRecord> decode(const std::vector<std::uint8_t>& bytes);
    // Whether the player can stand where the record puts it: a finite facing and a finite centre far
    // enough inside the map for the whole body to be on it. A record whose slots are sound but whose
    // placement is not keeps its slots; the player starts on the start square.
    bool placementSound() const;
};

} // namespace trevalon
