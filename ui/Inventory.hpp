// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>

#include "data/FrameTimer.hpp"
#include "data/ItemStack.hpp"
#include "data/Outcome.hpp"
#include "rules/PlayerInventory.hpp"
#include "ui/CraftingColumn.hpp"
#include "ui/CraftingPanel.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudLayout.hpp"
#include "ui/HudText.hpp"

namespace trevalon {

class Resources;

// The inventory window: slots 9..38 as a 3x10 grid at the left edge under the title "Inventaire",
// and the crafting column (CraftingColumn) at the right edge, which slides and shows with it. E slides
// it in and out; a click on a cell swaps it with the selected toolbar cell, a click on a crafting panel
// crafts.
class Inventory {
public:
    // A closed window showing the player's 39 slots (not owned); creates the 61x201 grid picture. The
    // slide reads clock, which must outlive the window.
    Inventory(Resources& resources, const ItemStack* slots,
              const TimeSource& clock = TimeSource::monotonic());
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // Opens or closes the window; a slide under way restarts from the new direction's beginning.
    void toggle();
    // A press of the left (all false) or right (all true) button on the spot, carried out by the
    // slots' rules: the window cell there swaps with the selected toolbar cell, or the panel there
    // crafts unless it is dimmed. Missed when the spot holds neither (the press belongs to the map);
    // otherwise what the rules answered.
    Outcome handleClick(const HudSpot& spot, bool all, PlayerInventory& rules) const;
    // Draws the window and its column where the layout puts them, lighting the cell or panel at the
    // spot; while the layout hides it (closed, or behind the help) it only puts out the lit panel.
    // Its title keeps below freeTop (window pixels): above the grid where there is room, else beside it.
    void draw(HudCanvas& canvas, const HudLayout& layout, const HudSpot& spot, float freeTop = 0.0f);
    // Writes the window's part of the overlay's layout: open, slide and column.
    void describe(HudPanels& panels) const;

    // The player wants the window shown (it may still be sliding).
    bool isOpen() const { return open; }
    // Whether it is drawn now: open, or still sliding out.
    bool shown() const;
    // The crafting column's panels in drawing order, by recipe number.
    std::vector<CraftingPanel*> panelList() const { return column.panelList(); }
    // Whether the window moves by itself now: it slides.
    bool animating() const;
    // Fingerprint of the window's state that the slots do not give: shown or not, sliding or settled,
    // the panels of the column and which are dimmed.
    std::uint64_t signature() const;
    // The slide clock, 0.2 s per slide.
    FrameTimer& slide() { return slideTimer; }
    const FrameTimer& slide() const { return slideTimer; }

private:
    static constexpr std::uint32_t SLIDE_PERIOD_NS = 200000000; // 0.2 s

    void drawTitle(HudCanvas& canvas, const HudLayout& layout, float freeTop);
    void paintGrid(HudCanvas& canvas, const HudLayout& layout, int litSlot);

    Resources* resources = nullptr;
    const ItemStack* slots = nullptr;
    bool open = false;
    FrameTimer slideTimer;
    sf::RenderTexture grid;
    CraftingColumn column;
    HudText title;
};

} // namespace trevalon
