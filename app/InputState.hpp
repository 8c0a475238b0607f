#pragma once

#include <vector>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

// The edge events of one frame that the player actions read: key presses, mouse button presses and
// wheel steps. Valid from the end of one frame until the start of the next.
class InputState {
public:
    // Forgets the last frame's events.
    void clear();
    // Remembers a key press, a left or right button press, or a wheel step (delta > 0: up, else
    // down); other events are not input state and are ignored.
    void record(const sf::Event& event);

    // KeyPressed codes of the last frame, in arrival order, repeats included.
    const std::vector<sf::Keyboard::Key>& keysPressed() const { return keys; }
    bool leftClicked() const { return left; }
    bool rightClicked() const { return right; }
    // The wheel moved up (positive delta) or down (zero or negative) last frame.
    bool wheelMoved(bool up) const { return up ? wheelUp : wheelDown; }

private:
    std::vector<sf::Keyboard::Key> keys;
    bool left = false;
    bool right = false;
    bool wheelUp = false;
    bool wheelDown = false;
};
