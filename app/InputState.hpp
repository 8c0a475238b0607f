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
    // Remembers a key press or release, a button press or release, or a wheel step (delta > 0: up,
    // else down). Losing the focus forgets the keys and buttons down, since their releases go to
    // another window.
    // Other events are not input state and are ignored.
    void record(const sf::Event& event);

    // KeyPressed codes of the last frame, in arrival order, repeats included.
    const std::vector<sf::Keyboard::Key>& keysPressed() const { return keys; }
    // The same without the repeats: only presses of a key that was up, in arrival order.
    const std::vector<sf::Keyboard::Key>& keysStruck() const { return struck; }
    bool leftClicked() const { return left; }
    bool rightClicked() const { return right; }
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
};

} // namespace trevalon
