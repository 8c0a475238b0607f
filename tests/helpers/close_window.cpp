// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Sends a window-manager close request (WM_DELETE_WINDOW) to the top-level window with the given title,
// as a window manager does when the user clicks the close button. Exits 1 when no such window exists.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

namespace {

// Searches depth first: the window itself, then its children in turn. Returns the first match, or
// 0 when neither the window nor anything below it has exactly this title.
Window findByName(Display* display, Window window, const char* name) {
    char* windowName = nullptr;
    if (XFetchName(display, window, &windowName) && windowName != nullptr) {
        const bool match = std::strcmp(windowName, name) == 0;
        // Xlib allocates the name, so it is released before either way out of this block.
        XFree(windowName);
        if (match) {
            return window;
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && found == 0; ++i) {
            found = findByName(display, children[i], name);
        }
        if (children != nullptr) {
            // The child list is also Xlib's allocation, and is freed after the recursion has
            // finished with it.
            XFree(children);
        }
    }
    return found;
}

} // namespace

// Exits 2 without a title and 1 without a display. A 0 means the request was sent, not that the
// window has closed.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: close_window <title>\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return 1;
    }
    const Window target = findByName(display, DefaultRootWindow(display), argv[1]);
    if (target == 0) {
        XCloseDisplay(display);
        return 1;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    // Format 32 makes Xlib read the payload as longs, which is why data.l is filled.
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
    XCloseDisplay(display);
    return 0;
}
