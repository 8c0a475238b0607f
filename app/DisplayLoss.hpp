// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

struct _XDisplay;

namespace trevalon {

// What the game does when its connection to the X display is lost: the X server was killed, or went
// with the session. Xlib notices it inside whichever call met the closed connection, calls one
// process-wide handler and ends the process as soon as that handler returns, with no way back into
// the game's loop. While a DisplayLoss lives, that handler is its own and never returns: it runs the
// final save the game set, says what happened in one line on the error stream and ends the process
// with LOST_STATUS.
//
// The game uses X on its main thread only, and changes its World between X calls, never across one:
// whichever call meets the loss, the World is whole and the saver thread holds none of the locks the
// final save waits on.
class DisplayLoss {
public:
    // Writes everything the player changed and waits until it is on the disk; returns whether it
    // went through (and has said why not when it did not). It must make no X call.
    using FinalSave = std::function<bool()>;

    // The status the game ends with when its display is lost, saved or not: it did not end as asked.
    static constexpr int LOST_STATUS = 1;

    // Takes over Xlib's handler for the object's life; the one before comes back at destruction.
    // Lines go to errors, which must outlive the object. One DisplayLoss at a time.
    explicit DisplayLoss(std::ostream& errors);
    ~DisplayLoss();
    DisplayLoss(const DisplayLoss&) = delete;
    DisplayLoss& operator=(const DisplayLoss&) = delete;

    // What the loss saves from now on; an empty one: nothing left to save.
    void setFinalSave(FinalSave save) { finalSave = std::move(save); }

    // The handler's work before the process ends: runs the final save (once: a second loss saves
    // nothing more), writes the line naming the display and what became of the world, and returns
    // the status to end with.
    int handleLoss(const std::string& displayName);

    // The line for a display lost with the world saved (true), unsaved, or nothing to save (empty).
    static std::string lostLine(const std::string& displayName, std::optional<bool> saved);

private:
    std::ostream* errors = nullptr; // not owned
    FinalSave finalSave;
    bool handled = false;
    int (*previous)(_XDisplay*) = nullptr; // Xlib's handler before this one
};

} // namespace trevalon
