// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <iosfwd>
#include <string>

struct _XDisplay;

namespace trevalon {

// Shields the game from the way it was started: launchers that close the standard descriptors, a
// standard output whose reader has gone, and sessions without a graphical display. Built first thing
// in main and kept until the end.
class ProcessGuard {
public:
    // Opens /dev/null on each standard descriptor (0 to 2) that is closed, so that no file or display
    // connection opened later takes its number and receives the console messages; and makes a write
    // into a pipe whose reader has gone fail with an error, which the output streams ignore, instead
    // of killing the game.
    ProcessGuard();
    ~ProcessGuard(); // closes the display connection
    ProcessGuard(const ProcessGuard&) = delete;
    ProcessGuard& operator=(const ProcessGuard&) = delete;

    // Opens a connection to the X display that the DISPLAY variable names and keeps it for the guard's
    // life: an X server that resets when its last client leaves would otherwise reset between this
    // check and the window's own connection. When none can be opened, writes the one line of
    // missingDisplayLine to errors and returns false; the game must then stop before other output.
    bool holdDisplay(std::ostream& errors);

    // From now on SIGTERM, SIGINT and SIGHUP (a closed terminal, a logout) ask the game to end as a
    // close request does, so that it saves; stopRequested says whether one came. SIGQUIT keeps its
    // default: it is the request for a core dump, to see where a stuck game stands, and the world file
    // survives it as it survives any kill.
    void catchStopSignals();
    static bool stopRequested();

    // What the game says when it cannot open display (the DISPLAY variable; null when it is not set).
    static std::string missingDisplayLine(const char* display);

private:
    _XDisplay* display = nullptr;
};

} // namespace trevalon
