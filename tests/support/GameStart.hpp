// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>

namespace trevalon {

class GameProcess;

// What a started game prints about its world: the terrain seed and the player's start square.
struct Start {
    std::int32_t seed = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Reads the seed and the start square from the console, once the start square's line is complete.
bool parseStart(const std::string& output, Start& start);

// Waits (up to timeoutSeconds) until the running game has printed its whole start, then reads it.
bool awaitStart(const GameProcess& game, Start& start, double timeoutSeconds = 120.0);

// Opens the help and closes it again, which takes a new world's greeting down. Each press waits for
// the screen to show it: two presses that reach a slow game within one pass would count as one.
bool takeGreetingDown(const GameProcess& game, double timeoutSeconds = 60.0);

} // namespace trevalon
