// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/PlayerRecord.hpp"

#include <cmath>
#include <cstring>

#include "data/GameData.hpp"
#include "entities/Player.hpp"

namespace trevalon {

namespace {

// Writes a player's place, slots and selected cell as a string of fixed length and reads it back,
// refusing bytes that break the layout or the slot rules. encode and decode must go through the
// fields in the same order, since nothing in the bytes names them. Placement is a separate
// question, so decode can return a record that placementSound turns down.
constexpr std::uint8_t FORMAT = 1;
// Format byte, x, y, facing, item and count per slot, then the selected cell: with 39 slots, 21 +
// 312 + 4 = 337 bytes.
constexpr std::size_t BYTES = 1 + 8 + 8 + 4 + SLOT_COUNT * 8 + 4;

// Lowest byte first: 0x01020304 is stored as 04 03 02 01.
void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (unsigned shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

void put64(std::vector<std::uint8_t>& out, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    put32(out, static_cast<std::uint32_t>(bits));
    put32(out, static_cast<std::uint32_t>(bits >> 32U));
}

// Moves the caller's pointer on by four bytes and checks no end; decode compares the whole length
// beforehand.
std::uint32_t take32(const std::uint8_t*& in) {
    std::uint32_t value = 0;
    for (unsigned b = 0; b < 4; ++b) {
        value |= static_cast<std::uint32_t>(*in++) << (8U * b);
    }
    return value;
}

double take64(const std::uint8_t*& in) {
    // The low half needs a statement of its own: two take32 calls in one expression could run in
    // either order and swap the halves.
    const std::uint64_t low = take32(in);
    const std::uint64_t bits = low | static_cast<std::uint64_t>(take32(in)) << 32U;
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The body, not only the centre, lies on squares 0 .. WORLD_SQUARES - 1.
bool bodyOnTheMap(double centre) {
    return std::isfinite(centre) && centre >= Player::HALF_BODY &&
           centre <= static_cast<double>(WORLD_SQUARES) - Player::HALF_BODY;
}

bool soundSlot(const ItemStack& slot) {
    if (slot.item == ItemId::None) {
        return slot.count == 0;
    }
    // The range tests stand before the table lookup, so an item number outside the table never
    // becomes an index.
    return slot.item > ItemId::None && slot.item < ItemId::Count && slot.count >= 1 &&
           slot.count <= itemTable[static_cast<std::size_t>(slot.item)].maxStack;
}

} // namespace

std::vector<std::uint8_t> PlayerRecord::encode() const {
    std::vector<std::uint8_t> out;
    out.reserve(BYTES);
    out.push_back(FORMAT);
    put64(out, x);
    put64(out, y);
    std::uint32_t turn = 0;
    std::memcpy(&turn, &facing, sizeof turn);
    put32(out, turn);
    for (const ItemStack& slot : slots) {
        put32(out, static_cast<std::uint32_t>(slot.item));
        put32(out, static_cast<std::uint32_t>(slot.count));
    }
    put32(out, static_cast<std::uint32_t>(selected));
    return out;
}

std::optional<PlayerRecord> PlayerRecord::decode(const std::vector<std::uint8_t>& bytes) {
    // The size is tested first, so that bytes[0] exists.
    if (bytes.size() != BYTES || bytes[0] != FORMAT) {
        return std::nullopt;
    }
    const std::uint8_t* in = bytes.data() + 1;
    PlayerRecord record;
    record.x = take64(in);
    record.y = take64(in);
    const std::uint32_t turn = take32(in);
    std::memcpy(&record.facing, &turn, sizeof turn);
    for (ItemStack& slot : record.slots) {
        slot.item = static_cast<std::int32_t>(take32(in));
        slot.count = static_cast<std::int32_t>(take32(in));
        if (!soundSlot(slot)) {
            return std::nullopt;
        }
    }
    record.selected = static_cast<std::int32_t>(take32(in));
    // A stored 0xFFFFFFFF comes back as -1, hence the test below zero.
    if (record.selected < 0 || record.selected >= TOOLBAR_SLOTS) {
        return std::nullopt;
    }
    return record;
}

bool PlayerRecord::placementSound() const {
    return bodyOnTheMap(x) && bodyOnTheMap(y) && std::isfinite(facing);
}

} // namespace trevalon
