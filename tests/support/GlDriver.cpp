#include "support/GlDriver.hpp"

#include <X11/Xlib.h>

#include <SFML/Window/Context.hpp>

namespace {

// The graphics library ends the process when it cannot open the display, so ask first.
bool displayReachable() {
    Display* const display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return false;
    }
    XCloseDisplay(display);
    return true;
}

} // namespace

bool keepGlDriverLoaded() {
    static const bool held = [] {
        if (!displayReachable()) {
            return false;
        }
        // Deliberately never destroyed: the context holds the driver and the display connection
        // until exit. The pointer stays reachable, so the leak check does not count it either.
        static const sf::Context* const context = new sf::Context;
        static_cast<void>(context);
        return true;
    }();
    return held;
}
