#include <gtest/gtest.h>

#include <array>

#include "data/GameData.hpp"
#include "data/ItemStack.hpp"

namespace {

using Slots = std::array<ItemStack, SLOT_COUNT>;

struct Placement {
    int slot;
    ItemStack stack;
};

Slots slotsWith(std::initializer_list<Placement> placements) {
    Slots slots{};
    for (const Placement& p : placements) {
        slots[p.slot] = p.stack;
    }
    return slots;
}

} // namespace

TEST(ItemStack, AddItemsCases) {
    const struct {
        const char* name;
        Slots before;
        ItemStack added;
        Slots after;
    } cases[] = {
        {"tops up to the limit, rest to first empty",
         slotsWith({{0, {5, 48}}}),
         {5, 5},
         slotsWith({{0, {5, 50}}, {1, {5, 3}}})},
        {"full stacks are passed over",
         slotsWith({{2, {5, 48}}, {12, {5, 50}}}),
         {5, 5},
         slotsWith({{0, {5, 3}}, {2, {5, 50}}, {12, {5, 50}}})},
        {"existing stack before empty slot", slotsWith({{20, {6, 4}}}), {6, 3}, slotsWith({{20, {6, 7}}})},
        {"second pickaxe takes a new slot",
         slotsWith({{0, {4, 1}}}),
         {4, 1},
         slotsWith({{0, {4, 1}}, {1, {4, 1}}})},
        {"item 0 never fills a slot", Slots{}, {0, 2}, Slots{}},
        {"oversized remainder stays whole", Slots{}, {5, 70}, slotsWith({{0, {5, 70}}})},
    };
    for (const auto& c : cases) {
        Slots slots = c.before;
        addItems(slots.data(), c.added);
        EXPECT_EQ(slots, c.after) << c.name;
    }
}

TEST(ItemStack, FullSlotsLoseTheStack) {
    Slots slots;
    slots.fill({ItemId::Pickaxe, 1});
    const Slots before = slots;
    addItems(slots.data(), {ItemId::Rock, 5});
    EXPECT_EQ(slots, before);
}

TEST(ItemStack, TakeOneAndSwap) {
    ItemStack single{ItemId::Stick, 1};
    takeOne(single);
    EXPECT_EQ(single, (ItemStack{0, 0}));

    ItemStack many{ItemId::Stick, 3};
    takeOne(many);
    EXPECT_EQ(many, (ItemStack{ItemId::Stick, 2}));

    Slots slots = slotsWith({{3, {ItemId::Log, 7}}});
    swapSlots(slots.data(), 3, 12);
    EXPECT_EQ(slots[3], (ItemStack{0, 0}));
    EXPECT_EQ(slots[12], (ItemStack{ItemId::Log, 7}));
}
