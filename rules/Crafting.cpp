// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rules/Crafting.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <vector>

#include "data/GameData.hpp"

namespace trevalon {

namespace {

using SlotArray = std::array<ItemStack, SLOT_COUNT>;

bool knownRecipe(int recipe) {
    return recipe >= 0 && recipe < RECIPE_COUNT;
}

// Takes `times` craftings worth of ingredients out of the slots at once: the same as removeIngredients
// called `times` times in a row, since each call takes from the highest-numbered slots down and stops
// where the previous one left off.
void removeTimes(SlotArray& slots, int recipe, long long times) {
    for (const ItemStack& entry : recipeTable[recipe].ingredients) {
        if (entry.item == 0) {
            continue;
        }
        long long need = times * entry.count;
        for (int s = SLOT_COUNT - 1; s >= 0 && need > 0; --s) {
            ItemStack& slot = slots[static_cast<std::size_t>(s)];
            if (slot.item != entry.item) {
                continue;
            }
            const long long left = slot.count - need;
            if (left > 0) {
                slot.count = static_cast<int>(left);
                need = 0;
            } else {
                need = -left;
                slot = ItemStack{};
            }
        }
    }
}

int emptySlots(const SlotArray& slots) {
    return static_cast<int>(
        std::count_if(slots.begin(), slots.end(), [](const ItemStack& slot) { return slot.item == 0; }));
}

// Room below the stack limit in the slots that already hold the item.
long long roomFor(const SlotArray& slots, int item) {
    long long room = 0;
    for (const ItemStack& slot : slots) {
        if (slot.item == item) {
            room += std::max(0LL, static_cast<long long>(itemTable[item].maxStack) - slot.count);
        }
    }
    return room;
}

// One product entry of a recipe as `times` craftings add it: its item, count and limit, and the room
// its stacks had before.
struct ProductFlow {
    ItemStack product;
    int limit = 0;
    long long room = 0;

