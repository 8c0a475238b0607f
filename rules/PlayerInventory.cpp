// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/PlayerInventory.hpp"

#include "data/GameData.hpp"
#include "rules/Crafting.hpp"

namespace trevalon {

bool PlayerInventory::hasRoomFor(const ItemStack& stack, int usedSlot) const {
    // The question is played out on a copy of the cells, so asking leaves the player's slots as
    // they are.
    InventoryState::Cells after = state->cells();
    // The default -1 is no slot and skips this step. With a real slot the item leaves first, the
    // same order PlayerCommands::put keeps with useOne and then add.
    if (InventoryState::isSlot(usedSlot)) {
        takeOne(after[static_cast<std::size_t>(usedSlot)]);
    }
    return trevalon::hasRoomFor(after.data(), stack);
}

void PlayerInventory::add(const ItemStack& stack) {
    addItems(state->data(), stack);
}

void PlayerInventory::useOne(int slot) {
    if (InventoryState::isSlot(slot)) {
        takeOne((*state)[slot]);
    }
}

Outcome PlayerInventory::select(int cell) {
    if (!InventoryState::isToolbarCell(cell)) {
        return Outcome::Refused;
    }
    if (cell == state->selected()) {
        return Outcome::Unchanged;
    }
    state->select(cell);
    return Outcome::Done;
}

int PlayerInventory::selectedBlockType() const {
    const int item = state->selectedStack().item;
    // The range check comes before the index because 0 stands for an empty cell and itemTable has
    // entries only below ItemId::Count.
    return item > 0 && item < ItemId::Count ? itemTable[item].blockType : BlockType::None;
}

Outcome PlayerInventory::swap(int cell) {
    if (!InventoryState::isSlot(cell)) {
        return Outcome::Refused;
    }
    swapSlots(state->data(), cell, state->selected());
    return Outcome::Done;
}

Outcome PlayerInventory::craft(int recipe, bool all) {
    // craft returns how many craftings were carried out, so zero for missing ingredients answers
    // NoRoom just as zero for want of space does.
    return trevalon::craft(state->data(), recipe, all) > 0 ? Outcome::Done : Outcome::NoRoom;
}

} // namespace trevalon
