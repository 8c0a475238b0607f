// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/PlayerCommands.hpp"

#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "map/Block.hpp"
#include "map/Square.hpp"
#include "map/SquareGrid.hpp"
#include "world/World.hpp"

namespace trevalon {

PlayerCommands::PlayerCommands(World& world)
    : world(&world), inventory(world.getPlayer()->changeInventory()) {}

Outcome PlayerCommands::strike(float px, float py) {
    Entity* target = world->entityAt(px, py);
    if (target == nullptr) {
        return Outcome::Missed;
    }
    const bool fells = target->getHealth() - STRIKE_DAMAGE <= 0;
    if (fells && !inventory.hasRoomFor(target->getDrop())) {
        return Outcome::NoRoom; // it stays as it was
    }
    world->strike(*target, STRIKE_DAMAGE);
    if (target->isDead()) {
        inventory.add(target->getDrop());
    }
    return Outcome::Done;
}

Outcome PlayerCommands::breakTop(Square* square) {
    return put(square, BlockType::Empty, -1);
}

Outcome PlayerCommands::place(Square* square, int slot) {
    const int type = typeOfSlot(slot);
    if (type == BlockType::None) {
        return Outcome::Refused;
    }
    return put(square, type, slot);
}

bool PlayerCommands::breakActs(const Square* square) const {
    if (square == nullptr) {
        return false;
    }
    const Block& top = *square->top();
    // The floor is never broken: an open top leaves nothing to take.
    return top.getType() != BlockType::Empty && SquareGrid::reachabilityAsSeen(top) == Outcome::Done;
}

bool PlayerCommands::placeActs(const Square* square, int slot) const {
    const int type = typeOfSlot(slot);
    if (square == nullptr || type == BlockType::None) {
        return false;
    }
    const Block& top = *square->top();
    const bool unchanged = top.getType() == type && top.getRotation() == 0;
    return !unchanged && SquareGrid::reachabilityAsSeen(top) == Outcome::Done;
}

bool PlayerCommands::strikeActs(float px, float py) const {
    return world->entityAt(px, py) != nullptr;
}

int PlayerCommands::typeOfSlot(int slot) const {
    const int item = slot >= 0 && slot < SLOT_COUNT ? inventory.at(slot).item : 0;
    return item > 0 && item < ItemId::Count ? itemTable[item].blockType : BlockType::None;
}

Outcome PlayerCommands::turn(Square* square, bool forward) {
    return world->rotateBlock(square, forward);
}

Outcome PlayerCommands::put(Square* square, int type, int usedSlot) {
    if (square == nullptr) {
        return Outcome::Missed;
    }
    if (!dropFits(*square, type, usedSlot)) {
        return Outcome::NoRoom; // the block stays where it is
    }
    const int before = square->top()->getType();
    const Placement placed = world->setTopBlock(square, type, {});
    if (placed.outcome != Outcome::Done) {
        return placed.outcome;
    }
    // An item is used up only when a block of a new type went onto the square. It is taken before the
    // drop comes in, since the room for the drop was judged with the slot one item lighter.
    if (before != type) {
        inventory.useOne(usedSlot);
    }
    inventory.add(placed.drop);
    return Outcome::Done;
}

bool PlayerCommands::dropFits(Square& square, int type, int usedSlot) const {
    Block& top = *square.top();
    const bool unchanged = top.getType() == type && top.getRotation() == 0;
    if (unchanged || SquareGrid::reachability(top) != Outcome::Done) {
        return true; // the grid answers without handing anything back
    }
    const BlockInfo info = top.getInfo();
    return inventory.hasRoomFor(ItemStack{info.dropItem, info.dropCount},
                                top.getType() != type ? usedSlot : -1);
}

} // namespace trevalon
