// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GameStart.hpp"

#include <chrono>
#include <optional>
#include <sstream>
#include <thread>

#include "support/GameProcess.hpp"
#include "support/ScreenCompare.hpp"

namespace trevalon {

namespace {

// The number written right after marker in text, if both are there.
std::optional<std::int32_t> numberAfter(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    std::int32_t number = 0;
    // The search result is tested first, because adding the marker's length to npos would wrap
    // round to a small, wrong offset. Text that is no number, or a number beyond 32 bits, also
    // gives nothing.
    if (at == std::string::npos || !(std::istringstream(text.substr(at + marker.size())) >> number)) {
        return std::nullopt;
    }
    return number;
}

} // namespace

bool parseStart(const std::string& output, Start& start) {
    const std::size_t created = output.find("\nPlayer created at square pos :\n");
    // A failed inner search gives npos, and a search from npos fails too, so this also covers a
    // missing y part. Without the line end, a y of 123 could be read as 12 while the game is still
    // writing.
    if (created == std::string::npos ||
        output.find('\n', output.find(" | y : ", created)) == std::string::npos) {
        return false;
    }
    // Cutting here keeps an "x : " printed earlier from being taken for the player's.
    const std::string square = output.substr(created);
    const auto seed = numberAfter(output, "\nGenerator created with random seed : ");
    const auto x = numberAfter(square, "x : ");
    const auto y = numberAfter(square, " | y : ");
    if (!seed || !x || !y) {
        return false;
    }
    // Assigned only once all three numbers are read, so a failure leaves the caller's start
    // untouched.
    start = {*seed, *x, *y};
    return true;
}

bool awaitStart(const GameProcess& game, Start& start, double timeoutSeconds) {
    if (!game.waitForOutput(" | y : ", timeoutSeconds)) {
        return false;
    }
    // The line is written piece by piece.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // These tries add up to about 5 seconds (100 x 50 ms) on top of timeoutSeconds.
        if (parseStart(game.output(), start)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

bool takeGreetingDown(const GameProcess& game, double timeoutSeconds) {
    sf::Image screen;
    for (const bool open : {true, false}) {
        const auto shown = [open](const sf::Image& picture) { return showsHelp(picture) == open; };
        if (!game.xdotool("key h") || !game.waitForScreen(shown, screen, timeoutSeconds)) {
            return false;
        }
    }
    return true;
}

} // namespace trevalon