    long long total(long long times) const { return times * product.count; }
    // Slots of their own the product takes: addItems tops up the item's stacks first and puts the
    // rest of one crafting into the first empty slot, which the next ones top up in turn. A count up
    // to the limit spills into at most one new slot per crafting.
    long long newSlots(long long times) const {
        const long long beyond = total(times) - room;
        return beyond <= 0 ? 0 : (beyond + limit - 1) / limit;
    }
    // The crafting (1 for the first) whose product takes the k-th new slot (0 for the first).
    long long spillAt(long long k) const { return (room + k * limit) / product.count + 1; }
};

std::vector<ProductFlow> productFlows(const SlotArray& slots, int recipe) {
    std::vector<ProductFlow> flows;
    for (const ItemStack& product : recipeTable[recipe].products) {
        if (product.item != 0 && product.count > 0) {
            const int limit = itemTable[product.item].maxStack;
            flows.push_back(ProductFlow{product, limit, roomFor(slots, product.item)});
        }
    }
    return flows;
}

long long newSlotsFor(const std::vector<ProductFlow>& flows, long long times) {
    long long slots = 0;
    for (const ProductFlow& flow : flows) {
        slots += flow.newSlots(times);
    }
    return slots;
}

// The crafting counts at which taking the ingredients empties one more slot: below the first, and
// between two of them, the slots left empty stay the same.
std::vector<long long> emptyingCounts(const SlotArray& slots, int recipe) {
    std::vector<long long> counts;
    for (const ItemStack& entry : recipeTable[recipe].ingredients) {
        if (entry.item == 0 || entry.count <= 0) {
            continue;
        }
        // A slot is emptied once the scan reaches it still needing some, and at the latest once its
        // count is needed whole; both counts are kept, as a stale count (0 or below) empties at the first.
        long long taken = 0;
        for (int s = SLOT_COUNT - 1; s >= 0; --s) {
            const ItemStack& slot = slots[static_cast<std::size_t>(s)];
            if (slot.item == entry.item) {
                counts.push_back(taken < 0 ? 1 : taken / entry.count + 1);
                taken += slot.count;
                counts.push_back(taken < 1 ? 1 : (taken + entry.count - 1) / entry.count);
            }
        }
    }
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    return counts;
}

// Whether the products of `times` craftings all find room once their ingredients are taken.
bool productsFit(const SlotArray& slots, int recipe, long long times) {
    SlotArray work = slots;
    removeTimes(work, recipe, times);
    return newSlotsFor(productFlows(work, recipe), times) <= emptySlots(work);
}

// The most craftings, up to wanted, whose products all find room. Between two counts at which one more
// slot empties, the empty slots stay as they are while the products need ever more of them (no recipe
// makes what it takes, so the room in the products' own stacks stays as it is too), and the largest
// count that fits in such a stretch is found by halving it.
long long mostThatFit(const SlotArray& slots, int recipe, long long wanted) {
    std::vector<long long> starts = emptyingCounts(slots, recipe);
    starts.push_back(1);
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        const long long low = *it;
        const long long high = std::min(wanted, it == starts.rbegin() ? wanted : *std::prev(it) - 1);
        if (low > high || !productsFit(slots, recipe, low)) {
            continue;
        }
        long long fits = low;
        long long fails = high + 1;
        while (fails - fits > 1) {
            const long long middle = fits + (fails - fits) / 2;
            (productsFit(slots, recipe, middle) ? fits : fails) = middle;
        }
        return fits;
    }
    return 0;
}

// Adds the products of `times` craftings exactly where that many addItems calls, one crafting after
// the other and in entry order within one, would put them; the caller knows they all fit. Each
// product fills the room of its stacks lowest slot first, then new slots, which the products take
// from the lowest empty one in the order their craftings reach them.
void addProducts(SlotArray& slots, int recipe, long long times) {
    const std::vector<ProductFlow> flows = productFlows(slots, recipe);
    struct Spill {
        long long crafting;
        std::size_t flow;
    };
    std::vector<Spill> spills;
    for (std::size_t f = 0; f < flows.size(); ++f) {
        for (long long k = 0; k < flows[f].newSlots(times); ++k) {
            spills.push_back(Spill{flows[f].spillAt(k), f});
        }
    }
    std::stable_sort(spills.begin(), spills.end(), [](const Spill& a, const Spill& b) {
        return a.crafting < b.crafting || (a.crafting == b.crafting && a.flow < b.flow);
    });
    std::vector<std::vector<std::size_t>> newSlots(flows.size());
    std::size_t next = 0;
    for (const Spill& spill : spills) {
        while (slots[next].item != 0) {
            ++next;
        }
        slots[next].item = flows[spill.flow].product.item; // its count is set below
        newSlots[spill.flow].push_back(next);
    }
    for (std::size_t f = 0; f < flows.size(); ++f) {
        const ProductFlow& flow = flows[f];
        long long left = flow.total(times);
        for (std::size_t s = 0; s < slots.size() && left > 0; ++s) {
            ItemStack& slot = slots[s];
            const bool added = std::find(newSlots[f].begin(), newSlots[f].end(), s) != newSlots[f].end();
            if (slot.item == flow.product.item && !added && slot.count < flow.limit) {
                const long long taken = std::min<long long>(left, flow.limit - slot.count);
                slot.count += static_cast<int>(taken);
                left -= taken;
            }
        }
        for (const std::size_t s : newSlots[f]) {
            slots[s].count = static_cast<int>(std::min<long long>(left, flow.limit));
            left -= slots[s].count;
        }
    }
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
    // Many stacks far above their limits could count past what an int holds.
    return anyEntry ? static_cast<int>(std::min<long long>(n, std::numeric_limits<int>::max())) : 0;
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
    if (wanted < 1) {
        return 0;
    }
    // The most craftings whose products all fit, worked out by stacks rather than item by item, so a
    // stack of any size costs a few hundred slot passes at most.
    SlotArray work;
    std::copy(slots, slots + SLOT_COUNT, work.begin());
    const long long times = mostThatFit(work, recipe, wanted);
    if (times < 1) {
        return 0;
    }
    removeTimes(work, recipe, times);
    addProducts(work, recipe, times);
    std::copy(work.begin(), work.end(), slots);
    return static_cast<int>(times);
}

} // namespace trevalon
