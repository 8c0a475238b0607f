// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "data/FrameTimer.hpp"
#include "data/ItemStack.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudLayout.hpp"

class Resources;
class Signature;

// The held icon's pop at a progress of its 0.25 s timer: the alpha falls from 255 to 155 and the
// scale from 1.5 to 1 over the pop; past its end the alpha goes on falling (mod 256) and the scale
// stays 1.
sf::Uint8 popAlpha(double progress);
float popScale(float progress);

// The strip of the nine toolbar cells at the bottom centre with the selected cell's marker, and the
// selected cell's item held at the pointer over the map. One part of the overlay (Hud).
class Toolbar {
public:
    // A toolbar over the player's 39 slots (not owned), with cell 0 selected and nothing held. Its
    // pop reads clock, which must outlive the toolbar.
    Toolbar(Resources& resources, ItemStack* slots, const TimeSource& clock = TimeSource::monotonic());
    Toolbar(const Toolbar&) = delete;
    Toolbar& operator=(const Toolbar&) = delete;

    // Selects toolbar cell 0..8 and starts the held icon's pop when it holds an item. Returns false
    // and changes nothing for another index.
    bool select(int slot);
    // Block type that the selected item places; 0 when it places nothing or the cell is empty.
    int selectedBlockType() const;
    int selectedSlot() const { return selected; }
    // Item of the selected cell as of the last select.
    int selectedItem() const { return heldItem; }

    // Draws the held item centred on the world position, while the world view is set; first follows
    // items arriving in or leaving the selected cell.
    void drawHeldIcon(sf::RenderTarget& target, float worldX, float worldY);
    // Draws the strip where the layout puts it, its cells' icons and counts and the marker.
    void drawStrip(HudCanvas& canvas, const HudLayout& layout);

    // Whether the held icon pops now.
    bool animating() const { return popTimer.started; }
    // Feeds what the strip and the held icon show, the pointer aside.
    void addTo(Signature& signature) const;

    const sf::Sprite& heldIconSprite() const { return heldIcon; }
    // The held icon's pop clock, 0.25 s.
    FrameTimer& selectTimer() { return popTimer; }

private:
    static constexpr std::uint32_t POP_PERIOD_NS = 250000000; // 0.25 s

    Resources* resources = nullptr;
    ItemStack* slots = nullptr;
    int heldItem = 0;
    sf::Sprite heldIcon;
    sf::Sprite strip;
    sf::Sprite marker;
    int selected = 0;
    FrameTimer popTimer;
};
