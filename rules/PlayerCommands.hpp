// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/Outcome.hpp"
#include "rules/PlayerInventory.hpp"

namespace trevalon {

class Square;
class World;

// The player's rules on the map: strikes, breaks, placements and turns, each carried out on the World
// and settled with the player's slots at once, and answered with one Outcome. Nothing is ever handed
// to the player that finds no room: such an action is refused (NoRoom) and changes nothing.
class PlayerCommands {
public:
    // Rules over world and its player's slots and selected cell; world must outlive them.
    explicit PlayerCommands(World& world);

    // Strikes the first entity other than the player, in address order, under the world pixel:
    // STRIKE_DAMAGE by the player; a killed entity's drop goes into the slots at once, the entity leaves
    // at the next tick. Missed when no entity is there.
    Outcome strike(float px, float py);
    // Breaks the top block of square; its drop goes into the slots.
    Outcome breakTop(Square* square);
    // Places the block that the item of slot places on top of square, using one item when a block of a
    // new type goes there; the replaced block's drop goes into the slots. Refused when the item places
    // nothing.
    Outcome place(Square* square, int slot);
    // Turns the visible block of square a quarter turn forwards or backwards.
    Outcome turn(Square* square, bool forward);
    // Whether these would act, asked without changing anything: the pointer's mark shows where a
    // click does nothing. Breaking acts on a top block that is there and within reach (not hidden, not
    // behind one open corner); placing the item of slot acts where it puts a different block within
    // reach; a strike acts where an entity other than the player lies under the world pixel. One
    // refused for want of room counts as acting: it says so.
    bool breakActs(const Square* square) const;
    bool placeActs(const Square* square, int slot) const;
    bool strikeActs(float px, float py) const;
    // The rules of the slots and the selected cell (PlayerInventory).
    Outcome select(int cell) { return inventory.select(cell); }
    Outcome swap(int cell) { return inventory.swap(cell); }
    Outcome craft(int recipe, bool all) { return inventory.craft(recipe, all); }
    // The toolbar cell selected, and the block type its item places (BlockType::None for none).
    int selected() const { return inventory.selected(); }
    int selectedBlockType() const { return inventory.selectedBlockType(); }

    static constexpr int STRIKE_DAMAGE = 20;

private:
    // The block type the item of slot places, BlockType::None for none or for a slot that does not exist.
    int typeOfSlot(int slot) const;
    // A player placement of type on square, with usedSlot the slot the item comes from (or -1).
    Outcome put(Square* square, int type, int usedSlot);
    // Whether the placement may go ahead as far as the slots go: the grid refuses it or changes nothing
    // anyway, or the replaced block's drop fits with usedSlot one item lighter when it is used.
    bool dropFits(Square& square, int type, int usedSlot) const;

    World* world = nullptr;
    PlayerInventory inventory;
};

} // namespace trevalon
