// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/KeyboardFocus.hpp"

#include <X11/Xlib.h>

namespace trevalon {

KeyboardFocus::KeyboardFocus() : display(XOpenDisplay(nullptr)) {}

KeyboardFocus::~KeyboardFocus() {
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

bool KeyboardFocus::reaches(unsigned long window, unsigned width, unsigned height) const {
    if (display == nullptr) {
        return false;
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    if (focus == window) {
        return true;
    }
    // PointerRoot is a special value, not a window in the tree, so holds() would never find it.
    if (focus == None || (focus != PointerRoot && !holds(focus, window))) {
        return false;
    }
    return pointerOver(window, width, height);
}

bool KeyboardFocus::pointerOver(unsigned long window, unsigned width, unsigned height) const {
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    if (XQueryPointer(display, window, &root, &child, &rootX, &rootY, &x, &y, &buttons) != True) {
        return false; // on another screen
    }
    const bool inside =
        x >= 0 && y >= 0 && static_cast<unsigned>(x) < width && static_cast<unsigned>(y) < height;
    if (!inside) {
        return false;
    }
    // Another top-level window may lie over this one there.
    Window topLevel = None;
    // Asked relative to the root, the child returned is the root's direct child under the pointer:
    // the window itself or the frame around it. This overwrites x and y, so inside is worked out
    // before.
    XQueryPointer(display, root, &root, &topLevel, &rootX, &rootY, &x, &y, &buttons);
    return topLevel != None && holds(topLevel, window);
}

bool KeyboardFocus::holds(unsigned long ancestor, unsigned long window) const {
    // A window manager puts a window inside a frame or two of its own; the tree is a few levels deep.
    constexpr int MAX_DEPTH = 16;
    Window current = window;
    // For a window in one frame, holds(root, window) compares the window, the frame, then the
    // root, and succeeds on the third turn.
    for (int depth = 0; depth < MAX_DEPTH; ++depth) {
        if (current == ancestor) {
            return true;
        }
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) {
            return false;
        }
        // Xlib allocates the child list even though only the parent is wanted.
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == None) {
            return false; // current is the root
        }
        current = parent;
    }
    return false;
}

} // namespace trevalon
