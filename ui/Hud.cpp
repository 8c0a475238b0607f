// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Hud.hpp"

#include <cmath>
#include <utility>

#include "data/GameData.hpp"
#include "data/Signature.hpp"
#include "ui/HudCanvas.hpp"

namespace trevalon {

namespace {

constexpr float TEXT_GAP = 3.0f; // overlay units kept between the texts of two parts

} // namespace

Hud::Hud(Resources& resources, const InventoryState& carried, const TimeSource& clock)
    : carried(&carried), strip(resources, carried, clock), inventoryWindow(resources, carried.data(), clock),
      helpScreen(resources), hint(resources, clock), counters(resources), question(resources),
      name(resources) {}

HudLayout Hud::layout(sf::Vector2u windowSize) const {
    HudPanels panels;
    inventoryWindow.describe(panels);
    panels.helpOpen = helpScreen.isOpen();
    return HudLayout(windowSize, std::move(panels));
}

HudSpot Hud::spotAt(sf::Vector2f pointer, sf::Vector2u windowSize) const {
    return layout(windowSize).spotAt(pointer);
}

void Hud::draw(sf::RenderTarget& target, sf::Vector2f pointer, sf::Vector2f world, int fps,
               int chunksLoading) {
    strip.drawHeldIcon(target, world.x, world.y, playerInSight);
    const HudLayout placed = layout(target.getSize());
    const HudSpot spot = placed.spotAt(pointer);
    HudCanvas canvas(target);
    // The counters first: the window's title and the help keep below them, and nothing covers them.
    counters.draw(canvas, fps, chunksLoading);
    const float gap = std::round(TEXT_GAP * canvas.pixelsPerUnit());
    strip.drawStrip(canvas, placed);
    inventoryWindow.draw(canvas, placed, spot, counters.bottom() + gap);
    hint.draw(canvas, placed);
    helpScreen.draw(canvas, counters.bottom() + gap, hint.top() - gap);
    question.draw(canvas, pointer);
    drawnText = canvas.textBoxes();
    // Over everything, on its own plate: it is not one of the texts laid out apart from the others. A
    // question asked hides what lies behind it, names too.
    HudCanvas over(target);
    name.draw(over, question.isOpen() ? sf::String() : nameAt(spot), pointer, placed.spotBox(spot));
}

sf::String Hud::nameAt(const HudSpot& spot) const {
    switch (spot.part) {
    case HudSpot::Part::StripCell:
    case HudSpot::Part::WindowCell:
        return spot.index >= 0 && spot.index < SLOT_COUNT ? stackName((*carried)[spot.index]) : sf::String();
    case HudSpot::Part::Panel:
        return spot.entry >= 0 ? stackName(recipeEntry(spot.index, spot.entry)) : recipeLine(spot.index);
    default:
        return {};
    }
}

bool Hud::animating() const {
    return strip.animating() || inventoryWindow.animating();
}

std::uint64_t Hud::signature(int fps, int chunksLoading) const {
    Signature signature;
    signature.add(fps).add(chunksLoading);
    strip.addTo(signature);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        signature.add((*carried)[i].item).add((*carried)[i].count);
    }
    signature.add(inventoryWindow.signature()).add(helpScreen.isOpen());
    hint.addTo(signature);
    question.addTo(signature);
    return signature.value();
}

} // namespace trevalon
