// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Vector2.hpp>
#include <sys/types.h>

namespace trevalon {

// How the game is started: its arguments, where its standard output goes, on which display and in
// which folder.
struct GameLaunch {
    enum class Output {
        File,       // captured to a file that output() reads
        Closed,     // no standard output at all, as some launchers start programs
        ReaderGone, // a pipe whose reader has gone before the game writes anything
        Full,       // /dev/full: every write fails
    };
    std::vector<std::string> arguments;
    std::string binary; // the program to start; empty: the game this build made
    // Variables set (or, with an empty value, removed) in the game's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    Output output = Output::File;
    std::string display;          // the X display of the game and of the tools; empty: the test's own
    std::string workingDirectory; // where resources/ is looked for; empty: the repository root
    // The size no file the game writes may pass, as a full disk would stop it; 0: none. A write past
    // it fails with an error instead of ending the game.
    std::uint64_t fileSizeLimit = 0;
};

// The client area of an X window (its decimal id) on a display (empty: the test's own) as the X
// server holds it now; an empty image when it cannot be read.
sf::Image capture(const std::string& displayName, const std::string& windowId);

// Turns an agreement between two screenshots taken one after the other into a readiness test for
// GameProcess::waitForScreen that holds once every screenshot has agreed with the one before for at
// least seconds: a still picture, not two that happened to fall between the same two frames of a
// game that is still moving.
std::function<bool(const sf::Image&)>
steadyFor(double seconds, std::function<bool(const sf::Image&, const sf::Image&)> agree);

// The real game binary, started by default from the repository root on the test's X display, with its
// standard output and standard error captured to files, driven from outside with xdotool and closed
// with a real close request.
class GameProcess {
public:
    // Starts the game with the given command-line arguments (none by default).
    explicit GameProcess(std::vector<std::string> arguments = {});
    explicit GameProcess(GameLaunch how);
    ~GameProcess(); // kills the game if it is still running
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits until the game's window is mapped; returns false after timeoutSeconds.
    bool waitForWindow(double timeoutSeconds = 30.0);
    // The X window id of the game window (valid after waitForWindow).
    const std::string& windowId() const { return window; }

    // Everything the game has written to standard output so far.
    std::string output() const;
    // Everything the game has written to standard error so far.
    std::string errors() const;
    // Waits until the output contains text; false after timeoutSeconds.
    bool waitForOutput(const std::string& text, double timeoutSeconds = 30.0) const;

    // Runs "xdotool <arguments>"; true when xdotool succeeded.
    bool xdotool(const std::string& arguments) const;
    // The client area of the game window as a picture.
    sf::Image screenshot() const;
    // Where the client area's top-left corner stands on the screen, frame or not.
    sf::Vector2i placeOnScreen() const;
    // Takes screenshots until ready holds for one; false after timeoutSeconds. picture keeps the last
    // one taken, so a failing test can say what it saw.
    bool waitForScreen(const std::function<bool(const sf::Image&)>& ready, sf::Image& picture,
                       double timeoutSeconds = 20.0) const;

    // Sends the window-manager close request; true when the window existed.
    bool requestClose() const;
    // Sends the game a signal; true when it was still there to receive it.
    bool sendSignal(int signal) const;
    // Waits for the game to end; returns its exit status, or -1 on a timeout or a signal.
    int waitForExit(double timeoutSeconds = 30.0);

private:
    // Starts the binary with standard output going to outputFile.
    void launch();
    // Ends a game that is still running at once.
    void kill();

    // Runs a shell command with the game's display.
    int system(const std::string& command) const;

    GameLaunch launchOptions;
    pid_t pid = -1;
    std::string outputFile;
    std::string errorFile;
    std::string window;
};

} // namespace trevalon
