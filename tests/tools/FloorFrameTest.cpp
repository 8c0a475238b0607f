// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "support/GameProcess.hpp"

namespace trevalon {

namespace {

// Runs the floor_frame program as a process of its own and judges it from outside, by its window's
// pixels, its output and its exit code. floorLaunch turns a list of arguments into a launch for
// GameProcess, and blackShare tells a painted window from a merely cleared one. The first two
// tests look at a window that stays open; the others wait for the program to end by itself.
GameLaunch floorLaunch(std::vector<std::string> arguments) {
    GameLaunch how;
    how.binary = TREVALON_FLOOR_FRAME;
    how.arguments = std::move(arguments);
    return how;
}

// The share of the picture's pixels that are black, the colour the window is cleared to.
double blackShare(const sf::Image& picture) {
    const sf::Vector2u size = picture.getSize();
    int black = 0;
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color pixel = picture.getPixel(x, y);
            black += pixel.r == 0 && pixel.g == 0 && pixel.b == 0 ? 1 : 0;
        }
    }
    // An empty picture counts as wholly black, so it can't pass for a covered window, and the
    // division by zero is avoided.
    return size.x * size.y == 0 ? 1.0 : static_cast<double>(black) / (size.x * size.y);
}

} // namespace

// first_frame sees a frame only as a change of the window's pixels: the floor's first frame must cover
// its window, and say once it is displayed how long it took and how much memory it holds.
TEST(FloorFrame, FirstFrameCoversTheWindowAndIsReported) {
    GameProcess floor(floorLaunch({}));
    ASSERT_TRUE(floor.waitForWindow());
    ASSERT_TRUE(floor.waitForOutput("VmRSS", 60.0)) << floor.output() << floor.errors();
    EXPECT_NE(floor.output().find("first frame displayed "), std::string::npos) << floor.output();
    EXPECT_NE(floor.output().find("16 chunk pictures, 121 trees"), std::string::npos) << floor.output();
    sf::Image picture;
    // A few black pixels are allowed: in a 700x700 picture up to 4899 of 490000 pass.
    EXPECT_TRUE(floor.waitForScreen([](const sf::Image& shot) { return blackShare(shot) < 0.01; }, picture))
        << "black share " << blackShare(picture);
    ASSERT_TRUE(floor.requestClose());
    EXPECT_EQ(floor.waitForExit(), 0);
}

TEST(FloorFrame, BareFirstFrameCoversTheWindowToo) {
    GameProcess floor(floorLaunch({"--bare", "--hold", "60"}));
    ASSERT_TRUE(floor.waitForWindow());
    ASSERT_TRUE(floor.waitForOutput("VmRSS", 60.0)) << floor.output() << floor.errors();
    // Bare means no chunk pictures and no trees, yet the window must still be covered by something
    // other than black.
    EXPECT_NE(floor.output().find("0 chunk pictures, 0 trees"), std::string::npos) << floor.output();
    sf::Image picture;
    EXPECT_TRUE(floor.waitForScreen([](const sf::Image& shot) { return blackShare(shot) < 0.01; }, picture))
        << "black share " << blackShare(picture);
}

TEST(FloorFrame, DrawsTheFramesAskedAndPrintsTheirCosts) {
    const struct {
        std::vector<std::string> arguments;
        std::string firstLine;
    } cases[] = {
        {{"--frames", "5", "--size", "320x240", "--chunks", "3", "--trees", "2"},
         "window 320x240, 3 chunk pictures, 2 trees, 5 frames\n"},
        {{"--frames", "4", "--size", "700x700"}, "window 700x700, 16 chunk pictures, 121 trees, 4 frames\n"},
        {{"--bare", "--frames", "3", "--size", "200x100"},
         "window 200x100, 0 chunk pictures, 0 trees, 3 frames\n"},
    };
    for (const auto& each : cases) {
        GameProcess floor(floorLaunch(each.arguments));
        // Waiting for the exit first means the output is complete when it is read.
        ASSERT_EQ(floor.waitForExit(60.0), 0) << floor.errors();
        const std::string output = floor.output();
        // rfind from position 0 can match only at the very start, so this line must come before
        // all other output.
        EXPECT_EQ(output.rfind(each.firstLine, 0), 0u) << output;
        EXPECT_NE(output.find("\nwall per frame: p50 "), std::string::npos) << output;
        EXPECT_NE(output.find("\nprocess CPU per frame: p50 "), std::string::npos) << output;
    }
}

TEST(FloorFrame, RefusesBadArguments) {
    // Covers a missing value, zero, a size without its second number, negative numbers, text for a
    // number and an unknown option.
    const std::vector<std::vector<std::string>> refused = {
        {"--frames"},       {"--frames", "0"}, {"--size", "0x10"}, {"--size", "700"},
        {"--chunks", "-1"}, {"--trees", "x"},  {"--hold", "-2"},   {"--colour", "1"}};
    for (const std::vector<std::string>& arguments : refused) {
        GameProcess floor(floorLaunch(arguments));
        // Exit code 2 sets a refusal apart from the 0 of a normal run, and the usage text must go
        // to the error stream.
        EXPECT_EQ(floor.waitForExit(), 2) << arguments.front();
        EXPECT_NE(floor.errors().find("usage: floor_frame"), std::string::npos) << arguments.front();
    }
}

} // namespace trevalon
