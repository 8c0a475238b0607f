// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace trevalon {

// What became of one thing the player asked of the game: the map, the slots or the toolbar. Every
// rule answers with one of these, so that callers never decode special values.
enum class Outcome {
    Done,       // carried out
    Missed,     // nothing there to act on: nothing changed
    Refused,    // not allowed there (a hidden block, a cell that does not exist)
    CornerOnly, // refused: the block is reachable only across one corner
    Unchanged,  // allowed, but it was already so: nothing changed
    NoRoom,     // refused: what it would hand to the player finds no room in the slots
};

} // namespace trevalon
