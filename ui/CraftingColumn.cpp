// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/CraftingColumn.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "data/Signature.hpp"
#include "rules/Crafting.hpp"

namespace trevalon {

CraftingColumn::CraftingColumn(Resources& resources, const ItemStack* slots, const TimeSource& clock)
    : resources(&resources), slots(slots), clock(&clock) {}

void CraftingColumn::refresh() {
    for (auto it = panels.begin(); it != panels.end();) {
        it = it->second->fade().expired() ? panels.erase(it) : std::next(it);
    }
    for (int recipe : craftableRecipes(slots)) {
        if (panels.find(recipe) == panels.end()) {
            auto panel = std::make_unique<CraftingPanel>(*resources, slots, recipe, *clock);
            panel->repaint();
            panels.emplace(recipe, std::move(panel));
        }
    }
    for (const auto& [recipe, panel] : panels) {
        panel->followSlots();
    }
}

int CraftingColumn::recipeAt(const HudSpot& spot) const {
    if (spot.part != HudSpot::Part::Panel || spot.fading || panels.count(spot.index) == 0) {
        return -1;
    }
    return spot.index;
}

void CraftingColumn::draw(HudCanvas& canvas, const HudLayout& layout, const HudSpot& spot) {
    std::size_t place = 0;
    for (const auto& [recipe, panel] : panels) {
        const sf::FloatRect box = layout.panelBox(place++);
        const bool lit = spot.part == HudSpot::Part::Panel && spot.index == recipe;
        panel->draw(canvas, {box.left, box.top}, lit);
    }
}

void CraftingColumn::forgetHover() {
    for (const auto& [recipe, panel] : panels) {
        panel->clearHover();
    }
}

std::vector<ColumnPanel> CraftingColumn::shapes() const {
    std::vector<ColumnPanel> shown;
    for (const auto& [recipe, panel] : panels) {
        shown.push_back(panel->shape());
    }
    return shown;
}

std::vector<CraftingPanel*> CraftingColumn::panelList() const {
    std::vector<CraftingPanel*> list;
    for (const auto& [recipe, panel] : panels) {
        list.push_back(panel.get());
    }
    return list;
}

bool CraftingColumn::animating() const {
    return std::any_of(panels.begin(), panels.end(),
                       [](const auto& entry) { return entry.second->fading(); });
}

void CraftingColumn::addTo(Signature& signature) const {
    for (const auto& [recipe, panel] : panels) {
        signature.add(recipe).add(panel->fading());
    }
}

} // namespace trevalon
