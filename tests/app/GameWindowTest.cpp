// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <vector>

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/GameWindow.hpp"
#include "app/PlayerActions.hpp"
#include "support/Events.hpp"

namespace trevalon {

namespace {

class GameWindowTest : public testing::Test {
protected:
    // Asks the system for a new client size and waits until the window has it.
    bool resizeTo(sf::Vector2u size) {
        window.renderWindow().setSize(size);
        for (int tries = 0; tries < 100 && window.size() != size; ++tries) {
            sf::Event ignored;
            while (window.renderWindow().pollEvent(ignored)) {
            }
            sf::sleep(sf::milliseconds(10));
        }
        return window.size() == size;
    }

    GameWindow window;
};

} // namespace

TEST_F(GameWindowTest, OpensTheSquareWindowWithTheDefaultView) {
    EXPECT_EQ(window.size(), sf::Vector2u(700, 700));
    EXPECT_EQ(window.camera().view().getCenter(), sf::Vector2f(350, 350));
    EXPECT_EQ(window.camera().view().getSize(), sf::Vector2f(700, 700));
    EXPECT_EQ(window.fps(), 0);
}

TEST_F(GameWindowTest, WheelWithShiftZoomsInsteadOfSelecting) {
    window.handleEvent(events::wheel(0.9f), true); // truncated to 0 steps: no change
    EXPECT_EQ(window.camera().view().getSize(), sf::Vector2f(700, 700));
    window.handleEvent(events::wheel(1.0f), true); // up: a larger area
    EXPECT_NEAR(window.camera().view().getSize().x, 700 / 0.95, 0.01);
    EXPECT_EQ(window.renderWindow().getView().getSize(), window.camera().view().getSize());
    EXPECT_FALSE(window.input().wheelMoved(true) || window.input().wheelMoved(false));

    window.handleEvent(events::wheel(1.0f), false); // without Left Shift: a slot step
    EXPECT_TRUE(window.input().wheelMoved(true));
    EXPECT_NEAR(window.camera().view().getSize().x, 700 / 0.95, 0.01);
}

TEST_F(GameWindowTest, EventsReachTheInputStateAndCloseEndsTheFrame) {
    EXPECT_TRUE(window.handleEvent(events::key(sf::Keyboard::E), false));
    EXPECT_TRUE(window.handleEvent(events::button(sf::Mouse::Right), false));
    EXPECT_EQ(window.input().keysPressed().size(), 1u);
    EXPECT_TRUE(window.input().rightClicked());
    EXPECT_FALSE(window.handleEvent(events::simple(sf::Event::Closed), false));
}

TEST_F(GameWindowTest, FrameClearsTheEdgeEvents) {
    window.handleEvent(events::key(sf::Keyboard::E), false);
    window.handleEvent(events::button(sf::Mouse::Left), false);
    window.handleEvent(events::wheel(1.0f), false);
    EXPECT_TRUE(window.frame());
    EXPECT_TRUE(window.input().keysPressed().empty());
    EXPECT_FALSE(window.input().leftClicked() || window.input().wheelMoved(true));
}

// A key held down repeats without being struck again; its release reaches the input state, so that
// the next press is struck.
TEST_F(GameWindowTest, KeyReleasesReachTheInputState) {
    const std::vector<sf::Keyboard::Key> r{sf::Keyboard::R};
    const std::vector<sf::Keyboard::Key> twice{sf::Keyboard::R, sf::Keyboard::R};
    window.handleEvent(events::key(sf::Keyboard::R), false);
    window.handleEvent(events::key(sf::Keyboard::R), false); // a repeat
    EXPECT_EQ(window.input().keysPressed(), twice);
    EXPECT_EQ(window.input().keysStruck(), r);
    EXPECT_TRUE(window.handleEvent(events::keyUp(sf::Keyboard::R), false));
    window.handleEvent(events::key(sf::Keyboard::R), false);
    EXPECT_EQ(window.input().keysStruck(), twice);
}

// The player actions read both: every press for the keys that repeat on purpose, the strikes for R.
TEST_F(GameWindowTest, ActionInputTakesThePressesAndTheStrikes) {
    window.handleEvent(events::key(sf::Keyboard::R), false);
    window.handleEvent(events::key(sf::Keyboard::R), false); // a repeat
    const ActionInput input = ActionInput::read(window);
    EXPECT_EQ(input.keys, (std::vector<sf::Keyboard::Key>{sf::Keyboard::R, sf::Keyboard::R}));
    EXPECT_EQ(input.struck, std::vector<sf::Keyboard::Key>{sf::Keyboard::R});
    EXPECT_EQ(input.strikes(sf::Keyboard::R), 1);
    EXPECT_EQ(input.strikes(sf::Keyboard::E), 0);
}

TEST_F(GameWindowTest, ResizeDiscardsTheZoomAndKeepsTheCentre) {
    window.centreOn(20000007.6875, 20000028.5); // world pixel (123, 456)
    window.zoom(3);
    ASSERT_TRUE(resizeTo({1000, 500}));
    window.handleEvent(events::simple(sf::Event::Resized), false);
    EXPECT_EQ(window.camera().view().getSize(), sf::Vector2f(1000, 500));
    EXPECT_EQ(window.camera().view().getCenter(), sf::Vector2f(123, 456));
    EXPECT_EQ(window.renderWindow().getView().getSize(), sf::Vector2f(1000, 500));
}

TEST_F(GameWindowTest, PointerIsClampedToTheClientArea) {
    window.centreOn(20000062.5, 20000125.0); // world pixel (1000, 2000)
    const struct {
        sf::Vector2i pointer;
        sf::Vector2f world;
    } cases[] = {
        {{-50, -50}, {650, 1650}},  // left of and above: the top-left corner of the view
        {{100, 200}, {750, 1850}},  // inside: one pixel is one world pixel
        {{750, 720}, {1349, 2349}}, // beyond: the last column and row
    };
    for (const auto& c : cases) {
        // The window may still be on its way to the screen: place the pointer until it stays put.
        for (int tries = 0; tries < 50 && sf::Mouse::getPosition(window.renderWindow()) != c.pointer;
             ++tries) {
            sf::Mouse::setPosition(c.pointer, window.renderWindow());
            sf::sleep(sf::milliseconds(10));
        }
        if (sf::Mouse::getPosition(window.renderWindow()) != c.pointer) {
            GTEST_SKIP() << "the display cannot place the pointer there";
        }
        EXPECT_EQ(window.mouseWorldPosition(), c.world);
    }
    sf::Mouse::setPosition({350, 350}, window.renderWindow());
    EXPECT_EQ(window.mouseHudPosition(), sf::Vector2f(350, 350));
}

// The player actions act where the last pass found the pointer, right after it took the presses: a
// pointer that moved onto the toolbar since still counts where the press came, on the map and the
// overlay alike.
TEST_F(GameWindowTest, ActionsSeeThePointerWhereTheLastPassFoundIt) {
    window.centreOn(20000062.5, 20000125.0); // world pixel (1000, 2000)
    const auto placePointer = [this](sf::Vector2i at) {
        for (int tries = 0; tries < 50 && sf::Mouse::getPosition(window.renderWindow()) != at; ++tries) {
            sf::Mouse::setPosition(at, window.renderWindow());
            sf::sleep(sf::milliseconds(10));
        }
        return sf::Mouse::getPosition(window.renderWindow()) == at;
    };
    if (!placePointer({100, 200})) {
        GTEST_SKIP() << "the display cannot place the pointer there";
    }
    ASSERT_TRUE(window.pass());
    ASSERT_TRUE(placePointer({350, 660})); // over the toolbar strip
    EXPECT_EQ(window.mouseWorldPosition(), sf::Vector2f(750, 1850));
    EXPECT_FLOAT_EQ(window.mouseHudPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(window.mouseHudPosition().y, 200.0f);
    ASSERT_TRUE(window.pass());
    EXPECT_EQ(window.mouseWorldPosition(), sf::Vector2f(1000, 2310));
    EXPECT_FLOAT_EQ(window.mouseHudPosition().x, 350.0f);
    EXPECT_FLOAT_EQ(window.mouseHudPosition().y, 660.0f);
}

} // namespace trevalon
