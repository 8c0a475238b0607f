// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GameProcess.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <signal.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace trevalon {

namespace {

using Clock = std::chrono::steady_clock;

// Starts the game as a child process and drives it from outside. The constructor forks and
// executes the binary with its output redirected; afterwards shell tools send input, Xlib reads
// pictures, and the waiting methods poll until a deadline. waitForWindow has to succeed first,
// because it stores the window id that screenshot and placeOnScreen read. The child's pid is the
// other shared state: kill and waitForExit reap the child and set it to -1, so that a process id
// no longer owned is not signalled later.
std::string run(const std::string& command) {
    std::string result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
        result += buffer;
    }
    pclose(pipe);
    return result;
}

// Sleeps before looking at the clock, which paces the polling loops at about 20 rounds a second.
// They are do-while loops, so a condition is tested at least once even with a timeout of 0.
bool before(Clock::time_point deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Clock::now() < deadline;
}

Clock::time_point after(double seconds) {
    // The cast is needed because a duration counted in double does not convert implicitly to the
    // clock's integer ticks.
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// X errors (a window that is gone or not mapped) make the capture fail instead of ending the test
// program, as Xlib's default handler does.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// Where a colour channel sits in a TrueColor pixel.
struct Channel {
    unsigned long mask = 0;
    int shift = 0;

    explicit Channel(unsigned long m) : mask(m) {
        // Counts the zero bits below the mask: 0xff00 gives shift 8, so pixel 0x123456 yields
        // 0x34. The test for 0 keeps an empty mask from looping for ever.
        while (m != 0 && (m & 1) == 0) {
            m >>= 1;
            ++shift;
        }
    }
    sf::Uint8 of(unsigned long pixel) const { return static_cast<sf::Uint8>((pixel & mask) >> shift); }
};

} // namespace

// The window's client area read straight from the X server. Spawning an image converter for every
// picture cost a fifth of a second each, and the tests take hundreds.
sf::Image capture(const std::string& displayName, const std::string& windowId) {
    sf::Image picture;
    const Window window = std::strtoul(windowId.c_str(), nullptr, 10);
    // The deleter closes the connection on every return path. A null name makes Xlib take the
    // display from the DISPLAY variable.
    const std::unique_ptr<Display, int (*)(Display*)> display(
        XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str()), XCloseDisplay);
    if (!display || window == 0) {
        return picture;
    }
    const auto previousHandler = XSetErrorHandler(ignoreXError);
    XWindowAttributes attributes{};
    XImage* image = nullptr;
    if (XGetWindowAttributes(display.get(), window, &attributes) != 0 && attributes.width > 0 &&
        attributes.height > 0) {
        image = XGetImage(display.get(), window, 0, 0, static_cast<unsigned>(attributes.width),
                          static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    }
    // X errors arrive asynchronously, so the round trip brings in any still pending while the
    // ignoring handler is installed. The handler is global to the program, hence the restore right
    // after.
    XSync(display.get(), False);
    XSetErrorHandler(previousHandler);
    if (image == nullptr) {
        return picture;
    }
    const Channel red(image->red_mask);
    const Channel green(image->green_mask);
    const Channel blue(image->blue_mask);
    picture.create(static_cast<unsigned>(image->width), static_cast<unsigned>(image->height));
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            picture.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y),
                             sf::Color(red.of(pixel), green.of(pixel), blue.of(pixel)));
        }
    }
    XDestroyImage(image);
    return picture;
}

namespace {

GameLaunch launchWith(std::vector<std::string> arguments) {
    GameLaunch how;
    how.arguments = std::move(arguments);
    return how;
}

} // namespace

