// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "app/FpsCounter.hpp"
#include "app/InputState.hpp"
#include "support/Events.hpp"

namespace trevalon {

TEST(InputStateTest, KeyPressesAreKeptInOrderWithRepeats) {
    InputState input;
    input.record(events::key(sf::Keyboard::E));
    input.record(events::key(sf::Keyboard::R));
    // E was not released since its first press, so this counts as a repeat; keysPressed still
    // takes it as a third entry instead of merging it with the first.
    input.record(events::key(sf::Keyboard::E));
    const std::vector<sf::Keyboard::Key> expected{sf::Keyboard::E, sf::Keyboard::R, sf::Keyboard::E};
    EXPECT_EQ(input.keysPressed(), expected);
}

// A held key repeats its KeyPressed without a KeyReleased in between: only a press of a key that was
// up is struck, within a frame or across frames (the keys down outlive clear).
TEST(InputStateTest, OnlyPressesOfAKeyThatWasUpAreStruck) {
    using sf::Keyboard;
    const struct {
        const char* name;
        // Each inner list is one frame, its events in order of arrival.
        std::vector<std::vector<sf::Event>> frames;
        std::vector<Keyboard::Key> struck; // of the last frame
        std::size_t pressed;               // KeyPressed codes of the last frame
    } cases[] = {
        {"a first press", {{events::key(Keyboard::R)}}, {Keyboard::R}, 1},
        {"held with repeats",
         {{events::key(Keyboard::R), events::key(Keyboard::R), events::key(Keyboard::R)}},
         {Keyboard::R},
         3},
        {"repeats in the next frames",
         {{events::key(Keyboard::R)}, {events::key(Keyboard::R)}, {events::key(Keyboard::R)}},
         {},
         1},
        {"released and pressed again in a frame",
         {{events::key(Keyboard::R), events::keyUp(Keyboard::R), events::key(Keyboard::R)}},
         {Keyboard::R, Keyboard::R},
         2},
        {"released, then pressed in the next frame",
         {{events::key(Keyboard::R), events::keyUp(Keyboard::R)}, {events::key(Keyboard::R)}},
         {Keyboard::R},
         1},
        {"another key released in between",
         {{events::key(Keyboard::R), events::keyUp(Keyboard::E)}, {events::key(Keyboard::R)}},
         {},
         1},
        {"two keys held, one repeating",
         {{events::key(Keyboard::R), events::key(Keyboard::E)},
          {events::key(Keyboard::E), events::key(Keyboard::F)}},
         {Keyboard::F},
         2},
        {"the focus lost while held",
         {{events::key(Keyboard::R), events::simple(sf::Event::LostFocus)}, {events::key(Keyboard::R)}},
         {Keyboard::R},
         1},
    };
    for (const auto& c : cases) {
        InputState input;
        for (const std::vector<sf::Event>& frame : c.frames) {
            // Clearing before each frame leaves only the last frame's presses to check, while the
            // keys down carry over. With R pressed in three frames and never released, the last
            // frame ends with one press and no strike.
            input.clear();
            for (const sf::Event& event : frame) {
                input.record(event);
            }
        }
        EXPECT_EQ(input.keysStruck(), c.struck) << c.name;
        EXPECT_EQ(input.keysPressed().size(), c.pressed) << c.name;
    }
}

// The sign alone decides, with no rounding to whole steps: 0.25 already counts as up. A delta of
// exactly 0 is not above zero and so counts as down.
TEST(InputStateTest, WheelDeltaChoosesTheDirection) {
    const struct {
        float delta;
        bool up;
        bool down;
    } cases[] = {{1.0f, true, false}, {-1.0f, false, true}, {0.0f, false, true}, {0.25f, true, false}};
    for (const auto& c : cases) {
        InputState input;
        input.record(events::wheel(c.delta));
        EXPECT_EQ(input.wheelMoved(true), c.up) << c.delta;
        EXPECT_EQ(input.wheelMoved(false), c.down) << c.delta;
    }
}

TEST(InputStateTest, OnlyLeftAndRightButtonsCount) {
    InputState input;
    // Recorded first, while neither click is set, so a middle button taken for another would show
    // at once.
    input.record(events::button(sf::Mouse::Middle));
    EXPECT_FALSE(input.leftClicked() || input.rightClicked());
    input.record(events::button(sf::Mouse::Right));
    EXPECT_TRUE(input.rightClicked());
    EXPECT_FALSE(input.leftClicked());
    input.record(events::button(sf::Mouse::Left));
    EXPECT_TRUE(input.leftClicked());
}

TEST(InputStateTest, ClearForgetsEverything) {
    InputState input;
    input.record(events::key(sf::Keyboard::E));
    input.record(events::button(sf::Mouse::Left));
    input.record(events::button(sf::Mouse::Right));
    // One step each way, so that a clear which left either direction set would fail below.
    input.record(events::wheel(1.0f));
    input.record(events::wheel(-1.0f));
    input.clear();
    EXPECT_TRUE(input.keysPressed().empty());
    EXPECT_TRUE(input.keysStruck().empty());
    EXPECT_FALSE(input.leftClicked() || input.rightClicked());
    EXPECT_FALSE(input.wheelMoved(true) || input.wheelMoved(false));
}

// A click shorter than a frame brings its press and its release in the same frame: the press is kept
// for the actions, and the button is not held any more.
TEST(InputStateTest, APressReleasedWithinTheFrameStillCountsAsAClick) {
    for (const sf::Mouse::Button button : {sf::Mouse::Left, sf::Mouse::Right}) {
        sf::Event up = events::button(button);
        up.type = sf::Event::MouseButtonReleased;
        InputState input;
        input.record(events::button(button));
        input.record(up);
        EXPECT_EQ(input.leftClicked(), button == sf::Mouse::Left);
        EXPECT_EQ(input.rightClicked(), button == sf::Mouse::Right);
        EXPECT_FALSE(input.anyHeld());
    }
}

// The pointer is outside from its leaving until it comes back, across frames.
TEST(InputStateTest, ThePointerIsOutsideFromItsLeavingUntilItComesBack) {
    InputState input;
    EXPECT_FALSE(input.pointerOutside()) << "a window opens under the pointer";
    input.record(events::simple(sf::Event::MouseLeft));
    input.clear();
    EXPECT_TRUE(input.pointerOutside());
    input.record(events::simple(sf::Event::LostFocus));
    EXPECT_TRUE(input.pointerOutside());
    input.record(events::simple(sf::Event::MouseEntered));
    EXPECT_FALSE(input.pointerOutside());
}

TEST(FpsCounterTest, CountsTheFramesOfEachCompletedSecond) {
    // Starts in the same second as the first frames, so none of them closes a sample.
    FpsCounter counter(100);
    for (int frame = 0; frame < 5; ++frame) {
        counter.countFrame(100);
    }
    EXPECT_EQ(counter.fps(), 0); // no second has completed yet
    counter.countFrame(101);     // the frame that sees the new second closes the old one
    EXPECT_EQ(counter.fps(), 6);
    // The count began again at 0 after the sample of 6 (five frames in second 100 and the one that
    // closed it). These two and the closing frame at 104 make 3, not divided by the seconds that
    // passed.
    counter.countFrame(101);
    counter.countFrame(101);
    EXPECT_EQ(counter.fps(), 6);
    counter.countFrame(104); // a long frame: the sample still counts what it saw
    EXPECT_EQ(counter.fps(), 3);
}

// Held input acts every frame, so the window draws while some key or button is down.
TEST(InputStateTest, KeysAndButtonsAreHeldUntilReleasedOrTheFocusGoes) {
    // A press turned into a release by its type alone: SFML keeps the button in the same
    // mouseButton member for both.
    sf::Event buttonUp = events::button(sf::Mouse::Left);
    buttonUp.type = sf::Event::MouseButtonReleased;
    const struct {
        const char* name;
        std::vector<sf::Event> events;
        bool held;
    } cases[] = {
        {"nothing", {}, false},
        {"a key down", {events::key(sf::Keyboard::D)}, true},
        {"a key down and up", {events::key(sf::Keyboard::D), events::keyUp(sf::Keyboard::D)}, false},
        {"a button down", {events::button(sf::Mouse::Left)}, true},
        {"a button down and up", {events::button(sf::Mouse::Left), buttonUp}, false},
        {"another button still down",
         {events::button(sf::Mouse::Right), events::button(sf::Mouse::Left), buttonUp},
         true},
        {"the focus lost",
         {events::key(sf::Keyboard::D), events::button(sf::Mouse::Left),
          events::simple(sf::Event::LostFocus)},
         false},
        {"a wheel step", {events::wheel(1.0f)}, false},
    };
    for (const auto& c : cases) {
        InputState input;
        for (const sf::Event& event : c.events) {
            input.record(event);
        }
        input.clear(); // a new frame: held input outlives it
        // Buttons are followed one by one: with right and left pressed and left released, right
        // still holds. A wheel step has no release and never counts as held.
        EXPECT_EQ(input.anyHeld(), c.held) << c.name;
    }
}

} // namespace trevalon
