// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "support/GameProcess.hpp"

namespace trevalon {

// A key or mouse button held down through xdotool for the life of the object, so that a failing step
// never leaves it down for the tests after it.
class HeldInput {
public:
    // device is "key" or "mouse"; name is the key's name or the button's number.
    HeldInput(const GameProcess& game, const std::string& device, const std::string& name)
        : game(game), device(device), name(name) {
        game.xdotool(device + "down " + name);
    }
    ~HeldInput() { game.xdotool(device + "up " + name); }
    HeldInput(const HeldInput&) = delete;
    HeldInput& operator=(const HeldInput&) = delete;

private:
    const GameProcess& game;
    std::string device;
    std::string name;
};

} // namespace trevalon
