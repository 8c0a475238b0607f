// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/PlayerInventory.hpp"

#include <algorithm>
#include <array>

#include "data/GameData.hpp"
#include "rules/Crafting.hpp"

namespace {

bool isSlot(int slot) {
    return slot >= 0 && slot < SLOT_COUNT;
}

bool isToolbarSlot(int slot) {
    return slot >= 0 && slot < TOOLBAR_SLOTS;
}

} // namespace

bool PlayerInventory::hasRoomFor(const ItemStack& stack, int usedSlot) const {
    std::array<ItemStack, SLOT_COUNT> after{};
    std::copy(slots, slots + SLOT_COUNT, after.begin());
    if (isSlot(usedSlot)) {
        takeOne(after[static_cast<std::size_t>(usedSlot)]);
    }
    return ::hasRoomFor(after.data(), stack);
}

void PlayerInventory::add(const ItemStack& stack) {
    addItems(slots, stack);
}

void PlayerInventory::useOne(int slot) {
    if (isSlot(slot)) {
        takeOne(slots[slot]);
    }
}

Outcome PlayerInventory::swap(int cell, int selected) {
    if (!isSlot(cell) || !isToolbarSlot(selected)) {
        return Outcome::Refused;
    }
    swapSlots(slots, cell, selected);
    return Outcome::Done;
}

Outcome PlayerInventory::craft(int recipe, bool all) {
    return ::craft(slots, recipe, all) > 0 ? Outcome::Done : Outcome::NoRoom;
}
