// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "data/FrameTimer.hpp"
#include "data/InventoryState.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudLayout.hpp"

namespace trevalon {

class Resources;
class Signature;

// The held icon's pop at a progress of its 0.25 s timer: the alpha falls from 255 to 155 and the
// scale from 1.5 to 1 over the pop; past its end the alpha goes on falling (mod 256) and the scale
// stays 1.
sf::Uint8 popAlpha(double progress);
float popScale(float progress);

// The strip of the nine toolbar cells at the bottom centre with the selected cell's marker, and the
// selected cell's item held at the pointer over the map. One part of the overlay (Hud): it shows the
// cell the player's slots have selected and never chooses one.
class Toolbar {
public:
    // A toolbar showing the player's slots and selected cell (not owned), holding the selected cell's
    // item (with its pop when there is one). Its pop reads clock, which must outlive the toolbar.
    Toolbar(Resources& resources, const InventoryState& carried,
            const TimeSource& clock = TimeSource::monotonic());
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    // Holds the selected cell's item anew and starts its pop when there is one: after each choice of
    // a cell, the same one again too.
    void showSelection();
    // The toolbar cell the slots have selected.
    int selectedSlot() const { return carried->selected(); }
    // Item held: the selected cell's as of the last showSelection or held-icon drawing.
    int selectedItem() const { return heldItem; }

    // Draws the held item centred on the world position, while the world view is set; first follows
    // items arriving in or leaving the selected cell, and another cell selected. Over keepInSight
    // (world pixels: where the player is) it is drawn see-through (HELD_OVER_PLAYER_ALPHA at most), so
    // that the item at the pointer never hides the player.
    void drawHeldIcon(sf::RenderTarget& target, float worldX, float worldY,
                      std::optional<sf::FloatRect> keepInSight = std::nullopt);
    // Draws the strip where the layout puts it, its cells' icons and counts and the marker.
    void drawStrip(HudCanvas& canvas, const HudLayout& layout);

    // Whether the held icon pops now.
    bool animating() const { return popTimer.isStarted(); }
    // Feeds what the strip and the held icon show, the pointer aside.
    void addTo(Signature& signature) const;

    const sf::Sprite& heldIconSprite() const { return heldIcon; }
    // The held icon's pop clock, 0.25 s.
    FrameTimer& selectTimer() { return popTimer; }

    static constexpr sf::Uint8 HELD_OVER_PLAYER_ALPHA = 90;

private:
    static constexpr std::uint32_t POP_PERIOD_NS = 250000000; // 0.25 s

    Resources* resources = nullptr;
    const InventoryState* carried = nullptr;
    int heldItem = 0;
    int heldCell = 0; // the cell heldItem came from
    sf::Sprite heldIcon;
    sf::Sprite strip;
    sf::Sprite marker;
    FrameTimer popTimer;
};

} // namespace trevalon
