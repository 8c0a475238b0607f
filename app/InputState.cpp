// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/InputState.hpp"

#include <algorithm>

namespace trevalon {

// Sorts window events into two kinds of state: what arrived since the last clear, and what is
// still held or outside, which outlives it. Calling clear before a frame's first record keeps old
// presses from counting again.
void InputState::clear() {
    keys.clear();
    struck.clear();
    left = false;
    right = false;
    wheelUp = false;
    wheelDown = false;
}

void InputState::record(const sf::Event& event) {
    switch (event.type) {
    case sf::Event::KeyPressed:
        keys.push_back(event.key.code);
        // A held key repeats its KeyPressed without any KeyReleased in between.
        if (std::find(down.begin(), down.end(), event.key.code) == down.end()) {
            // Press, repeat, release, press within one frame gives three entries in keys but two
            // here.
            struck.push_back(event.key.code);
            down.push_back(event.key.code);
        }
        break;
    case sf::Event::KeyReleased:
        down.erase(std::remove(down.begin(), down.end(), event.key.code), down.end());
        break;
    case sf::Event::LostFocus:
        // Presses already recorded this frame stay in keys and struck, so they still count.
        down.clear();
        buttonsDown.clear();
        break;
    case sf::Event::MouseLeft:
        outside = true;
        break;
    case sf::Event::MouseEntered:
        outside = false;
        break;
    case sf::Event::MouseWheelScrolled:
        (event.mouseWheelScroll.delta > 0 ? wheelUp : wheelDown) = true;
        break;
    case sf::Event::MouseButtonReleased:
        // Leaves left and right set; erasing a button whose press was never recorded does nothing.
        buttonsDown.erase(event.mouseButton.button);
        break;
    case sf::Event::MouseButtonPressed:
        buttonsDown.insert(event.mouseButton.button);
        if (event.mouseButton.button == sf::Mouse::Left) {
            left = true;
        } else if (event.mouseButton.button == sf::Mouse::Right) {
            right = true;
        }
        break;
    default:
        break;
    }
}

} // namespace trevalon
