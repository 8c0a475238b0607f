// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/DigitKeys.hpp"

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace trevalon {

DigitKeys::DigitKeys() : display(XOpenDisplay(nullptr)) {
    if (display != nullptr) {
        learnLayout();
    }
}

DigitKeys::~DigitKeys() {
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

bool DigitKeys::watch(unsigned long window) {
    if (display == nullptr) {
        return false;
    }
    // Every client chooses its own events on a window: the game's own connection keeps its own.
    XSelectInput(display, window, KeyPressMask);
    XFlush(display);
    return true;
}

std::vector<int> DigitKeys::pressedDigits() {
    std::vector<int> digits;
    if (display == nullptr) {
        return digits;
    }
    while (XPending(display) > 0) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == KeyPress) {
            const int digit = digitOfKey[event.xkey.keycode & 0xFF];
            if (digit != 0) {
                digits.push_back(digit);
            }
        } else if (event.type == MappingNotify) {
            // Sent to every client when the layout changes (setxkbmap, a layout switch).
            XRefreshKeyboardMapping(&event.xmapping);
            learnLayout();
        }
    }
    return digits;
}

void DigitKeys::learnLayout() {
    digitOfKey.fill(0);
    // The number row carries its digit with or without Shift depending on the layout, the numpad with
    // or without Num Lock; a key is found whatever level its digit sits on.
    for (int digit = 1; digit <= 9; ++digit) {
        for (const KeySym symbol :
             {static_cast<KeySym>(XK_0 + digit), static_cast<KeySym>(XK_KP_0 + digit)}) {
            const KeyCode key = XKeysymToKeycode(display, symbol);
            if (key != 0) {
                digitOfKey[key] = digit;
            }
        }
    }
}

} // namespace trevalon
