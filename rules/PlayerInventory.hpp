// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/ItemStack.hpp"
#include "data/Outcome.hpp"

// The rules of the player's 39 slots: what fits, what comes in and goes out, swaps and craftings.
// Everything the game does to the slots goes through here.
class PlayerInventory {
public:
    // Rules over the player's 39 slots (not owned), which must outlive them.
    explicit PlayerInventory(ItemStack* slots) : slots(slots) {}

    // Whether stack would find room, with usedSlot (-1 for none) counted one item lighter first.
    bool hasRoomFor(const ItemStack& stack, int usedSlot = -1) const;
    // Puts a drop into the slots (ItemStack's addItems); item 0 changes nothing.
    void add(const ItemStack& stack);
    // Takes one item out of slot; nothing for a slot that does not exist.
    void useOne(int slot);
    // Swaps the window cell with the selected toolbar cell: Refused when either does not exist.
    Outcome swap(int cell, int selected);
    // Makes recipe once, or as many times as the slots allow (all): NoRoom when none found room.
    Outcome craft(int recipe, bool all);

    const ItemStack& at(int slot) const { return slots[slot]; }

private:
    ItemStack* slots = nullptr;
};
