// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/Hud.hpp"

#include <utility>

#include "data/GameData.hpp"
#include "data/Signature.hpp"
#include "ui/HudCanvas.hpp"

namespace trevalon {

Hud::Hud(Resources& resources, const InventoryState& carried, const TimeSource& clock)
    : carried(&carried), strip(resources, carried, clock), inventoryWindow(resources, carried.data(), clock),
      helpScreen(resources), hint(resources, clock), counters(resources) {}

void Hud::update() {
    if (!helpScreen.isOpen()) {
        inventoryWindow.refreshColumn(); // behind the help the window is not drawn, as when closed
    }
}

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
    update();
    strip.drawHeldIcon(target, world.x, world.y, playerInSight);
    const HudLayout placed = layout(target.getSize());
    const HudSpot spot = placed.spotAt(pointer);
    HudCanvas canvas(target);
    strip.drawStrip(canvas, placed);
    inventoryWindow.draw(canvas, placed, spot);
    hint.draw(canvas, placed);
    counters.draw(canvas, fps, chunksLoading);
    helpScreen.draw(canvas);
    drawnText = canvas.textBoxes();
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
    return signature.value();
}

} // namespace trevalon
