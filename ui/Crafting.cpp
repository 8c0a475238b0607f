#include "ui/Crafting.hpp"

#include <algorithm>
#include <array>

#include "data/GameData.hpp"

namespace {

using SlotArray = std::array<ItemStack, SLOT_COUNT>;

bool knownRecipe(int recipe) {
    return recipe >= 0 && recipe < RECIPE_COUNT;
}

// Total count of one item over all slots.
long long itemTotal(const SlotArray& slots, int item) {
    long long total = 0;
    for (const ItemStack& slot : slots) {
        if (slot.item == item) {
            total += slot.count;
        }
    }
    return total;
}

// Adds the stack and tells whether all of it found room.
bool addCompletely(SlotArray& slots, const ItemStack& stack) {
    const long long before = itemTotal(slots, stack.item);
    addItems(slots.data(), stack);
    return itemTotal(slots, stack.item) - before == stack.count;
}

// Carries out `times` craftings the way a click does (all ingredients first, then all products) on
// the array. Returns false when some product found no room.
bool craftTimes(SlotArray& slots, int recipe, int times) {
    for (int i = 0; i < times; ++i) {
        removeIngredients(slots.data(), recipe);
    }
    bool fits = true;
    for (int i = 0; i < times; ++i) {
        for (const ItemStack& product : recipeTable[recipe].products) {
            if (product.item != 0) {
                fits = addCompletely(slots, product) && fits;
            }
        }
    }
    return fits;
}

} // namespace

int craftableCount(const ItemStack* slots, int recipe) {
    if (!knownRecipe(recipe)) {
        return 0;
    }
    const auto& ingredients = recipeTable[recipe].ingredients;
    std::array<long long, RECIPE_ENTRIES> totals{};
    for (int s = 0; s < SLOT_COUNT; ++s) {
        // A slot counts toward the first entry that asks for its item only.
        for (int e = 0; e < RECIPE_ENTRIES; ++e) {
            if (ingredients[e].item != 0 && ingredients[e].item == slots[s].item) {
                totals[e] += slots[s].count;
                break;
            }
        }
    }
    long long n = -1;
    bool anyEntry = false;
    for (int e = 0; e < RECIPE_ENTRIES; ++e) {
        if (ingredients[e].item == 0 || ingredients[e].count <= 0) {
            continue;
        }
        const long long times = std::max(0LL, totals[e]) / ingredients[e].count;
        n = anyEntry ? std::min(n, times) : times;
        anyEntry = true;
    }
    return anyEntry ? static_cast<int>(n) : 0;
}

std::vector<int> craftableRecipes(const ItemStack* slots) {
    std::vector<int> recipes;
    for (int recipe = 0; recipe < RECIPE_COUNT; ++recipe) {
        if (craftableCount(slots, recipe) >= 1) {
            recipes.push_back(recipe);
        }
    }
    return recipes;
}

void removeIngredients(ItemStack* slots, int recipe) {
    if (!knownRecipe(recipe)) {
        return;
    }
    for (const ItemStack& entry : recipeTable[recipe].ingredients) {
        if (entry.item == 0) {
            continue;
        }
        int need = entry.count;
        for (int s = SLOT_COUNT - 1; s >= 0 && need > 0; --s) {
            if (slots[s].item != entry.item) {
                continue;
            }
            slots[s].count -= need;
            if (slots[s].count > 0) {
                need = 0;
            } else {
                need = -slots[s].count;
                slots[s] = ItemStack{};
            }
        }
    }
}

int craft(ItemStack* slots, int recipe, bool all) {
    const int n = craftableCount(slots, recipe);
    const int wanted = all ? n : std::min(n, 1);
    // Try on a copy, from the most craftings down, and keep the first number whose products all fit.
    for (int times = wanted; times >= 1; --times) {
        SlotArray work;
        std::copy(slots, slots + SLOT_COUNT, work.begin());
        if (craftTimes(work, recipe, times)) {
            std::copy(work.begin(), work.end(), slots);
            return times;
        }
    }
    return 0;
}
