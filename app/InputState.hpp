// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <set>
#include <vector>

#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace trevalon {

// The edge events of one frame that the player actions read: key presses, mouse button presses and
// wheel steps. Valid from the end of one frame until the start of the next. It also follows which keys
// are down across frames, to tell a key's new press from the repeats of a key held down.
class InputState {
public:
    // Forgets the last frame's events; the keys down stay down.
    void clear();
    // Remembers a key press or release, a button press or release, a wheel step (delta > 0: up,
    // else down), or the pointer leaving or entering the window. Losing the focus forgets the keys and
    // buttons down, since their releases go to another window.
    // Other events are not input state and are ignored.
    void record(const sf::Event& event);

    // KeyPressed codes of the last frame, in arrival order, repeats included.
    const std::vector<sf::Keyboard::Key>& keysPressed() const { return keys; }
    // The same without the repeats: only presses of a key that was up, in arrival order.
    const std::vector<sf::Keyboard::Key>& keysStruck() const { return struck; }
    // A press of that button came last frame, whether or not the button is still down: a click
    // shorter than a frame is a press all the same.
    bool leftClicked() const { return left; }
    bool rightClicked() const { return right; }
    // The pointer left the window (or another window came over it under the pointer) and has not
    // come back since. It stays so across frames.
    bool pointerOutside() const { return outside; }
    // Some key or mouse button was pressed in this window and not released since: held input acts
    // every frame.
    bool anyHeld() const { return !down.empty() || !buttonsDown.empty(); }
    // Some key was pressed in this window and not released since.
    bool anyKeyDown() const { return !down.empty(); }
    // The wheel moved up (positive delta) or down (zero or negative) last frame.
    bool wheelMoved(bool up) const { return up ? wheelUp : wheelDown; }

private:
    std::vector<sf::Keyboard::Key> keys;
    std::vector<sf::Keyboard::Key> struck;
    std::vector<sf::Keyboard::Key> down; // pressed and not released since
    std::set<sf::Mouse::Button> buttonsDown;
    bool left = false;
    bool right = false;
    bool wheelUp = false;
    bool wheelDown = false;
    bool outside = false; // until the pointer leaves: a window opened under it is entered unseen
};

} // namespace trevalon
