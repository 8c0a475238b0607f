// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <vector>

#include "data/ItemStack.hpp"
#include "ui/CraftingPanel.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudLayout.hpp"

namespace trevalon {

class Resources;
class Signature;

// The crafting column at the right edge of the inventory window, sliding with it: one panel for every
// recipe, always in recipe order, so that nothing moves under the pointer when a craft uses up what a
// recipe needs. A recipe the slots cannot make is dimmed in its place and takes no press; a press on
// any other panel crafts.
class CraftingColumn {
public:
    // The four panels, reading the player's 39 slots (not owned).
    CraftingColumn(Resources& resources, const ItemStack* slots);
    CraftingColumn(const CraftingColumn&) = delete;
    CraftingColumn& operator=(const CraftingColumn&) = delete;

    // The recipe of the panel at the spot, which a press there crafts; -1 when the spot holds no panel
    // or a dimmed one.
    int recipeAt(const HudSpot& spot) const;
    // Draws the panels where the layout puts them, lighting the one at the spot.
    void draw(HudCanvas& canvas, const HudLayout& layout, const HudSpot& spot);
    // Puts out the lit panel: the column is not seen.
    void forgetHover();
    // The panels as the layout places them, from the top, dimmed as the slots stand now.
    std::vector<ColumnPanel> shapes() const;
    // The panels in drawing order, by recipe number.
    std::vector<CraftingPanel*> panelList() const;
    // Feeds which panels are dimmed.
    void addTo(Signature& signature) const;

private:
    const ItemStack* slots = nullptr;
    std::vector<std::unique_ptr<CraftingPanel>> panels; // by recipe number
};

} // namespace trevalon
