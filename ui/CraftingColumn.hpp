// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/FrameTimer.hpp"
#include "data/ItemStack.hpp"
#include "ui/CraftingPanel.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudLayout.hpp"

namespace trevalon {

class Resources;
class Signature;

// The crafting column at the right edge of the inventory window, sliding with it: a panel for each
// recipe the slots can make, in recipe order. A panel whose recipe can no longer be made fades out over
// 0.5 s and goes; a press on a panel that does not fade crafts.
class CraftingColumn {
public:
    // An empty column showing the player's 39 slots (not owned); the fades read clock, which must outlive
    // the column.
    CraftingColumn(Resources& resources, const ItemStack* slots, const TimeSource& clock);
    CraftingColumn(const CraftingColumn&) = delete;
    CraftingColumn& operator=(const CraftingColumn&) = delete;

    // Brings the column up to the slots: panels whose fade has run out go, a panel comes for each
    // recipe newly craftable, and panels start or stop fading.
    void refresh();
    // The recipe of the panel at the spot, which a press there crafts; -1 when the spot holds no panel
    // or one that fades.
    int recipeAt(const HudSpot& spot) const;
    // Draws the panels where the layout puts them, lighting the one at the spot.
    void draw(HudCanvas& canvas, const HudLayout& layout, const HudSpot& spot);
    // Puts out the lit panel: the column is not seen.
    void forgetHover();
    // The panels as the layout places them, from the top.
    std::vector<ColumnPanel> shapes() const;
    // The panels in drawing order, by recipe number.
    std::vector<CraftingPanel*> panelList() const;
    // Whether a panel fades now.
    bool animating() const;
    // Feeds the panels shown and which fade.
    void addTo(Signature& signature) const;

private:
    Resources* resources = nullptr;
    const ItemStack* slots = nullptr;
    const TimeSource* clock = nullptr; // not owned
    // Keyed and so listed by recipe number: the column keeps one order in every run, and a panel
    // that appears never moves the others under the mouse out of their places above it.
    std::map<int, std::unique_ptr<CraftingPanel>> panels;
};

} // namespace trevalon
