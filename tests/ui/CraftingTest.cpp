/*
 * Tests the crafting rules on a bare array of slots, with no window or drawing. Each test builds
 * the slots from a sparse map, calls the functions under test, and compares the whole array with
 * an expected one, so a stray change in any slot fails it. Together they fix the order of a
 * crafting: ingredients leave from the highest slot down, products then join existing stacks or
 * take the lowest empty slot, and a crafting whose products find no room leaves the slots as they
 * were.
 */
#include <array>
#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.hpp"
#include "ui/Crafting.hpp"

namespace {

using Slots = std::array<ItemStack, SLOT_COUNT>;

// Slots not named in the map are empty stacks, and a slot that crafting empties must compare equal
// to them.
Slots slotsWith(const std::map<int, ItemStack>& filled) {
    Slots slots{};
    for (const auto& [index, stack] : filled) {
        slots[index] = stack;
    }
    return slots;
}

// Every slot full of something that takes no more, apart from the given ones.
Slots fullSlotsWith(const std::map<int, ItemStack>& filled) {
    Slots slots{};
    slots.fill({ItemId::Logs, 20});
    for (const auto& [index, stack] : filled) {
        slots[index] = stack;
    }
    return slots;
}

// One stock of items with the expected answers: counts is indexed by recipe, craftable lists the
// recipes whose count is above zero in ascending order, and name tells the cases apart in a
// failure message.
struct CountCase {
    const char* name;
    std::map<int, ItemStack> filled;
    std::array<int, RECIPE_COUNT> counts;
    std::vector<int> craftable;
};

} // namespace

TEST(Crafting, CountsHowOftenEachRecipeCanBeMade) {
    // Each recipe is counted as if it had the whole stock to itself. With everything in store, 50
    // rock make 6 of recipe 0; 10 logs limit recipe 1 to 5, though 30 sticks would do for 10; 30
    // sticks limit recipe 2 to 15, though the rock would do for 16.
    const std::vector<CountCase> cases = {
        {"nothing", {}, {0, 0, 0, 0}, {}},
        {"17 rock spread",
         {{0, {ItemId::Rock, 5}}, {12, {ItemId::Rock, 7}}, {30, {ItemId::Rock, 5}}},
         {2, 0, 0, 0},
         {0}},
        {"2 log and 3 stick", {{4, {ItemId::Log, 2}}, {20, {ItemId::Stick, 3}}}, {0, 1, 0, 0}, {1}},
        {"4 stick and 3 rock", {{1, {ItemId::Stick, 4}}, {9, {ItemId::Rock, 3}}}, {0, 0, 1, 0}, {2}},
        {"two pickaxes", {{0, {ItemId::Pickaxe, 1}}, {38, {ItemId::Pickaxe, 1}}}, {0, 0, 0, 2}, {3}},
        {"everything",
         {{0, {ItemId::Rock, 50}},
          {1, {ItemId::Stick, 30}},
          {2, {ItemId::Log, 10}},
          {3, {ItemId::Pickaxe, 1}}},
         {6, 5, 15, 1},
         {0, 1, 2, 3}},
        {"7 rock is not enough", {{38, {ItemId::Rock, 7}}}, {0, 0, 0, 0}, {}},
    };
    for (const CountCase& c : cases) {
        const Slots slots = slotsWith(c.filled);
        for (int recipe = 0; recipe < RECIPE_COUNT; ++recipe) {
            EXPECT_EQ(craftableCount(slots.data(), recipe), c.counts[recipe])
                << c.name << ", recipe " << recipe;
        }
        EXPECT_EQ(craftableRecipes(slots.data()), c.craftable) << c.name;
    }
}

TEST(Crafting, UnknownRecipesAreRefused) {
    Slots slots = slotsWith({{0, {ItemId::Rock, 50}}});
    const Slots before = slots;
    // One below the valid range, the first index past it, and one far beyond.
    for (int recipe : {-1, RECIPE_COUNT, 1000}) {
        EXPECT_EQ(craftableCount(slots.data(), recipe), 0);
        removeIngredients(slots.data(), recipe);
        EXPECT_EQ(craft(slots.data(), recipe, true), 0);
        EXPECT_EQ(slots, before);
    }
}

TEST(Crafting, LeftClickTakesEightRockFromTheHighestSlotsForOneCobblestone) {
    // Slot 30 gives all 5 and slot 12 gives 3 of its 7; slot 0 is not reached, which leaves slot 1
    // as the first empty one.
    Slots slots = slotsWith({{0, {ItemId::Rock, 5}}, {12, {ItemId::Rock, 7}}, {30, {ItemId::Rock, 5}}});
    EXPECT_EQ(craft(slots.data(), 0, false), 1);
    const Slots expected =
        slotsWith({{0, {ItemId::Rock, 5}}, {1, {ItemId::Cobblestone, 1}}, {12, {ItemId::Rock, 4}}});
    EXPECT_EQ(slots, expected);
}

TEST(Crafting, RightClickCraftsAsOftenAsTheIngredientsAllow) {
    // 17 rock allow two craftings. They take 16, leave 1 in slot 0, and both cobblestones share
    // one stack.
    Slots slots = slotsWith({{0, {ItemId::Rock, 5}}, {12, {ItemId::Rock, 7}}, {30, {ItemId::Rock, 5}}});
    EXPECT_EQ(craft(slots.data(), 0, true), 2);
    const Slots expected = slotsWith({{0, {ItemId::Rock, 1}}, {1, {ItemId::Cobblestone, 2}}});
    EXPECT_EQ(slots, expected);
}

