// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/ItemStack.hpp"

#include <algorithm>
#include <utility>

#include "data/GameData.hpp"

namespace trevalon {

// Does the slot arithmetic on a plain array of SLOT_COUNT stacks, with the limits taken from
// itemTable. addItems offers its stack to each slot through absorb until nothing is left, then
// looks for an empty slot, while hasRoomFor works out beforehand whether all of it would fit.
bool absorb(ItemStack& slot, ItemStack& incoming) {
    if (slot.item == 0 || slot.item != incoming.item) {
        return false;
    }
    const int max = itemTable[slot.item].maxStack;
    if (slot.count >= max) {
        return false;
    }
    // Compared against the room left, so that no count, however large, overflows the sum.
    const int room = max - slot.count;
    // With a limit of 50, a slot at 45 and 8 incoming, room is 5: the slot fills to 50 and 3 stay
    // in incoming.
    if (incoming.count > room) {
        incoming.count -= room;
        slot.count = max;
        return false;
    }
    slot.count += incoming.count;
    incoming = ItemStack{};
    return true;
}

void addItems(ItemStack* slots, ItemStack stack) {
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (absorb(slots[i], stack)) {
            return;
        }
    }
    // Keeps a stack without items from occupying an empty slot.
    if (stack.count == 0 || stack.item == 0) {
        return;
    }
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (slots[i].item == 0) {
            slots[i] = stack;
            return;
        }
    }
}

bool hasRoomFor(const ItemStack* slots, const ItemStack& stack) {
    if (stack.item == 0 || stack.count <= 0) {
        return true;
    }
    long long room = 0;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (slots[i].item == 0) {
            return true; // the whole remainder goes into one empty slot
        }
        if (slots[i].item == stack.item && stack.item > 0 && stack.item < ItemId::Count) {
            // A slot can stand above its limit, as addItems places remainders whole; it then
            // counts as 0 room, not as negative room.
            room += std::max(0LL, static_cast<long long>(itemTable[stack.item].maxStack) - slots[i].count);
        }
    }
    return room >= stack.count;
}

void takeOne(ItemStack& slot) {
    slot.count -= 1;
    if (slot.count <= 0) {
        slot = ItemStack{};
    }
}

void swapSlots(ItemStack* slots, int a, int b) {
    std::swap(slots[a], slots[b]);
}

} // namespace trevalon
