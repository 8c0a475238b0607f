// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts a program and kills it with SIGKILL a chosen time after its exec: the kill test
// (scripts/kill_check.sh) ends games in their very first milliseconds, while they make their world,
// more precisely than a shell's sleep can.
//
//   kill_after MICROSECONDS PROGRAM [ARGUMENT...]
//       Runs PROGRAM with its standard output on /dev/null and this tool's standard error. Prints
//       "killed_us=N", N the microseconds from the exec to the kill as measured, or "exited=S" when the
//       program ended by itself first (S its status, or 128 + the signal), and exits 0. Exits 1 when
//       the program cannot be started, 2 on misuse.
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/CommandLine.hpp"

namespace trevalon {

namespace {

constexpr std::int64_t NS_PER_US = 1000;
constexpr std::int64_t NS_PER_S = 1000000000;

std::int64_t nowNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * NS_PER_S + now.tv_nsec;
}

void sleepUntil(std::int64_t ns) {
    const timespec at{static_cast<time_t>(ns / NS_PER_S), static_cast<long>(ns % NS_PER_S)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}

// Starts the program; its pid once it has run exec, or -1 (with one line) when it could not.
pid_t start(char** argv) {
    int channel[2];
    if (pipe2(channel, O_CLOEXEC) != 0) {
        std::cerr << "kill_after: no pipe: " << std::strerror(errno) << "\n";
        return -1;
    }
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        execvp(argv[0], argv);
        const int error = errno;
        // The pipe, closed by a successful exec, carries the reason of a failed one.
        static_cast<void>(write(channel[1], &error, sizeof error));
        _exit(127);
    }
    close(channel[1]);
    int error = 0;
    ssize_t got = 0;
    do {
        got = read(channel[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(channel[0]);
    if (child < 0 || got > 0) {
        std::cerr << "kill_after: cannot start " << argv[0] << ": "
                  << std::strerror(child < 0 ? errno : error) << "\n";
        if (child > 0) {
            waitpid(child, nullptr, 0);
        }
        return -1;
    }
    return child;
}

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char** argv) {
    const std::optional<std::int32_t> delayUs = argc >= 3 ? CommandLine::decimalInt32(argv[1]) : std::nullopt;
    if (!delayUs || *delayUs < 0) {
        std::cerr << "usage: kill_after MICROSECONDS PROGRAM [ARGUMENT...]\n";
        return 2;
    }
    const pid_t child = start(argv + 2);
    const std::int64_t execNs = nowNs(); // the exec has happened once the pipe closed
    if (child < 0) {
        return 1;
    }
    sleepUntil(execNs + *delayUs * NS_PER_US);
    kill(child, SIGKILL);
    const std::int64_t killNs = nowNs();
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        std::cout << "killed_us=" << (killNs - execNs) / NS_PER_US << "\n";
    } else {
        std::cout << "exited=" << (WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)) << "\n";
    }
    return 0;
}
