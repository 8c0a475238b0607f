// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace trevalon {

// Where the game window shows what, in window pixels, as the end-to-end tests look at it. The
// overlay's tests draw into a target of the same 700x700 size, where overlay units are window pixels,
// and find the toolbar at the same place.
namespace e2e {

constexpr int SIDE = 700;           // the window's client area
constexpr int CENTRE = 350;         // the camera centre; at start the top-left corner of the player's square
constexpr int COUNTERS_BOTTOM = 40; // the frames-per-second and chunks counters stand above
constexpr int TOOLBAR_TOP = 630;    // the map shows above; the marker's top edge is at 631 (MARKER_TOP)

inline const sf::Vector2i PARK(680, 100);             // where the pointer rests, away from everything checked
inline const sf::IntRect GRID_AREA(10, 48, 184, 582); // the inventory's cells above the toolbar
inline const sf::IntRect PLAYER_AREA(320, 320, 60, 60);
inline const sf::IntRect PARK_AREA(PARK.x - 40, PARK.y - 40, 80, 80);

// The toolbar strip: its 182x22 picture at three times its size, centred on the bottom edge. The
// pointer finds the cells on a pitch of 60 after a picture pixel of edge; what a cell shows (its icon,
// the selection marker) is placed from the strip's left edge plus whole pitches.
constexpr int STRIP_LEFT = 77;
constexpr int STRIP_TOP = 634;
constexpr int STRIP_WIDTH = 546;
constexpr int STRIP_HEIGHT = 66;
constexpr int STRIP_RIGHT = STRIP_LEFT + STRIP_WIDTH; // the first column right of the strip
constexpr int STRIP_EDGE = 3;                         // one picture pixel before the first cell
constexpr int CELL_PITCH = 60;
constexpr int CELL_MIDDLE_Y = STRIP_TOP + STRIP_HEIGHT / 2; // the cells' middle row
constexpr int ICON_INSET = 9;    // an icon's corner right of and below its pitch's corner
constexpr int ICON_SIDE = 48;    // a 16-pixel item picture at three times its size
constexpr int MARKER_OUTSET = 3; // the selection marker reaches a picture pixel beyond its pitch
constexpr int MARKER_TOP = STRIP_TOP - MARKER_OUTSET;

// The first column where the pointer selects cell i (the strip's outer edges belong to the first and
// the last cell), and the cell's middle column.
constexpr int cellLeft(int cell) {
    return STRIP_LEFT + STRIP_EDGE + cell * CELL_PITCH;
}
constexpr int cellMiddleX(int cell) {
    return cellLeft(cell) + CELL_PITCH / 2;
}

// The selection marker's left edge while it frames cell i.
constexpr int markerLeft(int cell) {
    return STRIP_LEFT + cell * CELL_PITCH - MARKER_OUTSET;
}

// Where cell i's icon stands, and its count over it.
inline sf::IntRect iconArea(int cell) {
    return {STRIP_LEFT + cell * CELL_PITCH + ICON_INSET, STRIP_TOP + ICON_INSET, ICON_SIDE, ICON_SIDE};
}

} // namespace e2e

} // namespace trevalon
