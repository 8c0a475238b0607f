// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/PrivateDisplay.hpp"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trevalon {

namespace {

constexpr int START_TIMEOUT_MS = 20000;
constexpr int FIRST_UNUSED_CANDIDATE = 9000; // far above the numbers servers pick for themselves

} // namespace

PrivateDisplay::PrivateDisplay() {
    int channel[2];
    if (pipe(channel) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        close(channel[0]);
        const int quiet = open("/dev/null", O_WRONLY); // its keymap warnings are no test's business
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        // Xvfb picks a free display number and writes it to the descriptor once it accepts clients.
        const std::string descriptor = std::to_string(channel[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
               "tcp", "-noreset", static_cast<char*>(nullptr));
        // Reached only when Xvfb could not be started; _exit keeps the child from running the test
        // program's exit handlers.
        _exit(127);
    }
    // With the parent's copy of the write end closed, a child that dies early ends the read at
    // once instead of after the timeout.
    close(channel[1]);
    std::string number;
    pollfd ready{channel[0], POLLIN, 0};
    char c = 0;
    // Reads byte by byte up to the line break, so "5\n" becomes ":5"; the timeout applies to each
    // byte.
    while (pid > 0 && poll(&ready, 1, START_TIMEOUT_MS) > 0 && read(channel[0], &c, 1) == 1 && c != '\n') {
        number += c;
    }
    close(channel[0]);
    if (!number.empty()) {
        displayName = ":" + number;
    }
}

PrivateDisplay::~PrivateDisplay() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

void PrivateDisplay::crash() const {
    if (pid > 0) {
        kill(pid, SIGKILL);
    }
}

std::string PrivateDisplay::unusedName() {
    for (int number = FIRST_UNUSED_CANDIDATE;; ++number) {
        const std::string n = std::to_string(number);
        // Either the socket or the lock file is enough to rule a number out.
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + n) &&
            !std::filesystem::exists("/tmp/.X" + n + "-lock")) {
            return ":" + n;
        }
    }
}

} // namespace trevalon
