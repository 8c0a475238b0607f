// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GlDriver.hpp"

#include <X11/Xlib.h>

#include <SFML/Window/Context.hpp>

namespace trevalon {

bool keepGlDriverLoaded() {
    static const bool held = [] {
        // The graphics library ends the process when it cannot open the display, so ask first; and
        // stay connected until it is, since a server that resets when its last client leaves would
        // refuse it in between.
        Display* const probe = XOpenDisplay(nullptr);
        if (probe == nullptr) {
            return false;
        }
        // Deliberately never destroyed: the context holds the driver and the display connection
        // until exit. The pointer stays reachable, so the leak check does not count it either.
        static const sf::Context* const context = new sf::Context;
        static_cast<void>(context);
        XCloseDisplay(probe);
        return true;
    }();
    return held;
}

} // namespace trevalon
