// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "support/GameProcess.hpp"
#include "support/GameStart.hpp"
#include "support/PrivateDisplay.hpp"
#include "support/ScreenCompare.hpp"
#include "support/ScreenLayout.hpp"
#include "support/TempDir.hpp"
#include "support/TerrainModel.hpp"

namespace trevalon {

// The game under a window manager with another application's window beside and over it: what a
// player types or clicks in the other window never reaches the game, and the click that brings the
// game's window back to the front only gives it the focus. Each test has an X server of its own.
namespace {

constexpr int SEED = 416;  // sticks lie a few squares from the start
constexpr int COVER = 160; // the other window's side
// Seconds a key or button is held: the game acts on a button while it is down, and a sanitized game on a
// busy machine may take a good part of a second to see it.
constexpr double HOLD = 1.5;

// A process started on a display, ended with the test.
class Child {
public:
    Child(const std::string& display, std::vector<std::string> arguments) {
        pid = fork();
        if (pid == 0) {
            setenv("DISPLAY", display.c_str(), 1);
            std::vector<char*> argv;
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execvp(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

private:
    pid_t pid = -1;
};

// The same below the counters, but for the square marked under the resting pointer.
bool sameBelowCounters(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize() || a.getSize().y <= e2e::COUNTERS_BOTTOM) {
        return false;
    }
    for (unsigned y = e2e::COUNTERS_BOTTOM; y < a.getSize().y; ++y) {
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            const bool parked = e2e::PARK_AREA.contains(static_cast<int>(x), static_cast<int>(y));
            if (!parked && a.getPixel(x, y) != b.getPixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// Sticks the pointer can reach in the first view, away from the player, the counters and the
// toolbar: picking them up changes the map and fills a toolbar cell.
std::optional<e2e::Offset> sticksInView(const Start& start) {
    const e2e::TerrainModel terrain(start);
    for (int dy = -10; dy <= 10; ++dy) {
        for (int dx = -10; dx <= 10; ++dx) {
            if (std::abs(dx) + std::abs(dy) > 2 && terrain.kind({dx, dy}) == TerrainKind::GrassWithSticks) {
                return e2e::Offset{dx, dy};
            }
        }
    }
    return std::nullopt;
}

// An xdotool pause as long as a key or button is held.
std::string held() {
    return " sleep " + std::to_string(HOLD) + " ";
}

class FocusGame {
public:
    explicit FocusGame(const PrivateDisplay& display)
        : startedMark(marks.prefix() + "started"),
          wm(display.name(), {"openbox", "--sm-disable", "--startup", "touch '" + startedMark + "'"}),
          displayName(display.name()) {}

    testing::AssertionResult start() {
        // The window manager first, so that it frames the game's window from its first mapping.
        if (!managerRunning()) {
            return testing::AssertionFailure() << "no window manager";
        }
        GameLaunch how;
        how.arguments = {"--seed", std::to_string(SEED)};
        how.display = displayName;
        process = std::make_unique<GameProcess>(how);
        if (!process->waitForWindow(60.0) || !awaitStart(*process, startSquare)) {
            return testing::AssertionFailure() << "no game: " << process->errors() << process->output();
        }
        if (!process->waitForScreen(showsToolbar, screen, 60.0)) { // a black window until its first frame
            return testing::AssertionFailure() << "no frame drawn";
        }
        process->xdotool("windowactivate --sync " + process->windowId());
        const testing::AssertionResult focused = settled(); // presses count once the focus has settled
        if (!focused) {
            return focused;
        }
        if (!takeGreetingDown(*process)) {
            return testing::AssertionFailure() << "the help never opened and closed";
        }
        return settled();
    }

    // Moves the pointer to a place of the game's client area.
    void pointAt(sf::Vector2i client) {
        process->xdotool("mousemove --window " + process->windowId() + " " + std::to_string(client.x) + " " +
                         std::to_string(client.y));
    }

    // Waits until the window manager has finished starting: a window mapped while it still starts
    // may be left unmapped, and the game then waits for ever for its window.
    bool managerRunning() const {
        for (int attempt = 0; attempt < 300; ++attempt) {
            if (std::filesystem::exists(startedMark)) {
                return true;
            }
            usleep(100000);
        }
        return false;
    }

    testing::AssertionResult settled() {
        pointAt(e2e::PARK);
        if (process->waitForScreen(steadyFor(1.0, sameBelowCounters), screen, 60.0)) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "the picture never settled";
    }

    // Another application's window centred on a place of the game's client area, with the focus.
    std::unique_ptr<Child> cover(sf::Vector2i client) {
        const sf::Vector2i origin = process->placeOnScreen();
        const sf::Vector2i corner = origin + client - sf::Vector2i(COVER / 2, COVER / 2);
        auto window = std::make_unique<Child>(
            displayName, std::vector<std::string>{std::string(TREVALON_TEST_HELPERS_DIR) + "/cover_window",
                                                  std::to_string(COVER), std::to_string(COVER),
                                                  std::to_string(corner.x), std::to_string(corner.y)});
        process->xdotool("search --sync --onlyvisible --name '^Cover$' windowactivate --sync");
        return window;
    }

    // Holds a key, then each button, with the pointer at a place of the game's client area.
    void holdEverything(sf::Vector2i client) {
        const std::string hold = held();
        process->xdotool("keydown d" + hold + "keyup d");
        pointAt(client);
        process->xdotool("mousedown 1" + hold + "mouseup 1 mousedown 3" + hold + "mouseup 3");
    }

    TempDir marks;
    std::string startedMark;
    Child wm;
    std::string displayName;
    std::unique_ptr<GameProcess> process;
    Start startSquare;
    sf::Image screen;
};

} // namespace

TEST(FocusEndToEnd, InputForAnotherWindowNeverReachesTheGame) {
    const PrivateDisplay display;
    ASSERT_FALSE(display.name().empty());
    FocusGame focus(display);
    ASSERT_TRUE(focus.start());
    const std::optional<e2e::Offset> sticks = sticksInView(focus.startSquare);
    ASSERT_TRUE(sticks.has_value()) << "--seed " << SEED << " has no sticks near its start any more";
    const sf::IntRect area = e2e::squareArea(*sticks, {0, 0});
    const sf::Vector2i target(area.left + area.width / 2, area.top + area.height / 2);
    const sf::Image before = focus.screen;

    {
        // Typed and clicked in a window lying over the sticks.
        const auto over = focus.cover(target);
        focus.holdEverything(target);
    }
    ASSERT_TRUE(focus.settled());
    EXPECT_TRUE(sameBelowCounters(before, focus.screen)) << "input for a window over the game reached it";

    {
        // Typed in a window beside the game, then a click on the sticks brings the game to the front.
        const auto beside = focus.cover({-COVER / 2 - 10, e2e::SIDE / 2}); // left of the game
        focus.process->xdotool("keydown d" + held() + "keyup d");
        focus.pointAt(target);
        focus.process->xdotool("mousedown 1" + held() + "mouseup 1");
        ASSERT_TRUE(focus.settled());
        EXPECT_TRUE(sameBelowCounters(before, focus.screen))
            << "the click that gave the focus picked the sticks up";
    }

    // With the focus, the same press picks the sticks up: the checks above could have seen it.
    focus.pointAt(target);
    focus.process->xdotool("mousedown 1" + held() + "mouseup 1");
    ASSERT_TRUE(focus.settled());
    EXPECT_FALSE(sameBelowCounters(before, focus.screen))
        << "the sticks at " << sticks->dx << "," << sticks->dy << " stayed with the focus";
    focus.process->requestClose();
    EXPECT_EQ(focus.process->waitForExit(60.0), 0) << focus.process->errors();
}

} // namespace trevalon
