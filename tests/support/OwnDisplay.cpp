// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/OwnDisplay.hpp"

#include <cstdlib>

namespace trevalon {

OwnDisplay::OwnDisplay() {
    if (const char* current = std::getenv("DISPLAY")) {
        // Copied, because a later setenv may invalidate the pointer from getenv.
        previous = current;
        hadPrevious = true;
    }
    if (ready()) {
        setenv("DISPLAY", server.name().c_str(), 1);
    }
}

OwnDisplay::~OwnDisplay() {
    if (hadPrevious) {
        setenv("DISPLAY", previous.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

bool OwnDisplay::setLayout(const std::string& layout) const {
    // The ready() test must come first: with an empty server name, setxkbmap would take the layout
    // as the value of -display.
    return ready() && std::system(("setxkbmap -display " + server.name() + " " + layout).c_str()) == 0;
}

} // namespace trevalon
