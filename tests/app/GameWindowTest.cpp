#include <gtest/gtest.h>

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/GameWindow.hpp"

namespace {

sf::Event keyEvent(sf::Keyboard::Key code) {
    sf::Event event{};
    event.type = sf::Event::KeyPressed;
    event.key.code = code;
    return event;
}

sf::Event wheelEvent(float delta) {
    sf::Event event{};
    event.type = sf::Event::MouseWheelScrolled;
    event.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
    event.mouseWheelScroll.delta = delta;
    return event;
}

sf::Event buttonEvent(sf::Mouse::Button button) {
    sf::Event event{};
    event.type = sf::Event::MouseButtonPressed;
    event.mouseButton.button = button;
    return event;
}

sf::Event simpleEvent(sf::Event::EventType type) {
    sf::Event event{};
    event.type = type;
    return event;
}

class GameWindowTest : public testing::Test {
protected:
    GameWindow window;
};

} // namespace

TEST_F(GameWindowTest, OpensTheSquareWindowWithTheDefaultView) {
    EXPECT_EQ(window.getSize(), sf::Vector2u(700, 700));
    EXPECT_EQ(window.view.getCenter(), sf::Vector2f(350, 350));
    EXPECT_EQ(window.view.getSize(), sf::Vector2f(700, 700));
    EXPECT_EQ(window.hud, nullptr);
    EXPECT_EQ(window.fps, 0);
}

TEST_F(GameWindowTest, KeyPressesAreKeptWithRepeats) {
    EXPECT_TRUE(window.handleEvent(keyEvent(sf::Keyboard::E), false));
    EXPECT_TRUE(window.handleEvent(keyEvent(sf::Keyboard::E), false));
    EXPECT_EQ(window.keysPressed.size(), 2u);
    EXPECT_TRUE(window.keyPressed(sf::Keyboard::E));
    EXPECT_FALSE(window.keyPressed(sf::Keyboard::R));
}

TEST_F(GameWindowTest, WheelWithoutShiftSelects) {
    const struct {
        float delta;
        bool up;
        bool down;
    } cases[] = {{1.0f, true, false}, {-1.0f, false, true}, {0.0f, false, true}, {0.25f, true, false}};
    for (const auto& c : cases) {
        window.wheelUp = window.wheelDown = false;
        window.handleEvent(wheelEvent(c.delta), false);
        EXPECT_EQ(window.wheelMoved(true), c.up) << c.delta;
        EXPECT_EQ(window.wheelMoved(false), c.down) << c.delta;
    }
    EXPECT_EQ(window.view.getSize(), sf::Vector2f(700, 700));
}

TEST_F(GameWindowTest, WheelWithShiftZooms) {
    window.handleEvent(wheelEvent(0.9f), true); // truncated to 0 steps: no change
    EXPECT_EQ(window.view.getSize(), sf::Vector2f(700, 700));
    EXPECT_FALSE(window.wheelUp || window.wheelDown);

    window.handleEvent(wheelEvent(1.0f), true); // up: a larger area
    EXPECT_NEAR(window.view.getSize().x, 700 / 0.95, 0.01);
    window.handleEvent(wheelEvent(-2.0f), true); // down twice: smaller
    EXPECT_NEAR(window.view.getSize().x, 700 / 0.95 * 0.95 * 0.95, 0.01);
    EXPECT_FALSE(window.wheelUp || window.wheelDown);
}

TEST_F(GameWindowTest, ZoomLimitsAreTestedBeforeTheChange) {
    window.view.setSize(63, 63);
    window.zoom(-1);
    EXPECT_EQ(window.view.getSize().x, 63);
    window.zoom(1);
    EXPECT_GT(window.view.getSize().x, 63);

    window.view.setSize(100001, 100001);
    window.zoom(1);
    EXPECT_EQ(window.view.getSize().x, 100001);
    window.zoom(-1);
    EXPECT_LT(window.view.getSize().x, 100001);
}

TEST_F(GameWindowTest, ResizeDiscardsTheZoomAndKeepsTheCentre) {
    window.view.setCenter(123, 456);
    window.zoom(3);
    window.setSize({1000, 500});
    for (int tries = 0; tries < 100 && window.getSize() != sf::Vector2u(1000, 500); ++tries) {
        sf::Event ignored;
        while (window.pollEvent(ignored)) {
        }
        sf::sleep(sf::milliseconds(10));
    }
    ASSERT_EQ(window.getSize(), sf::Vector2u(1000, 500));
    window.handleEvent(simpleEvent(sf::Event::Resized), false);
    EXPECT_EQ(window.view.getSize(), sf::Vector2f(1000, 500));
    EXPECT_EQ(window.view.getCenter(), sf::Vector2f(123, 456));
}

TEST_F(GameWindowTest, ButtonsAndClose) {
    window.handleEvent(buttonEvent(sf::Mouse::Middle), false);
    EXPECT_FALSE(window.leftClicked || window.rightClicked);
    window.handleEvent(buttonEvent(sf::Mouse::Right), false);
    EXPECT_TRUE(window.rightClicked);
    EXPECT_FALSE(window.leftClicked);
    EXPECT_FALSE(window.handleEvent(simpleEvent(sf::Event::Closed), false));
}

TEST_F(GameWindowTest, FrameClearsTheEdgeEvents) {
    window.handleEvent(keyEvent(sf::Keyboard::E), false);
    window.handleEvent(buttonEvent(sf::Mouse::Left), false);
    window.handleEvent(wheelEvent(1.0f), false);
    EXPECT_TRUE(window.frame());
    EXPECT_TRUE(window.keysPressed.empty());
    EXPECT_FALSE(window.leftClicked || window.wheelUp);
}

TEST_F(GameWindowTest, PointerIsClampedToTheClientArea) {
    window.view.setCenter(1000, 2000);
    window.setView(window.view);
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
        for (int tries = 0; tries < 50 && sf::Mouse::getPosition(window) != c.pointer; ++tries) {
            sf::Mouse::setPosition(c.pointer, window);
            sf::sleep(sf::milliseconds(10));
        }
        if (sf::Mouse::getPosition(window) != c.pointer) {
            GTEST_SKIP() << "the display cannot place the pointer there";
        }
        EXPECT_EQ(window.mouseWorldPosition(), c.world);
    }
    sf::Mouse::setPosition({350, 350}, window);
    EXPECT_EQ(window.mouseHudPosition(), sf::Vector2f(350, 350));
}
