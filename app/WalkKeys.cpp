// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/WalkKeys.hpp"

namespace trevalon {

// Turns held keys into four walking directions, each set on its own, so opposite keys held
// together set both. heldWalkKeys runs the same mapping on the live keyboard; a caller of walkKeys
// supplies its own test.
MoveKeys walkKeys(const std::function<bool(sf::Keyboard::Key)>& held) {
    MoveKeys keys;
    keys.up = held(sf::Keyboard::Z) || held(sf::Keyboard::W) || held(sf::Keyboard::Up);
    keys.left = held(sf::Keyboard::Q) || held(sf::Keyboard::A) || held(sf::Keyboard::Left);
    keys.down = held(sf::Keyboard::S) || held(sf::Keyboard::Down);
    keys.right = held(sf::Keyboard::D) || held(sf::Keyboard::Right);
    return keys;
}

MoveKeys heldWalkKeys() {
    return walkKeys([](sf::Keyboard::Key key) { return sf::Keyboard::isKeyPressed(key); });
}

} // namespace trevalon
