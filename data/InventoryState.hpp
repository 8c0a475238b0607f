// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>

#include "data/GameData.hpp"
#include "data/ItemStack.hpp"

namespace trevalon {

// What the player carries: the 39 slots (0..8 the toolbar, 9..38 the inventory window) and the
// toolbar cell selected, kept and saved together. A value: the player's rules (PlayerInventory) are
// what change the one the player holds, and the overlay only reads it.
class InventoryState {
public:
    using Cells = std::array<ItemStack, SLOT_COUNT>;

    // Empty slots, cell 0 selected.
    InventoryState() = default;
    // The slots as given with selected as the toolbar cell; cell 0 for one not on the toolbar.
    InventoryState(const Cells& cells, int selected);

    // Whether slot is one of the 39, and one of the nine toolbar cells.
    static bool isSlot(int slot) { return slot >= 0 && slot < SLOT_COUNT; }
    static bool isToolbarCell(int cell) { return cell >= 0 && cell < TOOLBAR_SLOTS; }

    // Makes the toolbar cell the selected one; false, and nothing changed, for a cell not on the toolbar.
    bool select(int cell);
    // The toolbar cell selected, 0..8.
    int selected() const { return selectedCell; }
    // What the selected cell holds.
    const ItemStack& selectedStack() const { return slots[static_cast<std::size_t>(selectedCell)]; }

    const Cells& cells() const { return slots; }
    Cells& cells() { return slots; }
    // Slot 0..38.
    const ItemStack& operator[](int slot) const { return slots[static_cast<std::size_t>(slot)]; }
    ItemStack& operator[](int slot) { return slots[static_cast<std::size_t>(slot)]; }
    // The 39 slots in order, for the slot arithmetic and for walking through them.
    Cells::const_iterator begin() const { return slots.begin(); }
    Cells::const_iterator end() const { return slots.end(); }
    Cells::iterator begin() { return slots.begin(); }
    Cells::iterator end() { return slots.end(); }
    const ItemStack* data() const { return slots.data(); }
    ItemStack* data() { return slots.data(); }

    bool operator==(const InventoryState& other) const {
        return slots == other.slots && selectedCell == other.selectedCell;
    }
    bool operator!=(const InventoryState& other) const { return !(*this == other); }

private:
    Cells slots{};
    int selectedCell = 0;
};

} // namespace trevalon
