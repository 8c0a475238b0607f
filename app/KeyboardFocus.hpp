// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct _XDisplay;

namespace trevalon {

// Asks the X server whether the keyboard's input reaches a window. The server sends key presses to
// the focus window, except that when the focus is PointerRoot (the state of a bare X server without
// a window manager) or a window that holds the pointer's window (the root, a window manager's frame),
// they go to the window under the pointer. SFML's hasFocus only knows the first case.
class KeyboardFocus {
public:
    // Opens a connection of its own to the display that DISPLAY names.
    KeyboardFocus();
    ~KeyboardFocus(); // closes it
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    // Whether the keyboard's input reaches window (an X window id, width x height pixels, without
    // windows of its own inside) now: one round trip while it has the focus, a few otherwise. False
    // when the connection could not be opened.
    bool reaches(unsigned long window, unsigned width, unsigned height) const;
    bool connected() const { return display != nullptr; }

private:
    // Whether the pointer is over window and over no other window that covers it there.
    bool pointerOver(unsigned long window, unsigned width, unsigned height) const;
    // Whether ancestor is window itself or one of the windows it lies in.
    bool holds(unsigned long ancestor, unsigned long window) const;

    _XDisplay* display = nullptr;
};

} // namespace trevalon