std::function<bool(const sf::Image&)>
steadyFor(double seconds, std::function<bool(const sf::Image&, const sf::Image&)> agree) {
    struct Watch {
        std::optional<sf::Image> last;
        Clock::time_point steadySince;
    };
    // std::function copies what it holds; the shared pointer lets all copies of the test continue
    // one watch instead of each starting its own.
    auto watch = std::make_shared<Watch>();
    const auto span = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    return [watch, span, agree = std::move(agree)](const sf::Image& picture) {
        const Clock::time_point now = Clock::now();
        // The first picture and every disagreement restart the span. With 0.5 seconds, a change
        // seen at 0.4 means the test can hold from 0.9 at the earliest.
        if (!watch->last || !agree(*watch->last, picture)) {
            watch->steadySince = now;
        }
        watch->last = picture;
        return now - watch->steadySince >= span;
    };
}

GameProcess::GameProcess(std::vector<std::string> arguments)
    : GameProcess(launchWith(std::move(arguments))) {}

GameProcess::GameProcess(GameLaunch how) : launchOptions(std::move(how)) {
    // The process id keeps test programs running at the same time apart, and the random number
    // separates several games started by one program.
    const std::string stem = (std::filesystem::temp_directory_path() /
                              ("trevalon-out-" + std::to_string(getpid()) + "-" + std::to_string(rand())))
                                 .string();
    outputFile = stem + ".txt";
    errorFile = stem + ".err";
    launch();
}

GameProcess::~GameProcess() {
    kill();
    std::remove(outputFile.c_str());
    std::remove(errorFile.c_str());
}

