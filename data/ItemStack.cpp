#include "data/ItemStack.hpp"

#include <utility>

#include "data/GameData.hpp"

bool absorb(ItemStack& slot, ItemStack& incoming) {
    if (slot.item == 0 || slot.item != incoming.item) {
        return false;
    }
    const int max = itemTable[slot.item].maxStack;
    if (slot.count >= max) {
        return false;
    }
    if (slot.count + incoming.count > max) {
        incoming.count = incoming.count + slot.count - max;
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

void takeOne(ItemStack& slot) {
    slot.count -= 1;
    if (slot.count <= 0) {
        slot = ItemStack{};
    }
}

void swapSlots(ItemStack* slots, int a, int b) { std::swap(slots[a], slots[b]); }
