// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include <SFML/System/Sleep.hpp>
#include <SFML/Window/Mouse.hpp>

#include "../ui/UiTestResources.hpp"
#include "app/GameWindow.hpp"
#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "map/Square.hpp"
#include "rules/PlayerCommands.hpp"
#include "support/Events.hpp"
#include "support/GameProcess.hpp"
#include "ui/Hud.hpp"
#include "world/World.hpp"

namespace trevalon {

using namespace uitest;

namespace {

constexpr std::int64_t MS = 1000000;
constexpr std::int64_t PASS_NS = 16 * MS; // about a pass at --fps 60
constexpr std::int32_t SEED = 1234;
using Frame = FramePacer::Frame;

// The game's window capped at 60 passes a second, its World and its overlay, on a clock that only
// the test moves, passes run as the game's loop runs them. Whether the window has the focus does not
// matter: capped, a pass draws only when its picture may have changed, focused or not.
class PacedWindow : public PlainResourcesTest {
protected:
    PacedWindow() {
        window.capFrameRate(60);
        window.setHud(&hud);
        startASecond();
    }

    // One pass after afterNs: the updates the game's loop makes (the player standing still), then the
    // window's pass.
    Frame pass(std::int64_t afterNs = PASS_NS) {
        clock.advance(afterNs);
        player.update(MoveKeys{}, static_cast<double>(afterNs) / FramePacer::ONE_SECOND_NS);
        world.update();
        EXPECT_TRUE(window.pass());
        return window.lastPassFrame();
    }
    // Passes until one shows nothing new: the first pictures are lent to the chunks around the view
    // over the first draws, and the window's mapping brings events.
    bool settle() {
        for (int i = 0; i < 200; ++i) {
            if (pass() == Frame::Keep) {
                return true;
            }
        }
        return false;
    }
    // Puts cobblestone on a square in sight that takes it; the next update repaints it.
    bool changeASquare() {
        const sf::Vector2f centre = window.camera().view().getCenter();
        for (float offset = 48.0f; offset < 300.0f; offset += 16.0f) {
            Square* square = world.squareAt(centre.x + offset, centre.y + offset);
            if (square == nullptr || square->top()->getType() == BlockType::Cobblestone) {
                continue;
            }
            world.setTopBlock(square, BlockType::Cobblestone, {});
            if (square->top()->getType() == BlockType::Cobblestone) {
                return true;
            }
        }
        return false;
    }
    // Moves the clock to the start of a whole second over a second away, where the pass draws anew,
    // and settles there. The frame counter changes its number (a change to draw) at whole seconds,
    // and a second after the last draw the window draws anew: a test that expects nothing new keeps
    // within the second that follows.
    void startASecond() {
        clock.advance(2 * FramePacer::ONE_SECOND_NS - clock.now() % FramePacer::ONE_SECOND_NS);
        EXPECT_EQ(pass(0), Frame::Draw);
        EXPECT_TRUE(settle());
    }
    // A foreground entity (a tree) drawn in the view.
    Entity* treeInView() {
        const sf::FloatRect view = window.camera().visibleRect();
        for (Entity* entity : window.map().drawSets().upperEntities()) {
            if (entity->intersects(view)) {
                return entity;
            }
        }
        return nullptr;
    }
    // The window as the X server shows it, once its middle pixel is (or is not) colour: the server
    // takes a picture when it gets to it.
    sf::Image shownOnceMiddle(bool is, sf::Color colour) {
        const std::string id = std::to_string(window.renderWindow().getSystemHandle());
        sf::Image shown;
        for (int tries = 0; tries < 200; ++tries) {
            shown = capture("", id);
            const sf::Vector2u size = shown.getSize();
            if (size.x > 0 && (shown.getPixel(size.x / 2, size.y / 2) == colour) == is) {
                break;
            }
            sf::sleep(sf::milliseconds(10));
        }
        return shown;
    }

    GameWindow window{clock};
    World world{resources(), window.focus(), SEED, clock};
    Player& player = *world.getPlayer();
    const bool shown = (window.show(world, resources()), true);
    Hud hud{resources(), player.changeInventory(), clock};
    Toolbar& toolbar = hud.toolbar();
};

} // namespace

TEST_F(PacedWindow, AnUnchangedPictureIsKeptThenShownAgainThenDrawnAnew) {
    ASSERT_EQ(pass(), Frame::Keep);
    EXPECT_EQ(pass(50 * MS), Frame::Keep);
    EXPECT_EQ(pass(50 * MS), Frame::Repeat); // 0.1 s since it was shown: another window may have covered it
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(pass(), Frame::Keep);
    }
    EXPECT_EQ(pass(100 * MS), Frame::Repeat);
    EXPECT_EQ(pass(1000 * MS), Frame::Draw); // a second without a draw: drawn anew whatever the signs
    EXPECT_EQ(pass(), Frame::Keep);
}

