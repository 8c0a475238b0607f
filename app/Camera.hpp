// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

namespace trevalon {

// The world view: its centre follows the player, its size is the window's size times the zoom.
class Camera {
public:
    // Starts as the given view (the window's default view), whose size is the window's client size.
    explicit Camera(const sf::View& initial) : worldView(initial), clientSize(initial.getSize()) {}

    // Centres the view on a position in squares (the player's); remembers the centre in world pixels.
    void centreOn(double squareX, double squareY);
    // Zooms within the limits: each step up (> 0) enlarges the visible area by 1 / 0.95 (zooms out),
    // each step down shrinks it by 0.95. Zooming in stops once the width is below MIN_ZOOM_WIDTH,
    // tested before the change. Zooming out stops where the view's larger side reaches widestSide():
    // a step that would pass it ends exactly there.
    void zoom(int steps);
    // Fits the view to a new client size, discarding any zoom: one window pixel is again one world
    // pixel. A zero-sized client (a minimised window) keeps the view as it was, so that nothing is
    // ever mapped through an empty view.
    void resize(sf::Vector2u clientSize);
    // The rectangle of world pixels the view shows.
    sf::FloatRect visibleRect() const;
    // The largest side the view may have: MAX_ZOOM_SIDE, or the window's own larger side when the
    // window is larger than that (its whole area is always shown, it just cannot zoom out then).
    float widestSide() const;

    const sf::View& view() const { return worldView; }
    // Last centre given by centreOn, in world pixels.
    sf::Vector2f centre() const { return cameraCentre; }

    static constexpr float MIN_ZOOM_WIDTH = 64.0f;
    // The widest view zooming out gives: 6.25 chunks across. Drawing and ticking what a view holds
    // grows with its area: walking at this width costs a software renderer's frames no more than at
    // zoom 1, where 2,048 pixels put one frame in seventy over 8 ms of CPU and 4,096 half of them
    // (tools/long_walk --zoom-out).
    static constexpr float MAX_ZOOM_SIDE = 1600.0f;

private:
    sf::View worldView;
    sf::Vector2f clientSize;
    sf::Vector2f cameraCentre;
};

} // namespace trevalon
