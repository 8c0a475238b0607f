// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/DisplayLoss.hpp"

#include <cstdlib>
#include <iostream>

#include <X11/Xlib.h>

namespace trevalon {

namespace {

// The DisplayLoss whose handler Xlib calls, or null. Xlib's handler is one C function for the whole
// process and is given nothing but the display, so the object it works for must be found here: the
// one piece of state this file keeps outside an object, set and cleared only by DisplayLoss's
// constructor and destructor.
DisplayLoss* active = nullptr;

extern "C" int endOnLostDisplay(Display* display) {
    const char* const name = display != nullptr ? DisplayString(display) : nullptr;
    const int status =
        active != nullptr ? active->handleLoss(name != nullptr ? name : "") : DisplayLoss::LOST_STATUS;
    std::cout.flush();
    // Not exit(): its atexit handlers would tear down what the game's objects still use on the
    // stack below this call. What there was to save is on the disk already.
    std::_Exit(status);
}

} // namespace

DisplayLoss::DisplayLoss(std::ostream& errorStream) : errors(&errorStream) {
    active = this;
    previous = XSetIOErrorHandler(endOnLostDisplay);
}

DisplayLoss::~DisplayLoss() {
    XSetIOErrorHandler(previous);
    active = nullptr;
}

int DisplayLoss::handleLoss(const std::string& displayName) {
    std::optional<bool> saved;
    if (!handled && finalSave) {
        handled = true;
        saved = finalSave();
    }
    handled = true;
    *errors << lostLine(displayName, saved) << std::endl;
    return LOST_STATUS;
}

std::string DisplayLoss::lostLine(const std::string& displayName, std::optional<bool> saved) {
    const std::string display = displayName.empty() ? "display" : "display " + displayName;
    const std::string lost = "trevalon: the connection to the " + display + " was lost; ";
    if (!saved) {
        return lost + "the game ends";
    }
    return lost +
           (*saved ? "the world was saved and the game ends" : "the game ends without its last changes");
}

} // namespace trevalon
