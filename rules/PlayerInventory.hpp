// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/InventoryState.hpp"
#include "data/ItemStack.hpp"
#include "data/Outcome.hpp"

namespace trevalon {

// The rules of what the player carries: its 39 slots and the selected toolbar cell. What fits, what
// comes in and goes out, swaps, craftings and the choice of cell: everything the game does to them
// goes through here.
class PlayerInventory {
public:
    // Rules over the player's slots and cell (not owned), which must outlive them.
    explicit PlayerInventory(InventoryState& state) : state(&state) {}

    // Whether stack would find room, with usedSlot (-1 for none) counted one item lighter first.
    bool hasRoomFor(const ItemStack& stack, int usedSlot = -1) const;
    // Puts a drop into the slots (ItemStack's addItems); item 0 changes nothing.
    void add(const ItemStack& stack);
    // Takes one item out of slot; nothing for a slot that does not exist.
    void useOne(int slot);
    // Makes toolbar cell 0..8 the selected one: Unchanged when it already is, Refused for a cell not on
    // the toolbar.
    Outcome select(int cell);
    // Swaps the window cell with the selected toolbar cell: Refused when the cell does not exist.
    Outcome swap(int cell);
    // Makes recipe once, or as many times as the slots allow (all): NoRoom when none found room.
    Outcome craft(int recipe, bool all);

    const ItemStack& at(int slot) const { return (*state)[slot]; }
    // The toolbar cell selected.
    int selected() const { return state->selected(); }
    // Block type that the selected cell's item places; BlockType::None when it places nothing or the
    // cell is empty.
    int selectedBlockType() const;

private:
    InventoryState* state = nullptr;
};

} // namespace trevalon
