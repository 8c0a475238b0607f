// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>

#include "data/GameData.hpp"
#include "support/GameProcess.hpp"
#include "support/PrivateDisplay.hpp"
#include "support/TempDir.hpp"
#include "view/Resources.hpp"

namespace trevalon {

// The real game started the hard ways people start programs: without a standard output, into a pipe
// nobody reads, onto a full device, without a display, without its pictures. Each game test has an
// X server of its own, so that its keyboard and pointer are never shared.
namespace {

constexpr double CLOSE_SECONDS = 60.0; // a sanitizer build checks for leaks on its way out

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Whether the window shows something drawn: the overlay and the map, not a black window.
bool drawn(const sf::Image& picture) {
    const sf::Vector2u size = picture.getSize();
    int lit = 0;
    for (unsigned y = 0; y < size.y; y += 7) {
        for (unsigned x = 0; x < size.x; x += 7) {
            const sf::Color c = picture.getPixel(x, y);
            lit += c.r + c.g + c.b > 60 ? 1 : 0;
        }
    }
    return lit > 100;
}

// Shows its window, keeps drawing, and leaves with status 0 after a close request.
void expectPlaysAndLeaves(GameProcess& game) {
    ASSERT_TRUE(game.waitForWindow(60.0));
    sf::Image picture;
    EXPECT_TRUE(game.waitForScreen(drawn, picture, 60.0)) << "the window stayed black";
    ASSERT_TRUE(game.requestClose());
    EXPECT_EQ(game.waitForExit(CLOSE_SECONDS), 0);
}

struct OutputFault {
    const char* name;
    GameLaunch::Output output;
};

void PrintTo(const OutputFault& fault, std::ostream* out) {
    *out << fault.name;
}

class OutputFaults : public testing::TestWithParam<OutputFault> {};

} // namespace

TEST_P(OutputFaults, GamePlaysAndLeavesOnCloseRequest) {
    const PrivateDisplay display;
    ASSERT_FALSE(display.name().empty());
    GameLaunch how;
    how.output = GetParam().output;
    how.display = display.name();
    GameProcess game(how);
    expectPlaysAndLeaves(game);
}

INSTANTIATE_TEST_SUITE_P(FaultsEndToEnd, OutputFaults,
                         testing::Values(OutputFault{"StandardOutputClosed", GameLaunch::Output::Closed},
                                         OutputFault{"ReaderGone", GameLaunch::Output::ReaderGone},
                                         OutputFault{"StandardOutputFull", GameLaunch::Output::Full}),
                         [](const testing::TestParamInfo<OutputFault>& info) { return info.param.name; });

namespace {

struct DisplayFault {
    const char* name;
    std::string environment; // the env(1) arguments that set up the fault
    std::string named;       // what the line must name
};

void PrintTo(const DisplayFault& fault, std::ostream* out) {
    *out << fault.name;
}

class NoDisplay : public testing::TestWithParam<DisplayFault> {};

} // namespace

// One clear line on the error stream before any other output, and status 1 instead of an abort.
TEST_P(NoDisplay, SaysSoInOneLineAndExitsWithStatusOne) {
    const TempDir dir;
    const std::filesystem::path out = dir.path() / "out";
    const std::filesystem::path err = dir.path() / "err";
    const std::string command = "cd '" + std::string(TREVALON_SOURCE_DIR) + "' && env " +
                                GetParam().environment + " '" + TREVALON_BINARY + "' >'" + out.string() +
                                "' 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(contents(out), "");
    const std::string line = contents(err);
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line; // exactly one line
    EXPECT_NE(line.find("needs a graphical display"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().named), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(FaultsEndToEnd, NoDisplay,
                         testing::Values(DisplayFault{"Unset", "-u DISPLAY", "DISPLAY variable is not set"},
                                         DisplayFault{"Unreachable",
                                                      "DISPLAY=" + PrivateDisplay::unusedName(),
                                                      "DISPLAY=" + PrivateDisplay::unusedName()}),
                         [](const testing::TestParamInfo<DisplayFault>& info) { return info.param.name; });

// Every picture missing at once: each is reported, the store holds only the generated outlines, and
// the game is played with keys, buttons, the wheel, the inventory, zoom and a rebuild, all drawn with
// the fallback picture, until a close request ends it with status 0.
TEST(FaultsEndToEnd, PlaysWithEveryPictureMissing) {
    const TempDir dir;
    std::filesystem::create_directories(dir.path() / "resources/fonts");
    for (const char* font : {"consola.ttf", "frostbite.ttf"}) {
        std::filesystem::copy_file(std::string(TREVALON_SOURCE_DIR) + "/resources/fonts/" + font,
                                   dir.path() / "resources/fonts" / font);
    }
    const PrivateDisplay display;
    ASSERT_FALSE(display.name().empty());
    GameLaunch how;
    how.display = display.name();
    how.workingDirectory = dir.path().string();
    GameProcess game(how);

    ASSERT_TRUE(game.waitForWindow(60.0));
    ASSERT_TRUE(game.waitForOutput("Loaded data :\n\n- 'border' : 256\n", 60.0)) << game.output();
    std::string expectedFailures;
    for (const ManifestFile& file : manifestFiles(textureManifest, "")) {
        expectedFailures +=
            "Impossible d'ouvrir le fichier " + file.path + " (" + std::to_string(file.frames) + ") !\n\n";
    }
    // The report's last line may arrive before the generator's line that follows it.
    EXPECT_EQ(game.output().rfind(expectedFailures + "Loaded data :\n\n- 'border' : 256\n", 0), 0u)
        << game.output();

    const std::string window = game.windowId();
    ASSERT_TRUE(game.xdotool("windowfocus " + window));
    const std::string inputs[] = {
        "mousemove --window " + window + " 380 350",
        "keydown d sleep 1 keyup d",
        "keydown s sleep 1 keyup s",
        "mousedown 1 sleep 0.6 mouseup 1",
        "mousedown 3 sleep 0.6 mouseup 3",
        "key f key g key 2 click 4 click 5",
        "key e mousemove --window " + window + " 40 78",
        "click 1 click 3 key e",
        "keydown Shift_L click --repeat 5 4 keyup Shift_L",
        "key r r",
    };
    for (const std::string& input : inputs) {
        EXPECT_TRUE(game.xdotool(input)) << input;
    }
    expectPlaysAndLeaves(game);
}

} // namespace trevalon
