#pragma once

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>

#include "app/Camera.hpp"
#include "app/FpsCounter.hpp"
#include "app/InputState.hpp"
#include "world/MapDisplay.hpp"

class Toolbar;

// The game's one window: opens it and, once per frame, collects the events into the input state,
// draws the map through the camera, then the overlay, and displays. It owns what the screen shows of
// the World (the chunk pictures and entity draw sets) and maps the pointer to world and overlay units.
class GameWindow : public sf::RenderWindow {
public:
    // Opens the 700x700 window titled "Trevalon", with no frame-rate limit.
    GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // One frame: counts it, collects the events into the input state, draws the map and the overlay
    // and displays. Returns false, before drawing anything, when a close request arrived.
    bool frame();

    // Applies one event to the input state and the camera. Returns false for a close request.
    // leftShiftHeld tells whether Left Shift is down at that moment (the wheel then zooms).
    bool handleEvent(const sf::Event& event, bool leftShiftHeld);

    // Pointer position in world pixels, clamped to the client area.
    sf::Vector2f mouseWorldPosition() const;
    // Pointer position in the 700x700 overlay units, not clamped.
    sf::Vector2f mouseHudPosition() const;
    // Zooms the camera (see Camera::zoom) and makes its view current.
    void zoom(int steps);
    // Centres the camera on a position in squares (the player's) and makes its view current.
    void centreOn(double squareX, double squareY);
    // Sets the object that draws the overlay each frame (not owned; null draws none).
    void setHud(Toolbar* overlay) { hud = overlay; }

    const InputState& input() const { return inputState; }
    const Camera& camera() const { return worldCamera; }
    MapDisplay& map() { return mapDisplay; }
    const MapDisplay& map() const { return mapDisplay; }
    // Frames counted in the last completed second.
    int fps() const { return fpsCounter.fps(); }

private:
    // The pointer relative to the client area, as the system reports it.
    sf::Vector2i pointerInClient() const;

    Toolbar* hud = nullptr;
    Camera worldCamera;
    MapDisplay mapDisplay{worldCamera.view()}; // loads chunks around the camera's centre
    InputState inputState;
    FpsCounter fpsCounter;
};
