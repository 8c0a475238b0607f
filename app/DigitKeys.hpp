// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <vector>

struct _XDisplay;

namespace trevalon {

// The digit keys a player presses in a window, known by their place on the keyboard rather than by
// the symbol they type: the number row's keys type '&', 'é', '"' … on a French layout and only give
// digits with Shift, yet they are the keys a player reaches for to pick a toolbar slot. It watches the
// window's key presses on an X connection of its own, which sees the same presses as the window's.
class DigitKeys {
public:
    // Opens a connection of its own to the display that DISPLAY names.
    DigitKeys();
    ~DigitKeys(); // closes it
    DigitKeys(const DigitKeys&) = delete;
    DigitKeys& operator=(const DigitKeys&) = delete;

    // Starts watching the key presses of window (an X window id); false without a connection.
    bool watch(unsigned long window);
    // The digits (1-9) of the number-row and numpad keys pressed since the last call, in the order
    // they came; presses of other keys are left out. Follows changes of the keyboard's layout.
    std::vector<int> pressedDigits();

private:
    // Finds the keys that carry the digits 1-9 at any shift level in the layout now.
    void learnLayout();

    _XDisplay* display = nullptr;
    std::array<int, 256> digitOfKey{}; // by key code; 0 for a key that carries no digit
};

} // namespace trevalon
