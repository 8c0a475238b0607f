// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures from outside how long a program takes from exec to its first drawn frame: starts it RUNS
// times as a fresh process, watches the display for its top-level window and samples the window's
// pixels every millisecond until they change from what the window showed when it was mapped, which
// only the first displayed frame does, and reads the program's resident memory (VmRSS) at that moment.
// Prints each run and the medians, then ends each program.
//
//   first_frame RUNS PROGRAM [ARGS...]      (run under a display, e.g. Xvfb)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "app/CommandLine.hpp"

namespace trevalon {

namespace {

constexpr int SAMPLES_PER_SIDE = 8;
constexpr double TIMEOUT_MS = 20000.0;
constexpr useconds_t POLL_US = 1000;

double nowMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// An 8x8 grid of pixels spread over the window.
std::vector<unsigned long> sample(Display* display, Window window, int width, int height) {
    std::vector<unsigned long> pixels;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return pixels;
    }
    for (int j = 0; j < SAMPLES_PER_SIDE; ++j) {
        for (int i = 0; i < SAMPLES_PER_SIDE; ++i) {
            pixels.push_back(XGetPixel(image, (2 * i + 1) * width / (2 * SAMPLES_PER_SIDE),
                                       (2 * j + 1) * height / (2 * SAMPLES_PER_SIDE)));
        }
    }
    XDestroyImage(image);
    return pixels;
}

// The process's resident memory in MB from /proc, negative when it cannot be read.
double residentMb(pid_t process) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return -1.0;
}

pid_t launch(char** argv) {
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        execvp(argv[0], argv);
        _exit(127);
    }
    return child;
}

struct Timing {
    double mappedMs = -1.0;   // exec to the window's mapping
    double frameMs = -1.0;    // exec to the first frame
    double residentMb = -1.0; // the program's VmRSS once its first frame showed
};

// Times from exec; negative when the window or the frame never came.
Timing measure(Display* display, char** argv) {
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True);
    const double start = nowMs();
    const pid_t child = launch(argv);
    Window window = 0;
    while (window == 0 && nowMs() - start < TIMEOUT_MS) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && event.xmap.event == root) {
                window = event.xmap.window;
            }
        }
        usleep(POLL_US);
    }
    Timing result;
    if (window != 0) {
        result.mappedMs = nowMs() - start;
        XWindowAttributes attributes{};
        XGetWindowAttributes(display, window, &attributes);
        const std::vector<unsigned long> mapped =
            sample(display, window, attributes.width, attributes.height);
        while (nowMs() - start < TIMEOUT_MS) {
            const std::vector<unsigned long> now =
                sample(display, window, attributes.width, attributes.height);
            if (!now.empty() && now != mapped) {
                result.frameMs = nowMs() - start;
                result.residentMb = residentMb(child);
                break;
            }
            usleep(POLL_US);
        }
    }
    XSelectInput(display, root, NoEventMask);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return result;
}

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char** argv) {
    const std::optional<std::int32_t> runs = argc > 1 ? CommandLine::decimalInt32(argv[1]) : std::nullopt;
    if (argc < 3 || !runs || *runs < 1) {
        std::fprintf(stderr, "usage: first_frame RUNS PROGRAM [ARGS...]\n");
        return CommandLine::MISUSE_STATUS;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "first_frame needs a display (check DISPLAY)\n");
        return 1;
    }
    std::vector<double> times;
    std::vector<double> memory;
    for (int run = 0; run < *runs; ++run) {
        const Timing timing = measure(display, argv + 2);
        std::printf("run %d: window mapped at %.0f ms, first frame at %.0f ms, resident %.1f MB\n", run + 1,
                    timing.mappedMs, timing.frameMs, timing.residentMb);
        std::fflush(stdout);
        times.push_back(timing.frameMs);
        memory.push_back(timing.residentMb);
    }
    std::sort(times.begin(), times.end());
    std::printf("median exec -> first frame: %.0f ms (min %.0f, max %.0f)\n", times[times.size() / 2],
                times.front(), times.back());
    std::sort(memory.begin(), memory.end());
    std::printf("median resident memory at the first frame: %.1f MB\n", memory[memory.size() / 2]);
    XCloseDisplay(display);
    return 0;
}
