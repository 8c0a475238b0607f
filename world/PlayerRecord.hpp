#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "data/GameData.hpp"
#include "data/ItemStack.hpp"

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
    // The record from its bytes; nothing when they are not a sound record.
    static std::optional<PlayerRecord> decode(const std::vector<std::uint8_t>& bytes);
};
