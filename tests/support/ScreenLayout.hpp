#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

// Where the game window shows what, in window pixels, as the end-to-end tests look at it.
namespace e2e {

constexpr int SIDE = 700;           // the window's client area
constexpr int CENTRE = 350;         // the camera centre; at start the top-left corner of the player's square
constexpr int COUNTERS_BOTTOM = 40; // the frames-per-second and chunks counters stand above
constexpr int TOOLBAR_TOP = 630;    // the marker's top edge is at 631

inline const sf::Vector2i PARK(680, 100);             // where the pointer rests, away from everything checked
inline const sf::IntRect GRID_AREA(10, 48, 184, 582); // the inventory's cells above the toolbar
inline const sf::IntRect PLAYER_AREA(320, 320, 60, 60);
inline const sf::IntRect PARK_AREA(PARK.x - 40, PARK.y - 40, 80, 80);

} // namespace e2e
