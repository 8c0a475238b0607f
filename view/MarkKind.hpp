// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace trevalon {

// How the pointer's mark looks on its square. The actions choose it from the rules; the pictures only
// draw it, so that a square where a click does nothing never looks like one where it acts.
enum class MarkKind {
    Acts, // the button would break, place or strike there
    Idle, // it would do nothing: nothing to break, a hidden square, a corner out of reach
};

} // namespace trevalon
