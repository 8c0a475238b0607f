// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/HudLayout.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "data/GameData.hpp"

namespace trevalon {

namespace {

// Places the overlay's parts in overlay units and inverts the same geometry to tell what lies
// under a point. The HudLayout constructor fixes the scale pair, the strip's box, the visibility
// and the slide offset once, and the other methods derive their answers from these. spotAt tests
// the parts from the topmost down, while spotBox goes back from a spot to its box. entryAt finds
// icons through entryPlaces, so its hit areas follow the placed corners.
constexpr float HUD_SIDE = static_cast<float>(WINDOW_SIDE);
constexpr float STRIP_PICTURE_WIDTH = 182.0f; // pixels: 9.1 pitches of 20
constexpr float STRIP_PICTURE_HEIGHT = 22.0f;
constexpr float SLIDE_DISTANCE = -180.0f;
constexpr float GRID_LEFT = 10.0f;
constexpr int FIRST_WINDOW_SLOT = TOOLBAR_SLOTS; // slots 9..38 are the window's
constexpr int GRID_COLUMNS = 3;
constexpr float COLUMN_RIGHT = HUD_SIDE; // the column hangs from the right edge
constexpr float COLUMN_SHIFT = 1.5f;     // the column moves 1.5 times as far as the grid
constexpr float COLUMN_WIDTH = 180.0f;

// The left and top edges count as inside, the right and bottom ones do not, so a point on the
// border of two adjoining cells belongs to one of them and an empty box holds no point.
bool contains(const sf::FloatRect& r, sf::Vector2f p) {
    return p.x >= r.left && p.x < r.left + r.width && p.y >= r.top && p.y < r.top + r.height;
}

constexpr float ICON_PITCH = 16.0f;   // icons stand side by side on a 16-pixel pitch
constexpr float LAST_ICON_X = 113.0f; // the first product at the right end
constexpr float ARROW_X = 105.0f;     // the arrow left of the icons placed so far
constexpr float TOP_ROW_Y = 5.0f;
constexpr float BOTTOM_ROW_Y = 23.0f;
constexpr float ARROW_SLOTS = 2.0f; // the arrow takes two icon pitches in one row

int usedEntries(const std::array<ItemStack, RECIPE_ENTRIES>& entries) {
    int used = 0;
    for (const ItemStack& e : entries) {
        used += e.item != 0 ? 1 : 0;
    }
    return used;
}

bool twoRows(const Recipe& r) {
    return usedEntries(r.ingredients) + usedEntries(r.products) > RECIPE_ENTRIES;
}

const Recipe& recipeRow(int recipe) {
    return recipeTable[static_cast<std::size_t>(std::clamp(recipe, 0, RECIPE_COUNT - 1))];
}

} // namespace

std::vector<EntryPlace> entryPlaces(int recipe) {
    // In one row, from the right: products (the first at the right end), the arrow, then the
    // ingredients; with two rows the ingredients fill the top row from the right.
    const Recipe& r = recipeRow(recipe);
    const bool tall = twoRows(r);
    std::vector<EntryPlace> places;
    // Counts icon pitches leftward from the right end and advances only for a used entry, so empty
    // entries leave no gap while k still names the entry.
    float j = 0.0f;
    for (int k = 0; k < RECIPE_ENTRIES; ++k) {
        if (r.products[k].item != 0) {
            places.push_back({k, {LAST_ICON_X - ICON_PITCH * j, tall ? BOTTOM_ROW_Y : TOP_ROW_Y}});
            j += 1.0f;
        }
    }
    // After one product in a single row j becomes 3, so the first ingredient stands at 113 - 16 *
    // 3 = 65 and the arrow has the 32 pixels from 81 to 113.
    j = tall ? 0.0f : j + ARROW_SLOTS;
    for (int k = 0; k < RECIPE_ENTRIES; ++k) {
        if (r.ingredients[k].item != 0) {
            places.push_back({RECIPE_ENTRIES + k, {LAST_ICON_X - ICON_PITCH * j, TOP_ROW_Y}});
            j += 1.0f;
        }
    }
    return places;
}

// Has to count the products as entryPlaces does, or the arrow would land on an icon: one product
// puts it at 105 - 16 = 89. In two rows it shares the bottom row with the products.
sf::Vector2f arrowCorner(int recipe) {
    const Recipe& r = recipeRow(recipe);
    return {ARROW_X - ICON_PITCH * static_cast<float>(usedEntries(r.products)),
            twoRows(r) ? BOTTOM_ROW_Y : TOP_ROW_Y};
}

sf::Vector2f hudScale(sf::Vector2u windowSize) {
    if (windowSize.x == 0 || windowSize.y == 0) {
        return {1.0f, 1.0f}; // a minimised window shows nothing; keep the scale finite
    }
    const float w = static_cast<float>(windowSize.x);
    const float h = static_cast<float>(windowSize.y);
    const float m = std::min(w, h);
    return {(m / HUD_SIDE) * (HUD_SIDE / w), (m / HUD_SIDE) * (HUD_SIDE / h)};
}

// While opening, progress 0.25 gives 0.75 * -180 = -135; while closing with sx 0.5 it gives 0.25 *
// -180 * 0.5 = -22.5. The expired flag matters only when open, since HudLayout hides a closed
// window whose slide has run out.
float slideOffset(bool open, bool slideExpired, float progress, float sx) {
    if (open) {
        return slideExpired ? 0.0f : (1.0f - progress) * SLIDE_DISTANCE;
    }
    return progress * SLIDE_DISTANCE * sx;
}

HudLayout::HudLayout(sf::Vector2u windowSize, HudPanels panels)
    : state(std::move(panels)), pictureScale(hudScale(windowSize)) {
    const float width = STRIP_PICTURE_WIDTH * (STRIP_SCALE * pictureScale.x);
    const float height = STRIP_PICTURE_HEIGHT * (STRIP_SCALE * pictureScale.y);
    stripBox = {HUD_SIDE / 2.0f - width / 2.0f, HUD_SIDE - height, width, height};
    // Hidden once closed and slid out; behind the help it is not drawn at all.
    const bool sliding = state.slideStarted && !state.slideExpired;
    shown = (state.windowOpen || sliding) && !state.helpOpen;
    offset = slideOffset(state.windowOpen, state.slideExpired, state.slideProgress, pictureScale.x);
}

HudSpot HudLayout::spotAt(sf::Vector2f pointer) const {
    if (shown) {
        if (const int slot = windowSlotAt(pointer); slot != -1) {
            return {HudSpot::Part::WindowCell, slot, false};
        }
        std::size_t place = 0;
        if (const ColumnPanel* panel = panelAt(pointer, place)) {
            return {HudSpot::Part::Panel, panel->recipe, panel->dimmed, entryAt(pointer, place)};
        }
    }
    if (const int cell = stripCellAt(pointer); cell != -1) {
        return {HudSpot::Part::StripCell, cell, false};
    }
    // The strip is asked first, so its cells still answer while the help is open.
    if (state.helpOpen) {
        return {HudSpot::Part::Help, -1, false};
    }
    return {};
}

float HudLayout::windowTop() const {
    return HUD_SIDE / 2.0f - GRID_HEIGHT * 0.5f * GRID_SCALE;
}

sf::Vector2f HudLayout::gridCorner() const {
    return {offset + GRID_LEFT * pictureScale.x, windowTop()};
}

sf::FloatRect HudLayout::gridBox() const {
    const sf::Vector2f corner = gridCorner();
    return {corner.x, corner.y, GRID_WIDTH * GRID_SCALE * pictureScale.x,
            GRID_HEIGHT * GRID_SCALE * pictureScale.y};
}

// Moves against the grid, off the opposite side: with a horizontal scale of 1, offset 0 gives 700
// - 1.5 * 180 = 430, where a panel 270 wide just reaches the right edge, and offset -180 gives
// 700, just out of sight.
sf::Vector2f HudLayout::columnCorner() const {
    return {COLUMN_RIGHT - COLUMN_SHIFT * (COLUMN_WIDTH * pictureScale.x + offset), windowTop()};
}

sf::FloatRect HudLayout::panelBox(std::size_t place) const {
    if (place >= state.column.size()) {
        return {};
    }
    const sf::Vector2f corner = columnCorner();
    float top = corner.y;
    for (std::size_t i = 0; i < place; ++i) {
        // Panels stand one picture height apart in overlay units, whatever the window's height.
        top += PANEL_SCALE * (state.column[i].tall ? TALL_HEIGHT : ROW_HEIGHT);
    }
    const float height = state.column[place].tall ? TALL_HEIGHT : ROW_HEIGHT;
    return {corner.x, top, PANEL_WIDTH * (PANEL_SCALE * pictureScale.x),
            height * (PANEL_SCALE * pictureScale.y)};
}

sf::FloatRect HudLayout::spotBox(const HudSpot& spot) const {
    // Holds both factors despite its name: sx.x across, sx.y down.
    const sf::Vector2f sx(pictureScale);
    switch (spot.part) {
    case HudSpot::Part::StripCell:
        return {stripBox.left + static_cast<float>(spot.index) * cellPitch(), stripBox.top, cellPitch(),
                stripBox.height};
    case HudSpot::Part::WindowCell: {
        const sf::Vector2f corner = gridCorner();
        // The column needs no subtraction because the first window slot, 9, is a multiple of 3:
        // slot 14 lands in column 14 % 3 = 2 and row (14 - 9) / 3 = 1.
        const float c = static_cast<float>(spot.index % GRID_COLUMNS) * GRID_CELL;
        const float r = static_cast<float>((spot.index - FIRST_WINDOW_SLOT) / GRID_COLUMNS) * GRID_CELL;
        return {corner.x + GRID_SCALE * sx.x * c, corner.y + GRID_SCALE * sx.y * r,
                GRID_SCALE * sx.x * GRID_CELL, GRID_SCALE * sx.y * GRID_CELL};
    }
    case HudSpot::Part::Panel:
        for (std::size_t place = 0; place < state.column.size(); ++place) {
            if (state.column[place].recipe == spot.index) {
                return panelBox(place);
            }
        }
        return {};
    default:
        return {};
    }
}

int HudLayout::stripCellAt(sf::Vector2f pointer) const {
    if (!contains(stripBox, pointer)) {
        return -1;
    }
    // The outer edges belong to the first and the last cell.
    const float cell =
        std::floor((pointer.x - stripBox.left - STRIP_EDGE * STRIP_SCALE * pictureScale.x) / cellPitch());
    // At a scale of (1, 1) the strip's left edge gives floor(-3 / 60) = -1 and its last few units
    // give 9; the clamp brings these to 0 and 8.
    return std::clamp(static_cast<int>(cell), 0, TOOLBAR_SLOTS - 1);
}

int HudLayout::windowSlotAt(sf::Vector2f pointer) const {
    const sf::Vector2f corner = gridCorner();
    // Undoes the slide and the scale, so that the cells can be tested at fixed grid pixels, laid
    // out as in spotBox.
    const sf::Vector2f inGrid((pointer.x - corner.x) / GRID_SCALE / pictureScale.x,
                              (pointer.y - corner.y) / GRID_SCALE / pictureScale.y);
    int found = -1;
    for (int s = FIRST_WINDOW_SLOT; s < SLOT_COUNT; ++s) {
        const float c = static_cast<float>(s % GRID_COLUMNS) * GRID_CELL;
        const float r = static_cast<float>((s - FIRST_WINDOW_SLOT) / GRID_COLUMNS) * GRID_CELL;
        if (contains({c, r, GRID_CELL, GRID_CELL}, inGrid)) {
            found = s; // a later cell would win where two overlapped
        }
    }
    return found;
}

// On a hit, place is the panel's position and the pointer leads into this layout's own column, so
// it must not outlive the layout; on a miss, place ends at the column's size.
const ColumnPanel* HudLayout::panelAt(sf::Vector2f pointer, std::size_t& place) const {
    for (place = 0; place < state.column.size(); ++place) {
        if (contains(panelBox(place), pointer)) {
            return &state.column[place];
        }
    }
    return nullptr;
}

// Needs a place that panelAt has found: panelBox tolerates one past the end, but the indexing of
// the column here does not.
int HudLayout::entryAt(sf::Vector2f pointer, std::size_t place) const {
    const sf::FloatRect box = panelBox(place);
    const sf::Vector2f inPicture((pointer.x - box.left) / (PANEL_SCALE * pictureScale.x),
                                 (pointer.y - box.top) / (PANEL_SCALE * pictureScale.y));
    for (const EntryPlace& entry : entryPlaces(state.column[place].recipe)) {
        if (contains({entry.corner.x, entry.corner.y, ICON_SIDE, ICON_SIDE}, inPicture)) {
            return entry.entry;
        }
    }
    return -1;
}

} // namespace trevalon
