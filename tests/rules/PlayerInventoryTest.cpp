// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "data/GameData.hpp"
#include "data/InventoryState.hpp"
#include "rules/PlayerInventory.hpp"

namespace trevalon {

// The selected cell is the slots' own: only the nine toolbar cells can be it, and choosing the cell
// already selected changes nothing.
TEST(PlayerInventory, SelectsOnlyToolbarCells) {
    InventoryState carried;
    PlayerInventory rules(carried);
    const struct {
        int cell;
        Outcome outcome;
        int selectedAfter;
    } steps[] = {
        {0, Outcome::Unchanged, 0}, {4, Outcome::Done, 4},     {4, Outcome::Unchanged, 4},
        {9, Outcome::Refused, 4},   {-1, Outcome::Refused, 4}, {38, Outcome::Refused, 4},
        {8, Outcome::Done, 8},      {0, Outcome::Done, 0},
    };
    for (const auto& step : steps) {
        EXPECT_EQ(rules.select(step.cell), step.outcome) << step.cell;
        EXPECT_EQ(carried.selected(), step.selectedAfter) << step.cell;
        EXPECT_EQ(rules.selected(), step.selectedAfter) << step.cell;
    }
}

// A window cell swaps with whichever toolbar cell the slots have selected; a cell that does not exist
// is refused and changes nothing.
TEST(PlayerInventory, SwapsWithTheSelectedCell) {
    InventoryState carried;
    PlayerInventory rules(carried);
    carried[13] = {ItemId::Log, 7};
    carried[2] = {ItemId::Rock, 3};
    ASSERT_EQ(rules.select(2), Outcome::Done);
    EXPECT_EQ(rules.swap(13), Outcome::Done);
    EXPECT_EQ(carried[2], (ItemStack{ItemId::Log, 7}));
    EXPECT_EQ(carried[13], (ItemStack{ItemId::Rock, 3}));

    const InventoryState before = carried;
    for (int bad : {-1, SLOT_COUNT}) {
        EXPECT_EQ(rules.swap(bad), Outcome::Refused) << bad;
        EXPECT_EQ(carried, before) << bad;
    }
}

// What a kept player brings back: its slots and its cell, and cell 0 for one off the toolbar.
TEST(PlayerInventory, StateComesBackWithItsCell) {
    InventoryState::Cells cells{};
    cells[5] = {ItemId::Pickaxe, 1};
    const struct {
        int kept;
        int selected;
    } cases[] = {{5, 5}, {0, 0}, {8, 8}, {9, 0}, {-1, 0}};
    for (const auto& c : cases) {
        const InventoryState carried(cells, c.kept);
        EXPECT_EQ(carried.selected(), c.selected) << c.kept;
        EXPECT_EQ(carried.cells(), cells) << c.kept;
        EXPECT_EQ(carried.selectedStack(), cells[static_cast<std::size_t>(c.selected)]) << c.kept;
    }
}

} // namespace trevalon