TEST(Crafting, LogsFromLogAndStickOnce) {
    Slots slots = slotsWith({{4, {ItemId::Log, 2}}, {20, {ItemId::Stick, 3}}});
    EXPECT_EQ(craft(slots.data(), 1, true), 1);
    EXPECT_EQ(slots, slotsWith({{0, {ItemId::Logs, 1}}}));
    // The sticks and logs are used up, so a further call reports 0 and must not disturb the
    // product.
    EXPECT_EQ(craft(slots.data(), 1, false), 0);
    EXPECT_EQ(slots, slotsWith({{0, {ItemId::Logs, 1}}}));
}

TEST(Crafting, RockLimitsThePickaxe) {
    // The 3 rock fall short of the 8 for recipe 0 but are just enough for one pickaxe, although
    // the 4 sticks would do for two.
    Slots slots = slotsWith({{1, {ItemId::Stick, 4}}, {9, {ItemId::Rock, 3}}});
    EXPECT_EQ(craftableCount(slots.data(), 0), 0);
    EXPECT_EQ(craft(slots.data(), 0, false), 0);
    EXPECT_EQ(craft(slots.data(), 2, true), 1);
    EXPECT_EQ(slots, slotsWith({{0, {ItemId::Pickaxe, 1}}, {1, {ItemId::Stick, 2}}}));
}

TEST(Crafting, NothingIsCraftedWhenTheProductsFindNoRoom) {
    // Taking 2 of 5 sticks and 3 of 4 rocks empties no slot, so the pickaxe would have no room.
    Slots slots = fullSlotsWith({{5, {ItemId::Stick, 5}}, {30, {ItemId::Rock, 4}}});
    const Slots before = slots;
    // The count looks at ingredients alone and says 1, while craft also needs room and makes none.
    // The ingredients must be back in place afterwards.
    EXPECT_EQ(craftableCount(slots.data(), 2), 1);
    EXPECT_EQ(craft(slots.data(), 2, false), 0);
    EXPECT_EQ(slots, before);
    EXPECT_EQ(craft(slots.data(), 2, true), 0);
    EXPECT_EQ(slots, before);
}

TEST(Crafting, RightClickStopsWhereTheRoomEnds) {
    // Five craftings' worth of rock, but the cobblestone stack has room for two only.
    Slots slots = fullSlotsWith({{0, {ItemId::Rock, 42}}, {1, {ItemId::Cobblestone, 18}}});
    // 42 rock divided by 8 gives 5. The stack grows from 18 to its limit of 20, so two craftings
    // take 16 rock and leave 26; the third must not cost any.
    EXPECT_EQ(craftableCount(slots.data(), 0), 5);
    EXPECT_EQ(craft(slots.data(), 0, true), 2);
    EXPECT_EQ(slots, fullSlotsWith({{0, {ItemId::Rock, 26}}, {1, {ItemId::Cobblestone, 20}}}));
}

TEST(Crafting, ASlotEmptiedByTheIngredientsMakesRoom) {
    // All slots are taken at the start. It works because the 8 rock leave slot 7 before a place
    // for the cobblestone is sought.
    Slots slots = fullSlotsWith({{7, {ItemId::Rock, 8}}});
    EXPECT_EQ(craft(slots.data(), 0, false), 1);
    EXPECT_EQ(slots, fullSlotsWith({{7, {ItemId::Cobblestone, 1}}}));
}

TEST(Crafting, APickaxeTakenApartMergesIntoExistingStacks) {
    // Slots 1 and 2 are empty and come first, yet the stick and the 2 rock go to the stacks of
    // their own kind in slots 3 and 25.
    Slots slots = slotsWith({{0, {ItemId::Pickaxe, 1}}, {3, {ItemId::Stick, 10}}, {25, {ItemId::Rock, 10}}});
    EXPECT_EQ(craft(slots.data(), 3, false), 1);
    EXPECT_EQ(slots, slotsWith({{3, {ItemId::Stick, 11}}, {25, {ItemId::Rock, 12}}}));
}

TEST(Crafting, TheWindowCellIsEmptiedBeforeTheToolbarCell) {
    // Of the 8 rock needed, slot 20 gives its 5 and slot 2 the other 3.
    Slots slots = slotsWith({{2, {ItemId::Rock, 6}}, {20, {ItemId::Rock, 5}}});
    EXPECT_EQ(craft(slots.data(), 0, false), 1);
    EXPECT_EQ(slots, slotsWith({{0, {ItemId::Cobblestone, 1}}, {2, {ItemId::Rock, 3}}}));
}

TEST(Crafting, RemoveIngredientsWalksDownFromTheLastSlot) {
    // Recipe 2 needs 2 sticks and 3 rock, and each is split over two slots: rock takes 2 from slot
    // 38 and 1 from slot 11, sticks take 1 from slot 10 and 1 from slot 0.
    Slots slots = slotsWith({{0, {ItemId::Stick, 9}},
                             {10, {ItemId::Stick, 1}},
                             {11, {ItemId::Rock, 2}},
                             {38, {ItemId::Rock, 2}}});
    removeIngredients(slots.data(), 2);
    EXPECT_EQ(slots, slotsWith({{0, {ItemId::Stick, 8}}, {11, {ItemId::Rock, 1}}}));
}