// Every change a frame shows draws at the next pass; the pass after that keeps the picture. A change
// the window failed to notice would leave a stale picture on the screen.
TEST_F(PacedWindow, EveryVisibleChangeIsDrawnAtTheNextPass) {
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        {"the player moved", [&] { player.placeAt(player.getPosition().x + 0.25, player.getPosition().y); }},
        {"the player turned", [&] { player.placeAt(player.getPosition().x, player.getPosition().y, 90.0f); }},
        {"the view moved", [&] { window.centreOn(player.getPosition().x + 1.0, player.getPosition().y); }},
        {"the view zoomed", [&] { window.zoom(1); }},
        {"a square changed", [&] { ASSERT_TRUE(changeASquare()); }},
        {"a tree in sight was struck",
         [&] {
             Entity* tree = treeInView();
             ASSERT_NE(tree, nullptr);
             tree->setHealth(tree->getHealth() - PlayerCommands::STRIKE_DAMAGE);
         }},
        {"a slot changed",
         [&] {
             player.changeInventory()[20] = {ItemId::Rock, 3};
         }},
        {"a toolbar count changed",
         [&] {
             player.changeInventory()[2] = {ItemId::Stick, player.inventory()[2].count + 1};
         }},
        {"another cell selected",
         [&] {
             PlayerInventory(player.changeInventory()).select((toolbar.selectedSlot() + 1) % TOOLBAR_SLOTS);
         }},
        {"a hint shown", [&] { hud.hints().showFull(); }},
        {"the pointer moved",
         [&] {
             sf::Mouse::setPosition(sf::Mouse::getPosition(window.renderWindow()) + sf::Vector2i(7, 5),
                                    window.renderWindow());
         }},
        {"a key pressed", [&] { window.handleEvent(events::key(sf::Keyboard::F), false); }},
    };
    sf::Mouse::setPosition({350, 350}, window.renderWindow());
    for (const auto& c : cases) {
        startASecond();
        c.change();
        EXPECT_EQ(pass(), Frame::Draw) << c.name;
        window.handleEvent(events::keyUp(sf::Keyboard::F), false);
        EXPECT_TRUE(settle()) << c.name;
        EXPECT_EQ(pass(), Frame::Keep) << "after " << c.name;
    }
}

// What moves by itself is drawn at every pass while it moves, and once more where it ends.
TEST_F(PacedWindow, AnimationsAreDrawnUntilTheyEnd) {
    const struct {
        const char* name;
        std::function<void()> start;
        std::int64_t lastsNs;
    } cases[] = {
        {"the inventory slides open", [&] { hud.inventory().toggle(); }, 200 * MS},
        {"the inventory slides shut", [&] { hud.inventory().toggle(); }, 200 * MS},
        {"the held icon pops",
         [&] {
             player.changeInventory()[toolbar.selectedSlot()] = {ItemId::Rock, 1};
             toolbar.showSelection(); // as a choice of the same cell again shows it
         },
         250 * MS},
    };
    for (const auto& c : cases) {
        startASecond();
        c.start();
        for (std::int64_t elapsed = PASS_NS; elapsed < c.lastsNs; elapsed += PASS_NS) {
            EXPECT_EQ(pass(), Frame::Draw) << c.name << " at " << elapsed / MS << " ms";
        }
        EXPECT_EQ(pass(), Frame::Draw) << c.name << ": where it ends";
        EXPECT_TRUE(settle()) << c.name;
        EXPECT_EQ(pass(), Frame::Keep) << c.name << ": once ended";
    }
}

// A hint ends without anything else changing: the picture without it is drawn at once.
TEST_F(PacedWindow, AHintThatEndsIsTakenDownAtOnce) {
    hud.hints().show("Bonjour", 600 * MS);
    ASSERT_EQ(pass(), Frame::Draw);
    EXPECT_NE(pass(500 * MS), Frame::Draw); // still shown
    EXPECT_EQ(pass(100 * MS), Frame::Draw); // gone
}

// Shown again, the picture is the one drawn last, pixel for pixel: what a window uncovered after
// another lay over it must show.
TEST_F(PacedWindow, ARepaintShowsTheLastPictureAgain) {
    const sf::Color wiped(255, 0, 255);
    ASSERT_EQ(pass(1000 * MS), Frame::Draw);
    const sf::Image drawn = shownOnceMiddle(false, wiped);
    ASSERT_GT(drawn.getSize().x, 0u);
    window.renderWindow().clear(wiped); // as a covering window leaves it
    window.renderWindow().display();
    ASSERT_EQ(shownOnceMiddle(true, wiped).getPixel(350, 350), wiped);
    EXPECT_EQ(pass(100 * MS), Frame::Repeat);
    const sf::Image repainted = shownOnceMiddle(false, wiped);
    ASSERT_EQ(repainted.getSize(), drawn.getSize());
    int differing = 0;
    for (unsigned y = 0; y < drawn.getSize().y; ++y) {
        for (unsigned x = 0; x < drawn.getSize().x; ++x) {
            differing += drawn.getPixel(x, y) != repainted.getPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// The counter shows passes a second: each reads the input and updates the game, drawn or not.
TEST_F(PacedWindow, TheCounterShowsPassesASecond) {
    for (int i = 0; i < 130; ++i) {
        pass(1000 * MS / 60);
    }
    EXPECT_NEAR(window.fps(), 60, 1);
}

} // namespace trevalon
