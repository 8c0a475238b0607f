// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What crafting as many as possible costs for stacks of any size: rock into cobblestone and pickaxes
// taken apart, from one stack of 10,000 or 1,000,000 items (stack limits keep a kept world's stacks far
// smaller, but the crafting must not depend on that). A frame lasts 16 ms.
#include <benchmark/benchmark.h>

#include <array>

#include "data/GameData.hpp"
#include "rules/Crafting.hpp"

namespace trevalon {

namespace {

constexpr int COBBLESTONE_RECIPE = 0;
constexpr int TAKE_APART_RECIPE = 3;

// One stack of the item in the last slot, the others empty: the products fill every other slot.
void craftAll(benchmark::State& state, int item, int recipe) {
    const int items = static_cast<int>(state.range(0));
    int crafted = 0;
    for (auto _ : state) {
        std::array<ItemStack, SLOT_COUNT> slots{};
        slots[SLOT_COUNT - 1] = ItemStack{item, items};
        crafted = craft(slots.data(), recipe, true);
        benchmark::DoNotOptimize(slots);
    }
    state.counters["crafted"] = crafted;
}

void BM_CraftAllRock(benchmark::State& state) {
    craftAll(state, ItemId::Rock, COBBLESTONE_RECIPE);
}

void BM_CraftAllPickaxes(benchmark::State& state) {
    craftAll(state, ItemId::Pickaxe, TAKE_APART_RECIPE);
}

} // namespace

BENCHMARK(BM_CraftAllRock)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CraftAllPickaxes)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

} // namespace trevalon
