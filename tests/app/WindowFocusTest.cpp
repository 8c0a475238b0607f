// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <SFML/System/Sleep.hpp>

#include "app/GameWindow.hpp"
#include "app/PlayerActions.hpp"
#include "support/ManualClock.hpp"

// Last: Xlib defines macros (None, True) that clash with names in the headers above.
#include <X11/Xlib.h>

namespace trevalon {

namespace {

enum class FocusOn { Game, FollowsPointer, Root, Other };
enum class PointerAt { Inside, Outside, OverOther };

// The game's window on the test display, which has no window manager, beside a small window of
// another program that covers one of its corners, with the test's own connection to move the focus
// and the pointer as a window manager or xdotool would. (The suite holds the display's input: the
// window of a process lives on the display its first window or context opened, so it cannot have
// one of its own.)
class WindowFocus : public testing::Test {
protected:
    void SetUp() override {
        x.reset(XOpenDisplay(nullptr));
        ASSERT_NE(x, nullptr);
        window = std::make_unique<GameWindow>(clock);
        const Window game = window->renderWindow().getSystemHandle();
        ASSERT_TRUE(waitUntilViewable(game));
        Window child = None;
        XTranslateCoordinates(x.get(), game, root(), 0, 0, &gameX, &gameY, &child);
        other = XCreateSimpleWindow(x.get(), root(), gameX + 600, gameY + 600, 50, 50, 0, 0, 0);
        XMapWindow(x.get(), other);
        ASSERT_TRUE(waitUntilViewable(other));
    }

    void TearDown() override {
        if (x != nullptr) { // the display's own state for the suites that follow
            XSetInputFocus(x.get(), PointerRoot, RevertToPointerRoot, CurrentTime);
            if (other != None) {
                XDestroyWindow(x.get(), other);
            }
            XSync(x.get(), False);
        }
    }

    Window root() const { return DefaultRootWindow(x.get()); }

    bool waitUntilViewable(Window target) {
        for (int tries = 0; tries < 500; ++tries) {
            drainEvents();
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(x.get(), target, &attributes) != 0 &&
                attributes.map_state == IsViewable) {
                return true;
            }
            sf::sleep(sf::milliseconds(10));
        }
        return false;
    }

    // Forgets the game window's events so far; true when a key press was among them.
    bool drainEvents() {
        bool key = false;
        sf::Event event;
        while (window != nullptr && window->renderWindow().pollEvent(event)) {
            key = key || event.type == sf::Event::KeyPressed;
        }
        return key;
    }

    void place(FocusOn focus, PointerAt pointer) {
        const Window targets[] = {window->renderWindow().getSystemHandle(), PointerRoot, root(), other};
        XSetInputFocus(x.get(), targets[static_cast<int>(focus)], RevertToPointerRoot, CurrentTime);
        const int points[][2] = {{gameX + 350, gameY + 350},
                                 {gameX > 20 ? gameX - 10 : gameX + 710, gameY + 10},
                                 {gameX + 620, gameY + 620}};
        const int* at = points[static_cast<int>(pointer)];
        XWarpPointer(x.get(), None, root(), 0, 0, 0, 0, at[0], at[1]);
        XSync(x.get(), False);
    }

    // The left button held down as the mouse would hold it (xdotool's XTest input) for the life of
    // the object, so that a failing test leaves it up for the suites that follow.
    class LeftButtonDown {
    public:
        LeftButtonDown() : pressed(std::system("xdotool mousedown 1") == 0) {}
        ~LeftButtonDown() { release(); }
        LeftButtonDown(const LeftButtonDown&) = delete;
        LeftButtonDown& operator=(const LeftButtonDown&) = delete;
        bool release() {
            pressed = pressed && std::system("xdotool mouseup 1") != 0;
            return !pressed;
        }
        bool down() const { return pressed; }

    private:
        bool pressed = false;
    };

