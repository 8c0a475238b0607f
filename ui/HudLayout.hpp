// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace trevalon {

// Scale pair (sx, sy) that keeps overlay pictures in proportion when the 700x700 overlay units are
// stretched over a window of this size in pixels: (1, 1) at 700x700, (0.5, 1) at 1400x700.
sf::Vector2f hudScale(sf::Vector2u windowSize);

// Horizontal offset of the sliding window in overlay units: 0 when shown, sliding from -180 to 0 while
// opening and from 0 to -180 (times sx) while closing; progress is the slide timer's.
float slideOffset(bool open, bool slideExpired, float progress, float sx);

// Where a recipe's entries stand in its panel's picture (picture pixels, icons of ICON_SIDE): index 0..3
// the products, 4..7 the ingredients (RECIPE_ENTRIES plus their place); entries of no item are not
// placed. Read by the panel's drawing and by the hit test alike.
struct EntryPlace {
    int entry = -1;
    sf::Vector2f corner;
};
std::vector<EntryPlace> entryPlaces(int recipe);
// The arrow's corner in the same picture.
sf::Vector2f arrowCorner(int recipe);
constexpr float ICON_SIDE = 16.0f;

// One panel of the crafting column, as the column lists it.
struct ColumnPanel {
    int recipe = 0;
    bool tall = false;   // two rows
    bool dimmed = false; // the slots cannot make its recipe: it takes no press
};

// What decides where the overlay's parts lie, besides the window's size.
struct HudPanels {
    bool windowOpen = false;         // the player wants the inventory window shown
    bool slideStarted = false;       // its slide timer
    bool slideExpired = false;       // ...has run out
    float slideProgress = 0.0f;      // ...in slides
    std::vector<ColumnPanel> column; // from the top
    bool helpOpen = false;
};

// What lies under a point of the overlay, the topmost part first.
struct HudSpot {
    enum class Part {
        Map,        // nothing of the overlay: the press belongs to the map
        WindowCell, // a cell of the inventory window (index: its slot, 9..38)
        Panel,      // a crafting panel (index: its recipe; dimmed: it takes no press)
        StripCell,  // a toolbar cell (index: 0..8)
        Help,       // the help, which covers the whole map
    };
    Part part = Part::Map;
    int index = -1;
    bool dimmed = false;
    // On a panel, the recipe entry whose icon is there: 0..3 a product, 4..7 an ingredient (as
    // RECIPE_ENTRIES plus its place); -1 for none.
    int entry = -1;

    bool onHud() const { return part != Part::Map; }
    bool overInventory() const { return part == Part::WindowCell || part == Part::Panel; }
    // The toolbar cell there, -1 for none.
    int cell() const { return part == Part::StripCell ? index : -1; }
    // The window cell's slot there, -1 for none.
    int slot() const { return part == Part::WindowCell ? index : -1; }
    // The same part; which of a panel's icons aside.
    bool operator==(const HudSpot& other) const {
        return part == other.part && index == other.index && dimmed == other.dimmed;
    }
};

// Where the overlay's parts lie, in the 700x700 overlay units, for one window size and the panels' state:
// the geometry that the drawing places its pictures by and that tells input what lies under the pointer.
// A pure value: it reads no clock, device or picture.
class HudLayout {
public:
    HudLayout(sf::Vector2u windowSize, HudPanels panels);

    // What lies under the pointer (overlay units, not clamped): the open window's cells and panels over
    // the strip, the strip's cells, then the help over everything else.
    HudSpot spotAt(sf::Vector2f pointer) const;

    // The pictures' scale pair (hudScale of the window).
    sf::Vector2f scale() const { return pictureScale; }
    // The strip: centred on the bottom edge at three times its picture's size.
    sf::FloatRect strip() const { return stripBox; }
    // One toolbar cell's pitch along the strip.
    float cellPitch() const { return stripBox.width / STRIP_PITCHES; }
    // Whether the inventory window is drawn (open, or sliding either way) and not behind the help.
    bool windowShown() const { return shown; }
    // The window's slide offset (slideOffset).
    float slide() const { return offset; }
    // Top of the grid and of the crafting column.
    float windowTop() const;
    // Top-left corner of the grid on the window.
    sf::Vector2f gridCorner() const;
    // The grid's picture on the window.
    sf::FloatRect gridBox() const;
    // Top-left corner of the crafting column's first panel.
    sf::Vector2f columnCorner() const;
    // The box of the column's panel at this place from the top; empty past the last one.
    sf::FloatRect panelBox(std::size_t place) const;
    // The box of the cell or panel at the spot; empty for any other part.
    sf::FloatRect spotBox(const HudSpot& spot) const;

    static constexpr float STRIP_SCALE = 3.0f;   // strip picture pixels to overlay units
    static constexpr float STRIP_PITCHES = 9.1f; // the strip picture is 9.1 cell pitches wide
    static constexpr float STRIP_EDGE = 1.0f;    // strip picture pixels left of the first cell
    static constexpr float GRID_SCALE = 3.0f;    // grid pixels to overlay units
    static constexpr float GRID_CELL = 20.0f;    // grid pixels: a cell's side and pitch
    static constexpr float GRID_WIDTH = 61.0f;   // grid pixels
    static constexpr float GRID_HEIGHT = 201.0f; // grid pixels
    static constexpr float PANEL_SCALE = 2.0f;   // panel picture pixels to overlay units
    static constexpr float PANEL_WIDTH = 135.0f; // panel picture pixels
    static constexpr float ROW_HEIGHT = 27.0f;   // one-row panel picture
    static constexpr float TALL_HEIGHT = 45.0f;  // two-row panel picture

private:
    int stripCellAt(sf::Vector2f pointer) const;
    int windowSlotAt(sf::Vector2f pointer) const;
    const ColumnPanel* panelAt(sf::Vector2f pointer, std::size_t& place) const;
    int entryAt(sf::Vector2f pointer, std::size_t place) const;

    HudPanels state;
    sf::Vector2f pictureScale;
    sf::FloatRect stripBox;
    bool shown = false;
    float offset = 0.0f;
};

} // namespace trevalon
