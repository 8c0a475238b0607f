#pragma once

#include <cstdint>
#include <vector>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Event.hpp>

class Toolbar;

// The game's one window: opens it, owns the world view (camera and zoom), turns each frame's events
// into the input state the player actions read, counts frames per second, maps the pointer to world
// coordinates and draws each frame.
class GameWindow : public sf::RenderWindow {
public:
    // Opens the 700x700 window titled "Trevalon", with no frame-rate limit.
    GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame: counts it, collects the events into the input state, draws the map and the overlay
    // and displays. Returns false, before drawing anything, when a close request arrived.
    bool frame();

    // Applies one event to the input state and the view. Returns false for a close request.
    // leftShiftHeld tells whether Left Shift is down at that moment (the wheel then zooms).
    bool handleEvent(const sf::Event& event, bool leftShiftHeld);

    // True when a KeyPressed event with this code arrived during the last frame.
    bool keyPressed(sf::Keyboard::Key key) const;
    // The wheel moved up (positive delta) or down (zero or negative) without Left Shift last frame.
    bool wheelMoved(bool up) const { return up ? wheelUp : wheelDown; }
    // Pointer position in world pixels, clamped to the client area.
    sf::Vector2f mouseWorldPosition() const;
    // Pointer position in the 700x700 overlay units, not clamped.
    sf::Vector2f mouseHudPosition() const;
    // Zooms the view by 0.95 per step in (steps < 0 enlarges the area) within its width limits.
    void zoom(int steps);

    Toolbar* hud = nullptr; // draws the overlay; not owned
    sf::View view;
    sf::Vector2f cameraCentre;
    bool leftClicked = false;
    bool rightClicked = false;
    std::vector<sf::Keyboard::Key> keysPressed;
    bool wheelUp = false;
    bool wheelDown = false;
    std::int64_t lastSecond = 0;
    int framesThisSecond = 0;
    int fps = 0;
    int chunksLoading = 0;

private:
    void countFrame();
    void clearEdgeEvents();
    // The pointer relative to the client area, as the system reports it.
    sf::Vector2i pointerInClient() const;
};
