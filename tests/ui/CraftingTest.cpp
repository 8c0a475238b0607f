// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <array>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "data/GameData.hpp"
#include "rules/Crafting.hpp"

namespace trevalon {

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

namespace {

// Crafting as many as possible item by item, as the game first did: every number of craftings from
// the most down, each carried out in full on a copy, until one whose products all fit. Slow, and
// plainly right.
bool slowCraftTimes(Slots& slots, int recipe, int times) {
    for (int i = 0; i < times; ++i) {
        removeIngredients(slots.data(), recipe);
    }
    bool fits = true;
    for (int i = 0; i < times; ++i) {
        for (const ItemStack& product : recipeTable[recipe].products) {
            if (product.item == 0) {
                continue;
            }
            long long before = 0;
            long long after = 0;
            for (const ItemStack& slot : slots) {
                before += slot.item == product.item ? slot.count : 0;
            }
            addItems(slots.data(), product);
            for (const ItemStack& slot : slots) {
                after += slot.item == product.item ? slot.count : 0;
            }
            fits = fits && after - before == product.count;
        }
    }
    return fits;
}

int slowCraft(Slots& slots, int recipe, bool all) {
    const int n = craftableCount(slots.data(), recipe);
    for (int times = all ? n : std::min(n, 1); times >= 1; --times) {
        Slots work = slots;
        if (slowCraftTimes(work, recipe, times)) {
            slots = work;
            return times;
        }
    }
    return 0;
}

// Slots as a player gathers them: a share left empty, the others one of a few items with a count up to
// its limit, now and then one above it.
Slots randomSlots(std::mt19937& random) {
    const double emptyShare = std::array<double, 4>{0.0, 0.05, 0.25, 0.6}[random() % 4];
    std::vector<int> kinds;
    for (int item = 1; item < ItemId::Count; ++item) {
        if (random() % 2 == 0) {
            kinds.push_back(item);
        }
    }
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    Slots slots{};
    for (ItemStack& slot : slots) {
        if (kinds.empty() || unit(random) < emptyShare) {
            continue;
        }
        slot.item = kinds[random() % kinds.size()];
        const int limit = itemTable[slot.item].maxStack;
        const int most = random() % 10 == 0 ? 3 * limit : limit;
        slot.count = 1 + static_cast<int>(random() % static_cast<unsigned>(most));
    }
    return slots;
}

} // namespace

// The way the recipes are written lets crafting work by stacks: no recipe makes what it takes, no two
// product entries share an item, and no product entry holds more than its item's stack limit.
TEST(Crafting, RecipesSuitCraftingByStacks) {
    for (int recipe = 0; recipe < RECIPE_COUNT; ++recipe) {
        for (const ItemStack& product : recipeTable[recipe].products) {
            if (product.item == 0) {
                continue;
            }
            EXPECT_LE(product.count, itemTable[product.item].maxStack) << "recipe " << recipe;
            for (const ItemStack& ingredient : recipeTable[recipe].ingredients) {
                EXPECT_NE(ingredient.item, product.item) << "recipe " << recipe;
            }
            int entries = 0;
            for (const ItemStack& other : recipeTable[recipe].products) {
                entries += other.item == product.item ? 1 : 0;
            }
            EXPECT_EQ(entries, 1) << "recipe " << recipe;
        }
    }
}

// Crafting by stacks leaves every slot as crafting item by item does, for many slot layouts, each
// recipe and both buttons.
TEST(Crafting, CraftingByStacksMatchesCraftingItemByItem) {
    std::mt19937 random(25);
    int crafted = 0;
    int refused = 0;
    for (int layout = 0; layout < 600; ++layout) {
        const Slots start = randomSlots(random);
        for (int recipe = 0; recipe < RECIPE_COUNT; ++recipe) {
            for (const bool all : {false, true}) {
                Slots fast = start;
                Slots slow = start;
                const int expected = slowCraft(slow, recipe, all);
                ASSERT_EQ(craft(fast.data(), recipe, all), expected)
                    << "layout " << layout << ", recipe " << recipe << (all ? ", all" : ", once");
                ASSERT_EQ(fast, slow)
                    << "layout " << layout << ", recipe " << recipe << (all ? ", all" : ", once");
                crafted += expected > 1 ? 1 : 0;
                refused += expected == 0 && craftableCount(start.data(), recipe) > 0 ? 1 : 0;
            }
        }
    }
    // The layouts reach both the many craftings and the refusal for want of room.
    EXPECT_GT(crafted, 100);
    EXPECT_GT(refused, 20);
}

// A stack far above any limit, as no file can bring any more, is still crafted at once; here the
// products fill every other slot and the rest stays.
TEST(Crafting, AHugeStackIsCraftedUntilTheRoomEnds) {
    Slots slots = slotsWith({{0, {ItemId::Pickaxe, 2000000000}}});
    // 38 empty slots: 510 craftings fill 17 with sticks (30 each) and 21 with rock (20 of 50, one of
    // 20); one more would need a 39th.
    EXPECT_EQ(craft(slots.data(), 3, true), 510);
    EXPECT_EQ(slots[0], (ItemStack{ItemId::Pickaxe, 2000000000 - 510}));
    int sticks = 0;
    int rock = 0;
    for (const ItemStack& slot : slots) {
        sticks += slot.item == ItemId::Stick ? slot.count : 0;
        rock += slot.item == ItemId::Rock ? slot.count : 0;
    }
    EXPECT_EQ(sticks, 510);
    EXPECT_EQ(rock, 1020);
    EXPECT_EQ(slots[1], (ItemStack{ItemId::Stick, 30})) << "the first crafting's stick comes first";
    EXPECT_EQ(slots[2], (ItemStack{ItemId::Rock, 50}));

    // Every slot at the int limit: counted without overflow, and nothing fits.
    Slots many{};
    many.fill({ItemId::Pickaxe, std::numeric_limits<int>::max()});
    EXPECT_EQ(craftableCount(many.data(), 3), std::numeric_limits<int>::max());
    EXPECT_EQ(craft(many.data(), 3, true), 0);
    EXPECT_EQ(many[0], (ItemStack{ItemId::Pickaxe, std::numeric_limits<int>::max()}));
}

} // namespace trevalon
