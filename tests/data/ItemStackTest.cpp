// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>

#include "data/GameData.hpp"
#include "data/ItemStack.hpp"

namespace trevalon {

namespace {

using Slots = std::array<ItemStack, SLOT_COUNT>;

struct Placement {
    int slot;
    ItemStack stack;
};

// The braces start each slot as {0, 0}, so slots without a placement compare equal to empty ones.
// Slot numbers are not checked and must be below SLOT_COUNT; if one is given twice, the later
// placement wins.
Slots slotsWith(std::initializer_list<Placement> placements) {
    Slots slots{};
    for (const Placement& p : placements) {
        slots[p.slot] = p.stack;
    }
    return slots;
}

} // namespace

TEST(ItemStack, AddItemsCases) {
    // Stacks of the same item are topped up first, and only the remainder goes to the first empty
    // slot. In the second case slot 0 is empty and comes first, yet slot 2 takes 2 of the 5 to
    // reach 50, and slot 0 gets the other 3. The limit binds topping up only: 70 of an item whose
    // limit is 50 go into an empty slot as one stack.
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
    // Pickaxes stack to one, so there is neither an empty slot nor a stack of rocks to top up. The
    // five rocks vanish without a sign from addItems; a caller that must not lose them has to ask
    // hasRoomFor first.
    slots.fill({ItemId::Pickaxe, 1});
    const Slots before = slots;
    addItems(slots.data(), {ItemId::Rock, 5});
    EXPECT_EQ(slots, before);
}

TEST(ItemStack, TakeOneAndSwap) {
    ItemStack single{ItemId::Stick, 1};
    takeOne(single);
    // Taking the last one clears the item id along with the count, so that the slot counts as
    // empty again.
    EXPECT_EQ(single, (ItemStack{0, 0}));

    ItemStack many{ItemId::Stick, 3};
    takeOne(many);
    EXPECT_EQ(many, (ItemStack{ItemId::Stick, 2}));

    Slots slots = slotsWith({{3, {ItemId::Log, 7}}});
    swapSlots(slots.data(), 3, 12);
    EXPECT_EQ(slots[3], (ItemStack{0, 0}));
    EXPECT_EQ(slots[12], (ItemStack{ItemId::Log, 7}));
}

TEST(ItemStack, AbsorbCases) {
    // The result is true only when the incoming stack is used up, which leaves it {0, 0}.
    // Otherwise it keeps what did not fit: a slot of 48 rocks has room for 2, so 3 of 5 remain. A
    // slot already above its limit, 12 logs where 10 are allowed, is not cut back. In the last
    // case 10 + 2147483647 would overflow an int, so the room, 40, has to be worked out before
    // anything is added.
    const struct {
        const char* name;
        ItemStack slot;
        ItemStack incoming;
        bool complete;
        ItemStack slotAfter;
        ItemStack incomingAfter;
    } cases[] = {
        {"fits whole", {ItemId::Rock, 10}, {ItemId::Rock, 5}, true, {ItemId::Rock, 15}, {0, 0}},
        {"fills exactly", {ItemId::Rock, 45}, {ItemId::Rock, 5}, true, {ItemId::Rock, 50}, {0, 0}},
        {"overflow keeps the rest",
         {ItemId::Rock, 48},
         {ItemId::Rock, 5},
         false,
         {ItemId::Rock, 50},
         {ItemId::Rock, 3}},
        {"full slot takes nothing",
         {ItemId::Log, 10},
         {ItemId::Log, 1},
         false,
         {ItemId::Log, 10},
         {ItemId::Log, 1}},
        {"above the limit takes nothing",
         {ItemId::Log, 12},
         {ItemId::Log, 1},
         false,
         {ItemId::Log, 12},
         {ItemId::Log, 1}},
        {"other item", {ItemId::Log, 1}, {ItemId::Rock, 1}, false, {ItemId::Log, 1}, {ItemId::Rock, 1}},
        {"empty slot never absorbs", {0, 0}, {ItemId::Stick, 2}, false, {0, 0}, {ItemId::Stick, 2}},
        {"empty slot with a stale count", {0, 4}, {0, 2}, false, {0, 4}, {0, 2}},
        {"a huge stack tops up without overflow",
         {ItemId::Rock, 10},
         {ItemId::Rock, 2147483647},
         false,
         {ItemId::Rock, 50},
         {ItemId::Rock, 2147483607}},
    };
    for (const auto& c : cases) {
        // absorb changes both of its arguments, so it works on copies of the constant table row.
        ItemStack slot = c.slot;
        ItemStack incoming = c.incoming;
        EXPECT_EQ(absorb(slot, incoming), c.complete) << c.name;
        EXPECT_EQ(slot, c.slotAfter) << c.name;
        EXPECT_EQ(incoming, c.incomingAfter) << c.name;
    }
}

TEST(ItemStack, TakeOneFromAStaleCountEmptiesTheSlot) {
    // Here the item is set but the count is already zero. Plain subtraction would leave -1 rocks;
    // the slot has to end up empty instead.
    ItemStack stale{ItemId::Rock, 0};
    takeOne(stale);
    EXPECT_EQ(stale, (ItemStack{0, 0}));
}

TEST(ItemStack, SwapExchangesItemAndCountTogether) {
    Slots slots = slotsWith({{0, {ItemId::Rock, 50}}, {38, {ItemId::Pickaxe, 1}}});
    swapSlots(slots.data(), 0, 38);
    EXPECT_EQ(slots, slotsWith({{0, {ItemId::Pickaxe, 1}}, {38, {ItemId::Rock, 50}}}));
    // Swapping a slot with itself must change nothing; a swap that cleared one side before reading
    // the other would lose the stack.
    swapSlots(slots.data(), 5, 5);
    EXPECT_EQ(slots, slotsWith({{0, {ItemId::Pickaxe, 1}}, {38, {ItemId::Rock, 50}}}));
}

TEST(ItemStack, RoomForAStackIsWhatAddItemsWouldKeep) {
    Slots full;
    full.fill({ItemId::Pickaxe, 1});
    Slots rocksAlmostFull = full;
    // Below the limit of 50 these two slots have room for 3 and 1 rocks, so a stack of 4 fits and
    // one of 5 does not, although part of it would.
    rocksAlmostFull[3] = {ItemId::Rock, 47};
    rocksAlmostFull[30] = {ItemId::Rock, 49};
    Slots oneEmpty = full;
    oneEmpty[38] = {};
    const struct {
        const char* name;
        Slots slots;
        ItemStack stack;
        bool fits;
    } cases[] = {
        {"empty slots", Slots{}, {ItemId::Rock, 5}, true},
        {"one empty slot takes any remainder", oneEmpty, {ItemId::Rock, 70}, true},
        {"all full", full, {ItemId::Log, 1}, false},
        {"room below the limit of two stacks", rocksAlmostFull, {ItemId::Rock, 4}, true},
        {"one more than that room", rocksAlmostFull, {ItemId::Rock, 5}, false},
        {"room for another item does not count", rocksAlmostFull, {ItemId::Stick, 1}, false},
        {"a full stack of the item has no room", full, {ItemId::Pickaxe, 1}, false},
        {"item 0 always fits", full, {0, 2}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hasRoomFor(c.slots.data(), c.stack), c.fits) << c.name;
        // The answer agrees with what adding really keeps.
        Slots added = c.slots;
        addItems(added.data(), c.stack);
        // The sums are wider than the int counts, so that adding up the slots cannot overflow.
        long long before = 0;
        long long after = 0;
        for (int i = 0; i < SLOT_COUNT; ++i) {
            // Only slots holding the same item are counted, so the pickaxes that fill the other
            // slots do not blur the difference.
            before += c.slots[i].item == c.stack.item ? c.slots[i].count : 0;
            after += added[i].item == c.stack.item ? added[i].count : 0;
        }
        // Item 0 is left out because it always fits while addItems stores none of it: the gain
        // would be 0, not the 2 in the stack.
        if (c.stack.item != 0) {
            // A partial gain must count as not fitting: 5 rocks offered to a room of 4 raise the
            // sum by 4, which differs from 5, and hasRoomFor has to say false.
            EXPECT_EQ(after - before == c.stack.count, c.fits) << c.name;
        }
    }
}

} // namespace trevalon
