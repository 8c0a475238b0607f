// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/CraftingColumn.hpp"

#include "data/GameData.hpp"
#include "data/Signature.hpp"

namespace trevalon {

// Builds one panel per recipe, once and in recipe order, so that a panel's index is its recipe
// number. Hit testing, drawing and the layout's shapes all rely on that order. The panels keep
// reading the caller's slots, which must outlive the column.
CraftingColumn::CraftingColumn(Resources& resources, const ItemStack* slots) : slots(slots) {
    for (int recipe = 0; recipe < RECIPE_COUNT; ++recipe) {
        panels.push_back(std::make_unique<CraftingPanel>(resources, slots, recipe));
        // Creates the picture before the first draw, which repaints only when the hover changes.
        panels.back()->repaint();
    }
}

// The range is tested before the index is used, and the panel is asked again because the slots may
// have changed since the spot was found.
int CraftingColumn::recipeAt(const HudSpot& spot) const {
    if (spot.part != HudSpot::Part::Panel || spot.dimmed || spot.index < 0 || spot.index >= RECIPE_COUNT ||
        panels[static_cast<std::size_t>(spot.index)]->dimmed()) {
        return -1;
    }
    return spot.index;
}

void CraftingColumn::draw(HudCanvas& canvas, const HudLayout& layout, const HudSpot& spot) {
    std::size_t place = 0;
    for (const auto& panel : panels) {
        const sf::FloatRect box = layout.panelBox(place++);
        // May be true for a dimmed panel too; its own draw() then leaves it unlit.
        const bool lit = spot.part == HudSpot::Part::Panel && spot.index == panel->recipe();
        panel->draw(canvas, {box.left, box.top}, lit);
    }
}

void CraftingColumn::forgetHover() {
    for (const auto& panel : panels) {
        panel->clearHover();
    }
}

std::vector<ColumnPanel> CraftingColumn::shapes() const {
    std::vector<ColumnPanel> shown;
    for (const auto& panel : panels) {
        shown.push_back(panel->shape());
    }
    return shown;
}

std::vector<CraftingPanel*> CraftingColumn::panelList() const {
    std::vector<CraftingPanel*> list;
    for (const auto& panel : panels) {
        list.push_back(panel.get());
    }
    return list;
}

void CraftingColumn::addTo(Signature& signature) const {
    for (const auto& panel : panels) {
        signature.add(panel->recipe()).add(panel->dimmed());
    }
}

} // namespace trevalon
