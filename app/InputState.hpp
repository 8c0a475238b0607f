#pragma once

#include <vector>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

// The edge events of one frame that the player actions read: key presses, mouse button presses and
// wheel steps. Valid from the end of one frame until the start of the next. It also follows which keys
// are down across frames, to tell a key's new press from the repeats of a key held down.
class InputState {
public:
    // Forgets the last frame's events; the keys down stay down.
    void clear();
    // Remembers a key press or release, a left or right button press, or a wheel step (delta > 0: up,
    // else down). Losing the focus forgets the keys down, since their releases go to another window.
    // Other events are not input state and are ignored.
    void record(const sf::Event& event);

    // KeyPressed codes of the last frame, in arrival order, repeats included.
    const std::vector<sf::Keyboard::Key>& keysPressed() const { return keys; }
    // The same without the repeats: only presses of a key that was up, in arrival order.
    const std::vector<sf::Keyboard::Key>& keysStruck() const { return struck; }
    bool leftClicked() const { return left; }
    bool rightClicked() const { return right; }
    // The wheel moved up (positive delta) or down (zero or negative) last frame.
    bool wheelMoved(bool up) const { return up ? wheelUp : wheelDown; }

private:
    std::vector<sf::Keyboard::Key> keys;
    std::vector<sf::Keyboard::Key> struck;
    std::vector<sf::Keyboard::Key> down; // pressed and not released since
    bool left = false;
    bool right = false;
    bool wheelUp = false;
    bool wheelDown = false;
};