    // Presses and releases a key as the keyboard would (xdotool's XTest input, delivered by the
    // server's own rules) and tells whether the game's window received it.
    bool keyReachesTheGame() {
        drainEvents();
        if (std::system("xdotool key F") != 0) {
            ADD_FAILURE() << "xdotool key failed";
            return false;
        }
        XSync(x.get(), False);
        for (int tries = 0; tries < 20; ++tries) { // delivered by now; give the client a moment to read
            if (drainEvents()) {
                return true;
            }
            sf::sleep(sf::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<Display, int (*)(Display*)> x{nullptr, XCloseDisplay};
    ManualClock clock;
    std::unique_ptr<GameWindow> window;
    int gameX = 0;
    int gameY = 0;
    Window other = None;
};

} // namespace

// The window has the focus exactly when the keyboard's input reaches it: focus given to it, or a
// focus that follows the pointer (PointerRoot, or the root window) with the pointer over it.
TEST_F(WindowFocus, TheWindowHasTheFocusWhenTheKeyboardReachesIt) {
    const struct {
        const char* name;
        FocusOn focus;
        PointerAt pointer;
        bool focused;
    } cases[] = {
        {"focus given to the game (xdotool windowfocus), pointer outside", FocusOn::Game, PointerAt::Outside,
         true},
        {"focus given to the game, pointer inside", FocusOn::Game, PointerAt::Inside, true},
        {"focus following the pointer, pointer inside", FocusOn::FollowsPointer, PointerAt::Inside, true},
        {"focus following the pointer, pointer outside", FocusOn::FollowsPointer, PointerAt::Outside, false},
        {"focus following the pointer, pointer over a window covering the game", FocusOn::FollowsPointer,
         PointerAt::OverOther, false},
        {"focus on the root, pointer inside", FocusOn::Root, PointerAt::Inside, true},
        {"focus on the root, pointer outside", FocusOn::Root, PointerAt::Outside, false},
        {"focus on another window, pointer inside", FocusOn::Other, PointerAt::Inside, false},
        {"focus on another window, pointer over it", FocusOn::Other, PointerAt::OverOther, false},
    };
    for (const auto& c : cases) {
        place(c.focus, c.pointer);
        EXPECT_EQ(window->hasInputFocus(), c.focused) << c.name;
        EXPECT_EQ(keyReachesTheGame(), c.focused) << c.name << ": where the key went";
    }
}

// A press acts where the pointer was when its button went down: the buttons count as the last pass
// found them, just before it found the pointer, so a move and a press since that pass wait together
// for the next one. (A button read as it is now would act on the square the last pass had found.)
TEST_F(WindowFocus, ButtonsCountAsTheLastPassFoundThemWithThePointer) {
    place(FocusOn::Game, PointerAt::Inside);
    ASSERT_TRUE(window->pass()); // the focus comes
    clock.advance(GameWindow::FOCUS_CLICK_NS);
    ASSERT_TRUE(window->pass()); // and presses count
    const sf::Vector2f before = window->mouseWorldPosition();

    XWarpPointer(x.get(), None, root(), 0, 0, 0, 0, gameX + 100, gameY + 100);
    XSync(x.get(), False);
    LeftButtonDown button;
    ASSERT_TRUE(button.down()) << "xdotool mousedown failed";
    EXPECT_FALSE(window->buttonHeld(sf::Mouse::Left)) << "held before a pass found the button down";
    EXPECT_EQ(window->mouseWorldPosition(), before);

    ASSERT_TRUE(window->pass());
    EXPECT_TRUE(window->buttonHeld(sf::Mouse::Left));
    EXPECT_NE(window->mouseWorldPosition(), before);

    ASSERT_TRUE(button.release()) << "xdotool mouseup failed";
    EXPECT_TRUE(window->buttonHeld(sf::Mouse::Left)) << "released before a pass found the button up";
    ASSERT_TRUE(window->pass());
    EXPECT_FALSE(window->buttonHeld(sf::Mouse::Left));
}

// A click shorter than a pass reaches the actions as a press with the button up; a button is held only
// over the window: pressed away from it (on the desktop, whose pointer the system clamps to the
// window's edge) or dragged off it, it counts as up until released, even once back over the window.
// A window over the game under the pointer takes the pointer away from it too.
TEST_F(WindowFocus, AButtonIsHeldOnlyOverTheWindowAndAQuickClickIsAPress) {
    place(FocusOn::Game, PointerAt::Inside);
    ASSERT_TRUE(window->pass());
    clock.advance(GameWindow::FOCUS_CLICK_NS);
    ASSERT_TRUE(window->pass());
    const auto passUntil = [this](const std::function<bool()>& done) {
        for (int tries = 0; tries < 50 && !done(); ++tries) {
            sf::sleep(sf::milliseconds(10));
            window->pass();
        }
        return done();
    };

    ASSERT_EQ(std::system("xdotool mousedown 1 mouseup 1"), 0);
    ASSERT_TRUE(passUntil([this] { return window->input().leftClicked(); })) << "the click's press";
    EXPECT_TRUE(ActionInput::read(*window).leftClicked);
    EXPECT_FALSE(window->buttonHeld(sf::Mouse::Left));
    EXPECT_TRUE(window->pointerOver());

    place(FocusOn::Game, PointerAt::Outside);
    {
        LeftButtonDown button;
        ASSERT_TRUE(button.down());
        ASSERT_TRUE(window->pass());
        EXPECT_FALSE(window->pointerOver());
        EXPECT_FALSE(window->buttonHeld(sf::Mouse::Left)) << "pressed on the desktop";
        place(FocusOn::Game, PointerAt::Inside);
        ASSERT_TRUE(window->pass());
        EXPECT_TRUE(window->pointerOver());
        EXPECT_FALSE(window->buttonHeld(sf::Mouse::Left)) << "brought over the window still down";
    }
    ASSERT_TRUE(window->pass()); // released
    {
        LeftButtonDown button;
        ASSERT_TRUE(button.down());
        ASSERT_TRUE(window->pass());
        EXPECT_TRUE(window->buttonHeld(sf::Mouse::Left)) << "pressed over the window";
        place(FocusOn::Game, PointerAt::OverOther);
        EXPECT_TRUE(passUntil([this] { return !window->pointerOver(); })) << "over the other window";
        EXPECT_FALSE(window->buttonHeld(sf::Mouse::Left));
        place(FocusOn::Game, PointerAt::Inside);
        EXPECT_TRUE(passUntil([this] { return window->pointerOver(); })) << "back from the other window";
        EXPECT_FALSE(window->buttonHeld(sf::Mouse::Left)) << "dragged off the window and back";
    }
}

} // namespace trevalon
