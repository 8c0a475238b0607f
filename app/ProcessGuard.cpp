// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ProcessGuard.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ostream>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <unistd.h>

namespace trevalon {

namespace {

bool isOpen(int descriptor) {
    return fcntl(descriptor, F_GETFD) != -1 || errno != EBADF;
}

// Xlib may write the server's refusal to the error stream; the game's own line says it more clearly,
// so the error stream points at /dev/null while the connection is tried.
Display* openQuietly(const char* name) {
    const int savedErrors = dup(STDERR_FILENO);
    const int silence = open("/dev/null", O_WRONLY);
    if (silence != -1) {
        dup2(silence, STDERR_FILENO);
        close(silence);
    }
    Display* const connection = XOpenDisplay(name);
    if (savedErrors != -1) {
        dup2(savedErrors, STDERR_FILENO);
        close(savedErrors);
    }
    return connection;
}

// Set by the signal handler, read by the main loop: a signal handler can only leave a flag behind.
volatile std::sig_atomic_t stopSignalled = 0;

extern "C" void noteStopSignal(int /*signal*/) {
    stopSignalled = 1;
}

} // namespace

ProcessGuard::ProcessGuard() {
    // open() returns the lowest free descriptor, so each closed one is filled in turn.
    for (int descriptor = STDIN_FILENO; descriptor <= STDERR_FILENO; ++descriptor) {
        if (!isOpen(descriptor)) {
            open("/dev/null", O_RDWR);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
}

ProcessGuard::~ProcessGuard() {
    if (display != nullptr) {
        XCloseDisplay(display);
    }
}

bool ProcessGuard::holdDisplay(std::ostream& errors) {
    const char* const name = std::getenv("DISPLAY");
    if (display == nullptr && name != nullptr && *name != '\0') {
        display = openQuietly(name);
    }
    if (display == nullptr) {
        errors << missingDisplayLine(name) << std::endl;
        return false;
    }
    return true;
}

std::string ProcessGuard::missingDisplayLine(const char* display) {
    if (display == nullptr || *display == '\0') {
        return "Trevalon needs a graphical display, but the DISPLAY variable is not set: start it from a "
               "desktop session, or set DISPLAY to a running X server.";
    }
    return std::string("Trevalon needs a graphical display, but none could be opened at DISPLAY=") + display +
           ": check that the DISPLAY variable names a running X server that you may use.";
}

void ProcessGuard::catchStopSignals() {
    struct sigaction action {};
    action.sa_handler = noteStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

bool ProcessGuard::stopRequested() {
    return stopSignalled != 0;
}

} // namespace trevalon
