// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include "data/ItemStack.hpp"

namespace trevalon {

// Crafting arithmetic on the player's 39 slots, kept apart from drawing so that it can be checked
// directly. Recipe numbers index recipeTable; numbers outside it are refused.

// How many times the recipe can be made from the slots' ingredients (room for the products is not
// considered). 0 for an unknown recipe.
int craftableCount(const ItemStack* slots, int recipe);

// Every recipe, in ascending order, that can be made at least once from the slots' ingredients.
std::vector<int> craftableRecipes(const ItemStack* slots);

// Takes one crafting worth of ingredients out of the slots, highest-numbered slots first (the window
// grid from its last cell, the toolbar last). Does nothing for an unknown recipe.
void removeIngredients(ItemStack* slots, int recipe);

// The crafting click: makes the recipe once, or as many times as possible when all is set. A crafting
// is carried out only when all its products fit once its ingredients are taken, so nothing is ever
// lost; when none fits the slots stay as they were. Returns the number of craftings carried out.
int craft(ItemStack* slots, int recipe, bool all);

} // namespace trevalon
