// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include <sys/types.h>

namespace trevalon {

// An Xvfb server of its own for one test, so that tests that drive the keyboard and the pointer never
// share them with a test running at the same moment. It does not reset when its last client leaves,
// so a probe that connects and leaves before the game connects is harmless.
class PrivateDisplay {
public:
    PrivateDisplay();  // starts the server and waits until it accepts connections
    ~PrivateDisplay(); // ends it
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // The value of DISPLAY that reaches it (":N"); empty when the server could not be started.
    const std::string& name() const { return displayName; }

    // Kills the server at once (SIGKILL), as a crash or a lost session would: every client's connection
    // breaks. The destructor still collects it.
    void crash() const;

    // A display name that no server on this machine answers to.
    static std::string unusedName();

private:
    pid_t pid = -1;
    std::string displayName;
};

} // namespace trevalon
