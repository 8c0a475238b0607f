// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.hpp"
#include "support/GameProcess.hpp"

namespace trevalon {

namespace {

const char* const FULL_REPORT = "Loaded data :\n\n"
                                "- 'arrow' : 1\n- 'border' : 256\n- 'cobblestone' : 1\n- 'craft' : 2\n"
                                "- 'grass' : 1\n- 'inv_case' : 1\n- 'log' : 1\n- 'logs' : 1\n"
                                "- 'pickaxe' : 1\n- 'player' : 5\n- 'rock' : 1\n- 'sand' : 1\n"
                                "- 'select_square' : 1\n- 'stick' : 1\n- 'sticks_on_ground' : 5\n"
                                "- 'stone' : 1\n- 'toolbar' : 1\n- 'tree' : 1\n"
                                "- 'unknown_rock' : 1\n- 'water' : 1\n";

} // namespace

// The built game, started as a player starts it, left through a window-manager close request.
TEST(Program, OpensItsWindowReportsAndLeavesOnCloseRequest) {
    GameProcess game;
    ASSERT_TRUE(game.waitForWindow());
    ASSERT_TRUE(game.waitForOutput("- 'water' : 1\n"));
    EXPECT_EQ(game.output().rfind(FULL_REPORT, 0), 0u) << game.output();

    const sf::Image picture = game.screenshot();
    EXPECT_EQ(picture.getSize(), sf::Vector2u(700, 700));

    ASSERT_TRUE(game.requestClose());
    EXPECT_EQ(game.waitForExit(), 0) << "the game's errors:\n" << game.errors();
}

// Arguments are read before anything else: help and misuse end the program before any window opens,
// which a display that does not exist would make impossible.
TEST(Program, AnswersHelpAndMisuseWithoutAWindow) {
    const char* const display = std::getenv("DISPLAY");
    const std::string previous = display != nullptr ? display : "";
    setenv("DISPLAY", ":65000", 1); // no such display
    const struct {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"--help"}, 0},
        {{"--bogus"}, 2},
        {{"--seed"}, 2},
        {{"--seed", "x"}, 2},
        {{"--seed", "2147483648"}, 2},
    };
    for (const auto& c : cases) {
        GameProcess game(c.arguments);
        EXPECT_EQ(game.waitForExit(), c.status) << c.arguments[0];
        const std::string usage = "Usage: trevalon [--seed N]";
        if (c.status == 0) {
            EXPECT_EQ(game.output().rfind(usage, 0), 0u) << game.output();
            EXPECT_EQ(game.errors(), "");
        } else {
            EXPECT_EQ(game.output(), "");
            EXPECT_NE(game.errors().find(usage), std::string::npos) << game.errors();
        }
    }
    if (display != nullptr) {
        setenv("DISPLAY", previous.c_str(), 1);
    } else {
        unsetenv("DISPLAY");
    }
}

// A help that is lost (standard output on a full disk) is a failure, said on standard error.
TEST(Program, HelpThatCannotBeWrittenEndsWithAFailure) {
    GameLaunch how;
    how.arguments = {"--help"};
    how.output = GameLaunch::Output::Full;
    GameProcess game(how);
    EXPECT_EQ(game.waitForExit(), 1);
    EXPECT_EQ(game.errors(), "trevalon: could not write the help to standard output\n");
}

TEST(Program, SaysItsVersion) {
    GameProcess game({"--version"});
    EXPECT_EQ(game.waitForExit(), 0);
    EXPECT_EQ(game.output(), "trevalon " + CommandLine::version() + "\n");
    EXPECT_EQ(game.errors(), "");
}

} // namespace trevalon
