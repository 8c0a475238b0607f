// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include <SFML/Window/Keyboard.hpp>

#include "entities/Player.hpp"

namespace trevalon {

// The keys that steer the player. Keys are known by the letter printed on them, so each direction has
// the key of both the AZERTY and the QWERTY/QWERTZ layout (up: Z or W, left: Q or A; down S, right D)
// and an arrow key.

// The directions whose keys held reports as held.
MoveKeys walkKeys(const std::function<bool(sf::Keyboard::Key)>& held);
// The directions whose keys the keyboard holds now, whatever window has the focus.
MoveKeys heldWalkKeys();

} // namespace trevalon
