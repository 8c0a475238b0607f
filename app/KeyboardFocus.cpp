#include "app/KeyboardFocus.hpp"

#include <X11/Xlib.h>

KeyboardFocus::KeyboardFocus() : display(XOpenDisplay(nullptr)) {}

KeyboardFocus::~KeyboardFocus() {
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

bool KeyboardFocus::reaches(unsigned long window) const {
    if (display == nullptr) {
        return false;
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    if (focus == window) {
        return true;
    }
    if (focus != PointerRoot) {
        return false;
    }
    // The keys go to the top-level window under the pointer.
    Window root = None;
    Window topLevel = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned int buttons = 0;
    const bool onScreen = XQueryPointer(display, DefaultRootWindow(display), &root, &topLevel, &rootX, &rootY,
                                        &x, &y, &buttons) == True;
    return onScreen && topLevel != None && holds(topLevel, window);
}

bool KeyboardFocus::holds(unsigned long ancestor, unsigned long window) const {
    // A window manager may have put the window inside a frame of its own; the tree is a few levels deep.
    constexpr int MAX_DEPTH = 16;
    Window current = window;
    for (int depth = 0; depth < MAX_DEPTH && current != None; ++depth) {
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
        if (children != nullptr) {
            XFree(children);
        }
        if (parent == root) {
            return false; // current is the top-level window, and not ancestor
        }
        current = parent;
    }
    return false;
}