void GameProcess::launch() {
    if (launchOptions.binary.empty()) {
        launchOptions.binary = TREVALON_BINARY;
    }
    // argv points into the strings of launchOptions, so the binary's name must be settled before
    // this, and the strings must stay unchanged until execv. The list ends with the null pointer
    // execv requires.
    std::vector<char*> argv{launchOptions.binary.data()};
    for (std::string& argument : launchOptions.arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    int channel[2] = {-1, -1};
    // Without a pipe nothing is started and pid stays -1.
    if (launchOptions.output == GameLaunch::Output::ReaderGone && pipe(channel) != 0) {
        return;
    }
    pid = fork();
    if (pid == 0) {
        switch (launchOptions.output) {
        case GameLaunch::Output::File:
            dup2(open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
            break;
        case GameLaunch::Output::Closed:
            close(STDOUT_FILENO);
            break;
        case GameLaunch::Output::ReaderGone:
            // The child drops both original ends once standard output is a copy of the write end.
            // Were it to keep the read end, the pipe would still have a reader and writes to it
            // would not fail.
            dup2(channel[1], STDOUT_FILENO);
            close(channel[0]);
            close(channel[1]);
            break;
        case GameLaunch::Output::Full:
            dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
            break;
        }
        dup2(open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        if (!launchOptions.display.empty()) {
            setenv("DISPLAY", launchOptions.display.c_str(), 1);
        }
        // Applied after the display, so an entry for DISPLAY in the environment list wins.
        for (const auto& [name, value] : launchOptions.environment) {
            if (value.empty()) {
                unsetenv(name.c_str());
            } else {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        const std::string folder =
            launchOptions.workingDirectory.empty() ? TREVALON_SOURCE_DIR : launchOptions.workingDirectory;
        // A relative binary path is looked up from this folder, since execv comes after the
        // change. _exit leaves without running the exit handlers or flushing the buffers copied
        // from the test program.
        if (chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        if (launchOptions.fileSizeLimit > 0) {
            signal(SIGXFSZ, SIG_IGN); // kept across exec
            // Soft and hard limit are both set, so an unprivileged game cannot raise it again. It
            // also covers the files that capture the game's output and errors.
            const rlimit limit{launchOptions.fileSizeLimit, launchOptions.fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execv(launchOptions.binary.c_str(), argv.data());
        _exit(127);
    }
    if (channel[0] != -1) { // the reader goes before the game can write
        close(channel[0]);
        close(channel[1]);
    }
}

int GameProcess::system(const std::string& command) const {
    // The assignment prefix sets DISPLAY for this one command and leaves the test program's own
    // environment alone.
    const std::string display = launchOptions.display.empty() ? "" : "DISPLAY=" + launchOptions.display + " ";
    return std::system((display + command).c_str());
}

void GameProcess::kill() {
    // The guard matters beyond repeated calls: kill with pid -1 would signal every process the
    // user may signal. Waiting after SIGKILL reaps the child, so no zombie remains.
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

bool GameProcess::waitForWindow(double timeoutSeconds) {
    const auto deadline = after(timeoutSeconds);
    do {
        const std::string display =
            launchOptions.display.empty() ? "" : "DISPLAY=" + launchOptions.display + " ";
        // xdotool prints one id per line and the first is taken; with no match the output is empty
        // and the extraction fails, so the loop goes on. The anchors exclude windows whose title
        // merely contains the name.
        std::istringstream ids(run(display + "xdotool search --onlyvisible --name '^Trevalon$' 2>/dev/null"));
        if (ids >> window) {
            return true;
        }
    } while (before(deadline));
    return false;
}

std::string GameProcess::output() const {
    // Opened afresh on each call, so it reads from the start up to what has been written by now.
    // In the launch modes that do not create this file the result is an empty string.
    std::ifstream in(outputFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string GameProcess::errors() const {
    std::ifstream in(errorFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameProcess::waitForOutput(const std::string& text, double timeoutSeconds) const {
    const auto deadline = after(timeoutSeconds);
    do {
        // Searches everything since the start, so text printed before this call satisfies it at
        // once.
        if (output().find(text) != std::string::npos) {
            return true;
        }
    } while (before(deadline));
    return false;
}

bool GameProcess::xdotool(const std::string& arguments) const {
    return system("xdotool " + arguments + " >/dev/null 2>&1") == 0;
}

sf::Image GameProcess::screenshot() const {
    return capture(launchOptions.display, window);
}

sf::Vector2i GameProcess::placeOnScreen() const {
    const std::unique_ptr<Display, int (*)(Display*)> display(
        XOpenDisplay(launchOptions.display.empty() ? nullptr : launchOptions.display.c_str()), XCloseDisplay);
    const Window client = std::strtoul(window.c_str(), nullptr, 10);
    if (!display || client == 0) {
        return {};
    }
    const auto previousHandler = XSetErrorHandler(ignoreXError);
    int x = 0;
    int y = 0;
    Window child = 0;
    // Maps the client's own (0, 0) to root window coordinates. If the window is gone the error is
    // swallowed and x and y keep their 0.
    XTranslateCoordinates(display.get(), client, DefaultRootWindow(display.get()), 0, 0, &x, &y, &child);
    XSync(display.get(), False);
    XSetErrorHandler(previousHandler);
    return {x, y};
}

bool GameProcess::waitForScreen(const std::function<bool(const sf::Image&)>& ready, sf::Image& picture,
                                double timeoutSeconds) const {
    const auto deadline = after(timeoutSeconds);
    do {
        picture = screenshot();
        // A failed capture arrives here as an empty image, so ready has to cope with a picture of
        // size 0 by 0.
        if (ready(picture)) {
            return true;
        }
    } while (before(deadline));
    return false;
}

bool GameProcess::requestClose() const {
    const std::string helper = std::string(TREVALON_TEST_HELPERS_DIR) + "/close_window";
    return system(helper + " Trevalon") == 0;
}

bool GameProcess::sendSignal(int signal) const {
    return pid > 0 && ::kill(pid, signal) == 0;
}

int GameProcess::waitForExit(double timeoutSeconds) {
    const auto deadline = after(timeoutSeconds);
    do {
        int status = 0;
        // WNOHANG returns 0 while the game still runs, which leads to another round. After a
        // timeout pid is kept, so the destructor can still end the game.
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = -1;
            // A game that could not be executed shows up as 127, the status the child leaves with
            // when chdir or execv fails.
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
    } while (before(deadline));
    return -1;
}

} // namespace trevalon
