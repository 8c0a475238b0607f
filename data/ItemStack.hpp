// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace trevalon {

// One slot, recipe entry, drop or placement result: an item id (0 = none) and a count.
struct ItemStack {
    std::int32_t item = 0;
    std::int32_t count = 0;

    bool isEmpty() const { return item == 0; }
    bool operator==(const ItemStack& other) const { return item == other.item && count == other.count; }
    bool operator!=(const ItemStack& other) const { return !(*this == other); }
};

// Tops the slot up from incoming when it already holds the same item and is below its stack limit.
// Returns true when incoming was taken completely (incoming becomes {0, 0}); otherwise incoming keeps
// the part that did not fit. An empty slot never absorbs.
bool absorb(ItemStack& slot, ItemStack& incoming);

// Adds the stack to the 39 slots: tops up matching stacks first, lowest slot first, then puts the
// whole remainder into the first empty slot (even above the stack limit). Leftover that fits nowhere
// is dropped. A stack of item 0 changes nothing.
void addItems(ItemStack* slots, ItemStack stack);

// True when addItems would put the whole stack into the slots: some slot is empty, or the stacks of
// the same item have room for all of it below their limit. A stack of item 0 always fits.
bool hasRoomFor(const ItemStack* slots, const ItemStack& stack);

// Removes one item; a count of 0 or less empties the slot to {0, 0}.
void takeOne(ItemStack& slot);

// Exchanges the contents of slots a and b.
void swapSlots(ItemStack* slots, int a, int b);

} // namespace trevalon
