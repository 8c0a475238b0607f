#pragma once

struct _XDisplay;

// Asks the X server whether the keyboard's input reaches a window: the window has the input focus,
// or the focus follows the pointer (PointerRoot, the state of a bare X server without a window
// manager) and the pointer is over the window. SFML's hasFocus only knows the first case.
class KeyboardFocus {
public:
    // Opens a connection of its own to the display that DISPLAY names.
    KeyboardFocus();
    ~KeyboardFocus(); // closes it
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    // Whether the keyboard's input reaches window (an X window id) now: one or two round trips to the
    // server. False when the connection could not be opened.
    bool reaches(unsigned long window) const;
    bool connected() const { return display != nullptr; }

private:
    // Whether ancestor is window itself or one of the windows it lies in (a window manager's frame).
    bool holds(unsigned long ancestor, unsigned long window) const;

    _XDisplay* display = nullptr;
};
