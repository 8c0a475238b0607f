// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "support/PrivateDisplay.hpp"

namespace trevalon {

// A virtual X display of this test's own (a PrivateDisplay), made the process's DISPLAY for its
// lifetime, so that a test may change the keyboard layout or hold keys and buttons without touching
// any other test. It keeps its settings while clients come and go.
class OwnDisplay {
public:
    OwnDisplay();
    ~OwnDisplay(); // gives DISPLAY back, then the server ends
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    // True once the server accepts clients.
    bool ready() const { return !server.name().empty(); }
    // The display's name, for example ":5".
    const std::string& display() const { return server.name(); }
    // Sets the keyboard layout ("us", "fr") with setxkbmap; true when it succeeded.
    bool setLayout(const std::string& layout) const;

private:
    PrivateDisplay server;
    std::string previous;
    bool hadPrevious = false;
};

} // namespace trevalon
