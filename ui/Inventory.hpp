#pragma once

#include <cstdint>

#include <map>
#include <memory>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>

#include "data/FrameTimer.hpp"
#include "data/ItemStack.hpp"
#include "ui/CraftingPanel.hpp"
#include "ui/HudCanvas.hpp"
#include "ui/HudText.hpp"

class Resources;

// Horizontal offset of the sliding window in overlay units: 0 when shown, sliding from -180 to 0 while
// opening and from 0 to -180 (times sx) while closing; progress is the slide timer's.
float slideOffset(bool open, bool slideExpired, float progress, float sx);

// The inventory window: slots 9..38 as a 3x10 grid at the left edge under the title "Inventaire",
// and the crafting column at the right edge. E slides it in and out; a click on a cell swaps it with
// the selected toolbar cell, a click on a crafting panel crafts.
class Inventory {
public:
    // A closed window over the player's 39 slots (not owned); creates the 61x201 grid picture. The
    // slide and the panels' fades read clock, which must outlive the window.
    Inventory(Resources& resources, ItemStack* slots, const TimeSource& clock = TimeSource::monotonic());
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // Opens or closes the window; a slide under way restarts from the new direction's beginning.
    void toggle();
    // What became of a press handed to the window.
    enum class Press {
        NotHere, // not over a cell or a panel (it belongs to the map), or the selected cell is invalid
        Used,    // a swap or a crafting
        NoRoom,  // over a panel whose products found no room: nothing changed
    };
    // A press of the left (all false) or right (all true) button, with the toolbar's selected cell.
    // Swaps the hovered cell with that cell, or crafts with the hovered panel that is not fading.
    Press handleClick(bool all, int selectedSlot);
    // Draws the window for this frame with the mouse in overlay units; while it is hidden it only
    // forgets the hover.
    void draw(HudCanvas& canvas, float mouseX, float mouseY);
    // Forgets the cell and the panel under the mouse: the window is not seen (hidden, or behind the
    // help), so no press lands on it.
    void forgetHover();

    // The player wants the window shown (it may still be sliding).
    bool isOpen() const { return open; }
    // Slot number (9..38) of the cell under the mouse at the last draw, -1 for none.
    int hoveredSlot() const { return hoveredCell; }
    // Some crafting panel had the mouse inside at the last draw.
    bool anyPanelHovered() const;
    // The crafting column in drawing order, by recipe number.
    std::vector<CraftingPanel*> panelList() const;
    // Whether the window moves by itself now: it slides, or a panel fades.
    bool animating() const;
    // Fingerprint of the window's state that the slots do not give: shown or not, sliding or settled,
    // the panels of the column and which fade.
    std::uint64_t signature() const;
    // The slide clock, 0.2 s per slide.
    FrameTimer& slide() { return slideTimer; }
    const FrameTimer& slide() const { return slideTimer; }

private:
    static constexpr std::uint32_t SLIDE_PERIOD_NS = 200000000; // 0.2 s

    void drawTitle(HudCanvas& canvas, float off, float top);
    void paintGrid(HudCanvas& canvas, float mouseX, float mouseY, float off, float top);
    // Removes expired panels, adds panels for newly craftable recipes and draws the column.
    void updateColumn(HudCanvas& canvas, float mouseX, float mouseY, float x0, float y0);

    Resources* resources = nullptr;
    ItemStack* slots = nullptr;
    bool open = false;
    const TimeSource* clock = nullptr; // not owned
    FrameTimer slideTimer;
    int hoveredCell = -1;
    sf::RenderTexture grid;
    // Keyed and so listed by recipe number: the column keeps one order in every run, and a panel
    // that appears never moves the others under the mouse out of their places above it.
    std::map<int, std::unique_ptr<CraftingPanel>> panels;
    HudText title;
};
