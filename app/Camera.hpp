#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

// The world view: its centre follows the player, its size is the window's size times the zoom.
class Camera {
public:
    // Starts as the given view (the window's default view).
    explicit Camera(const sf::View& initial) : worldView(initial) {}

    // Centres the view on a position in squares (the player's); remembers the centre in world pixels.
    void centreOn(double squareX, double squareY);
    // Zooms within the width limits: each step up (> 0) enlarges the visible area by 1 / 0.95 (zooms
    // out), each step down shrinks it by 0.95. Limits are tested before the change, so the width can
    // end a little beyond them.
    void zoom(int steps);
    // Fits the view to a new client size, discarding any zoom: one window pixel is again one world
    // pixel. A zero-sized client (a minimised window) keeps the view as it was, so that nothing is
    // ever mapped through an empty view.
    void resize(sf::Vector2u clientSize);
    // The rectangle of world pixels the view shows.
    sf::FloatRect visibleRect() const;

    const sf::View& view() const { return worldView; }
    // Last centre given by centreOn, in world pixels.
    sf::Vector2f centre() const { return cameraCentre; }

    static constexpr float MIN_ZOOM_WIDTH = 64.0f;
    static constexpr float MAX_ZOOM_WIDTH = 100000.0f;

private:
    sf::View worldView;
    sf::Vector2f cameraCentre;
};
