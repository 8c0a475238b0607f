// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>

#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

#include "data/FrameTimer.hpp"
#include "data/InventoryState.hpp"
#include "ui/ConfirmDialog.hpp"
#include "ui/HelpScreen.hpp"
#include "ui/HintLine.hpp"
#include "ui/HudCounters.hpp"
#include "ui/HudLayout.hpp"
#include "ui/Inventory.hpp"
#include "ui/NameLabel.hpp"
#include "ui/Toolbar.hpp"

namespace trevalon {

class Resources;

// The overlay over the map. Its parts: the toolbar strip with the held item, the inventory window with
// its crafting column, the hint above the strip, the counters and the help. Where they lie is its
// layout (HudLayout), which drawing places them by and input asks what lies under the pointer: a press
// lands on what is under the pointer now, whatever frame was drawn last.
class Hud {
public:
    // An overlay showing the player's 39 slots and selected cell (not owned): the window closed, no
    // hint. Its animations read clock, which must outlive it.
    Hud(Resources& resources, const InventoryState& carried,
        const TimeSource& clock = TimeSource::monotonic());
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    // Brings the overlay's state up to now before it is read or drawn. Its parts read the slots as they
    // stand whenever asked, so there is nothing to bring today; callers keep asking, so that a part
    // that comes to keep state of its own has one place to be brought up to date.
    void update() {}
    // Where the parts lie in a window of this size, as they stand now.
    HudLayout layout(sf::Vector2u windowSize) const;
    // What lies under the pointer (overlay units) in a window of this size, as the parts stand now.
    HudSpot spotAt(sf::Vector2f pointer, sf::Vector2u windowSize) const;

    // The overlay pass, called once per frame while the world view is set, with the pointer in overlay
    // units and in the world: brings the state up to now, draws the held item at the world position,
    // then over the window the strip, the inventory window (hidden behind the help while it shows), the
    // hint, the two counters and the help. Pictures are laid out in overlay units, texts in window
    // pixels (HudCanvas). Leaves the overlay view (hudView) set.
    void draw(sf::RenderTarget& target, sf::Vector2f pointer, sf::Vector2f world, int fps, int chunksLoading);
    // Where the player is drawn (world pixels) for the passes that follow, or none: the held item at
    // the pointer lets it show through (Toolbar::drawHeldIcon).
    void keepInSight(std::optional<sf::FloatRect> playerBox) { playerInSight = playerBox; }

    // Whether the overlay moves by itself now (the held icon's pop, the window's slide): each frame
    // then differs from the last.
    bool animating() const;
    // Fingerprint of what draw shows with these counters, the pointer and the animations aside: the
    // selected cell, the 39 slots, the inventory window's state, the help and the hint. Unchanged, and
    // without animation, the overlay draws the same picture again.
    std::uint64_t signature(int fps, int chunksLoading) const;
    // The name of what lies at the spot: the item of a toolbar or window cell ("3 roches"), of a
    // recipe's entry, or else the whole recipe of a panel; empty for anything else or an empty cell.
    sf::String nameAt(const HudSpot& spot) const;
    // The plate of the name the last draw showed, in window pixels; empty for none.
    sf::FloatRect namePlate() const { return name.plate(); }
    // The boxes of the texts the last draw drew, in window pixels.
    const std::vector<sf::FloatRect>& textBoxes() const { return drawnText; }

    Toolbar& toolbar() { return strip; }
    const Toolbar& toolbar() const { return strip; }
    Inventory& inventory() { return inventoryWindow; }
    const Inventory& inventory() const { return inventoryWindow; }
    HelpScreen& help() { return helpScreen; }
    const HelpScreen& help() const { return helpScreen; }
    HintLine& hints() { return hint; }
    const HintLine& hints() const { return hint; }
    // The question the player must answer before playing on, drawn over everything else.
    ConfirmDialog& dialog() { return question; }
    const ConfirmDialog& dialog() const { return question; }

private:
    const InventoryState* carried = nullptr;
    Toolbar strip;
    Inventory inventoryWindow;
    HelpScreen helpScreen;
    HintLine hint;
    HudCounters counters;
    ConfirmDialog question;
    NameLabel name;
    std::vector<sf::FloatRect> drawnText;
    std::optional<sf::FloatRect> playerInSight;
};

} // namespace trevalon
