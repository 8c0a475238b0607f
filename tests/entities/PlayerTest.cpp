// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/WalkKeys.hpp"
#include "entities/Player.hpp"
#include "rules/PlayerInventory.hpp"
#include "support/GameFrames.hpp"
#include "support/MapBuilder.hpp"

namespace trevalon {

using namespace MapBuilder;

namespace {

// An odd number of frames has a middle one: of frames 0 to 4 it is frame 2, the one a standing
// player shows.
constexpr int PLAYER_FRAMES = 5;
constexpr int OPEN_RADIUS = 3; // open ground 3 squares around the start, so that steps meet no wall
constexpr double EPSILON = 1e-6;

// Making the coordinates public lets tests place the player anywhere within a square, as the
// constructor is given only whole squares here.
struct ProbePlayer : Player {
    using Entity::x;
    using Entity::y;
    using Player::Player;
};

// Open ground (empty tops on grass) around (CENTRE, CENTRE).
void addOpenGround(SquareGrid& grid) {
    // This lays 7 by 7 squares. The rim matters because a missing neighbour blocks like a wall.
    // The longest walk below, 2.5 squares from the middle of the start square, still ends on this
    // ground.
    for (int dy = -OPEN_RADIUS; dy <= OPEN_RADIUS; ++dy) {
        for (int dx = -OPEN_RADIUS; dx <= OPEN_RADIUS; ++dx) {
            addSquare(grid, CENTRE + dx, CENTRE + dy, BlockType::Empty, BlockType::Grass);
        }
    }
}

// Each letter of the string holds one key, in whatever order: Z up, Q left, S down, D right. Other
// letters are ignored, and an empty string holds nothing.
MoveKeys keys(const char* held) {
    MoveKeys move;
    for (const char* key = held; *key != '\0'; ++key) {
        // Or-ing keeps a key held once its letter has been seen; a plain assignment would let the
        // next letter clear it again.
        move.up |= *key == 'Z';
        move.left |= *key == 'Q';
        move.down |= *key == 'S';
        move.right |= *key == 'D';
    }
    return move;
}

} // namespace

TEST(Player, StartsOnTheCornerOfItsSquare) {
    SquareGrid grid(gameFrames());
    const Player player(&grid, PLAYER_FRAMES, CENTRE, CENTRE + 1);
    // The start is the corner of the square, not its middle, which is why the movement tests add
    // 0.5 to both coordinates first.
    EXPECT_EQ(player.getPosition(), sf::Vector2<double>(CENTRE, CENTRE + 1));
    EXPECT_EQ(player.getHealth(), 400);
    EXPECT_EQ(player.getMaxHealth(), 400);
    EXPECT_FALSE(player.isForeground());
    EXPECT_EQ(player.getDrop(), (ItemStack{0, 0}));
    EXPECT_TRUE(player.getAnimation().isPingPong());
    EXPECT_EQ(player.getAnimation().ticksPerFrame(), 5);
    for (const ItemStack& slot : player.inventory().cells()) {
        EXPECT_EQ(slot, (ItemStack{0, 0}));
    }
}

TEST(Player, MovesFiveSquaresPerSecondAndFacesItsWay) {
    const struct {
        const char* held;
        double seconds;
        // At 5 squares per second, 0.2 s gives 1 square and 0.1 s gives 0.5. Diagonal walks cover
        // the full distance on both axes, so they are not slowed to the straight speed. Opposite
        // keys cancel and leave the other axis working: QDS walks straight down.
        double dx, dy;
        // Degrees run clockwise from up. Where nothing moves, as with QD or no key, the expected 0
        // is simply the facing the player started with.
        float facing;
    } cases[] = {
        {"D", 0.2, 1.0, 0.0, 90.0f},    {"Z", 0.2, 0.0, -1.0, 0.0f},     {"S", 0.1, 0.0, 0.5, 180.0f},
        {"Q", 0.2, -1.0, 0.0, 270.0f},  {"ZD", 0.2, 1.0, -1.0, 45.0f},   {"SD", 0.2, 1.0, 1.0, 135.0f},
        {"SQ", 0.2, -1.0, 1.0, 225.0f}, {"ZQ", 0.2, -1.0, -1.0, 315.0f}, {"QD", 0.2, 0.0, 0.0, 0.0f},
        {"QDS", 0.2, 0.0, 1.0, 180.0f}, {"ZSD", 0.2, 1.0, 0.0, 90.0f},   {"", 0.2, 0.0, 0.0, 0.0f},
    };
    for (const auto& c : cases) {
        SquareGrid grid(gameFrames());
        addOpenGround(grid);
        ProbePlayer player(&grid, PLAYER_FRAMES, CENTRE, CENTRE);
        player.x += 0.5;
        player.y += 0.5;
        player.update(keys(c.held), c.seconds);
        EXPECT_NEAR(player.x, CENTRE + 0.5 + c.dx, EPSILON) << c.held;
        EXPECT_NEAR(player.y, CENTRE + 0.5 + c.dy, EPSILON) << c.held;
        EXPECT_FLOAT_EQ(player.facing(), c.facing) << c.held;
    }
}

TEST(Player, StandingKeepsTheLastFacing) {
    SquareGrid grid(gameFrames());
    addOpenGround(grid);
    Player player(&grid, PLAYER_FRAMES, CENTRE, CENTRE);
    // A very short step down and left is enough to set the facing to 225. The two updates after
    // it, one without keys and one with keys that cancel, must both leave it there.
    player.update(keys("SQ"), 0.01);
    player.update(keys(""), 0.5);
    player.update(keys("QD"), 0.5);
    EXPECT_FLOAT_EQ(player.facing(), 225.0f);
}

TEST(Player, WallPutsItBackOnTheMiddleLine) {
    SquareGrid grid(gameFrames());
    addOpenGround(grid);
    // The wall replaces the top of a square that addOpenGround() has already laid, so the ground
    // has to come first.
    grid.placeBlock(grid.findSquare(CENTRE - 1, CENTRE), BlockType::Stone, true, false, 0, {});
    ProbePlayer player(&grid, PLAYER_FRAMES, CENTRE, CENTRE);
    player.x = CENTRE + 0.5;
    player.y = CENTRE + 0.4;

    // The step takes x from 0.5 to 0.2, into the half next to the wall, and the collision puts it
    // back on 0.5. The y of 0.4 is kept because the north side is open.
    player.update(keys("Q"), 0.06); // 0.3 squares to the left
    EXPECT_NEAR(player.x, CENTRE + 0.5, EPSILON);
    EXPECT_NEAR(player.y, CENTRE + 0.4, EPSILON);

    // Each axis is settled by itself: x is put back to 0.5 again, while y goes from 0.4 to 0.1.
    player.update(keys("QZ"), 0.06); // the open north side lets it go on upward
    EXPECT_NEAR(player.x, CENTRE + 0.5, EPSILON);
    EXPECT_NEAR(player.y, CENTRE + 0.1, 1e-5);
}

// A wall one square ahead in each walking direction, with a door one square wide straight ahead of
// (CENTRE, CENTRE): a walk that misses the door by less than a third of a square slides into it and
// goes through; one that misses it by more stays against the wall as ever.
TEST(Player, AWalkThatJustMissesADoorSlidesIntoIt) {
    struct Way {
        const char* key;
        int forwardX;
        int forwardY;
    };
    const Way ways[] = {{"Z", 0, -1}, {"S", 0, 1}, {"Q", -1, 0}, {"D", 1, 0}};
    struct Row {
        double across; // the centre's place across the walk, from the door column's first edge
        bool through;
    };
    // The door column runs from 0 to 1, and the guided zone reaches a third of a square beyond
    // either edge. So -0.3 and 1.32 get through, while -0.34 and 1.36 lie just outside.
    const Row rows[] = {
        {0.5, true},    {0.05, true},  {0.95, true},                // in line with the door: through, as ever
        {-0.1, true},   {-0.3, true},  {1.1, true},   {1.32, true}, // just beside it: guided in
        {-0.34, false}, {-0.6, false}, {1.36, false}, {1.7, false}, // further: blocked
    };
    for (const Way& way : ways) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(way.key) + " across " + std::to_string(row.across));
            SquareGrid grid(gameFrames());
            addOpenGround(grid);
            // The wall runs across the walk: along x for Z and S, along y for Q and D. Exactly one
            // of the two factors is 1, so one loop builds the wall for all four ways.
            const int acrossX = way.forwardX == 0 ? 1 : 0;
            const int acrossY = 1 - acrossX;
            for (int k = -OPEN_RADIUS; k <= OPEN_RADIUS; ++k) {
                // Offset 0 is left open as the door; the other six squares of the row become
                // stone.
                if (k != 0) {
                    grid.placeBlock(grid.findSquare(CENTRE + way.forwardX + acrossX * k,
                                                    CENTRE + way.forwardY + acrossY * k),
                                    BlockType::Stone, true, false, 0, {});
                }
            }
            ProbePlayer player(&grid, PLAYER_FRAMES, CENTRE, CENTRE);
            // These are references to the player's own coordinates, so setting them moves the
            // player, and reading them after the walk gives its new place whichever axis it walked
            // along.
            double& across = acrossX == 1 ? player.x : player.y;
            double& forward = acrossX == 1 ? player.y : player.x;
            across = CENTRE + row.across;
            forward = CENTRE + 0.5;

            // Steps of 0.1 squares let the slide build up over several frames and keep the player
            // from jumping over the wall in one update.
            for (int frame = 0; frame < 25; ++frame) {
                player.update(keys(way.key), 0.02); // 2.5 squares in all
            }
            // One of the two forward parts is 0 and the other 1 or -1, so their sum is the sign of
            // the walk. Going up from 0.5 to -2.0 gives -2.5 times -1, which is 2.5 ahead.
            const double ahead = (forward - (CENTRE + 0.5)) * (way.forwardX + way.forwardY);
            if (row.through) {
                // From the middle of the start square the wall row begins 0.5 ahead and ends 1.5
                // ahead, so more than 1.5 means the player has come out on the far side.
                EXPECT_GT(ahead, 1.5) << "past the wall";
                // Inside the door the stones on both sides push the player to the middle line, so
                // even a start at 0.05 or 0.95 ends on 0.5.
                EXPECT_NEAR(across, CENTRE + 0.5, EPSILON) << "on the door's middle line";
            } else {
                // Every step forward enters the half next to the wall and is put back to the
                // middle, so no distance adds up over the 25 frames.
                EXPECT_NEAR(ahead, 0.0, EPSILON) << "against the wall";
                EXPECT_NEAR(across, CENTRE + row.across, EPSILON) << "where it stood";
            }
        }
    }
}

TEST(PlayerKeyboard, UpdateWithNoKeyHeldStands) {
    // Under the test display no key is held: the player stands still and shows frame 2.
    SquareGrid grid(gameFrames());
    addOpenGround(grid);
    Player player(&grid, PLAYER_FRAMES, CENTRE, CENTRE);
    const MoveKeys held = heldWalkKeys();
    // This reads the real keyboard state, so a held key has to stop the test here; the checks
    // below would mean nothing.
    ASSERT_FALSE(held.up || held.left || held.down || held.right);
    player.update(held);
    EXPECT_EQ(player.getPosition(), sf::Vector2<double>(CENTRE, CENTRE));
    EXPECT_EQ(player.getAnimation().frame(), 2);
    EXPECT_TRUE(player.getAnimation().isPaused());
}

// A stack first fills a slot that already holds its item, up to 50, and the rest goes to the first
// empty slot. For 5 rocks, slot 0 takes 2 to go from 48 to 50, slot 1 is passed over because it
// holds logs, and slot 2 gets the remaining 3.
TEST(Player, AddItemFillsTheSlots) {
    const struct {
        const char* name;
        std::vector<std::pair<int, ItemStack>> before;
        ItemStack added;
        std::vector<std::pair<int, ItemStack>> after;
    } cases[] = {
        {"rocks top up slot 0, rest to the first empty",
         {{0, {ItemId::Rock, 48}}, {1, {ItemId::Log, 2}}},
         {ItemId::Rock, 5},
         {{0, {ItemId::Rock, 50}}, {1, {ItemId::Log, 2}}, {2, {ItemId::Rock, 3}}}},
        {"into an empty array", {}, {ItemId::Stick, 1}, {{0, {ItemId::Stick, 1}}}},
        {"item 0 never fills a slot", {}, {0, 2}, {}},
        {"status pair {0, 1} changes nothing",
         {{3, {ItemId::Pickaxe, 1}}},
         {0, 1},
         {{3, {ItemId::Pickaxe, 1}}}},
    };
    for (const auto& c : cases) {
        // No grid is needed, as only the inventory is used.
        Player player(nullptr, PLAYER_FRAMES, CENTRE, CENTRE);
        for (const auto& [index, stack] : c.before) {
            player.changeInventory()[index] = stack;
        }
        // The adder works on the player's own slots through changeInventory(), so its result shows
        // up in player.inventory() below.
        PlayerInventory(player.changeInventory()).add(c.added);
        // The empty braces zero every slot, so those a row doesn't name are expected to be empty,
        // and the comparison also catches items put in the wrong place.
        std::array<ItemStack, SLOT_COUNT> expected{};
        for (const auto& [index, stack] : c.after) {
            expected[index] = stack;
        }
        EXPECT_EQ(player.inventory().cells(), expected) << c.name;
    }
}

TEST(MoveKeys, EveryLayoutsKeysAndTheArrowsWalk) {
    using K = sf::Keyboard;
    const struct {
        const char* name;
        std::vector<K::Key> held;
        // Opposite directions are both reported, as for W and S; cancelling them is left to
        // Player::update(). Two keys for the same direction count as one.
        bool up, left, down, right;
    } cases[] = {
        {"Z", {K::Z}, true, false, false, false},
        {"W", {K::W}, true, false, false, false},
        {"Up", {K::Up}, true, false, false, false},
        {"Q", {K::Q}, false, true, false, false},
        {"A", {K::A}, false, true, false, false},
        {"Left", {K::Left}, false, true, false, false},
        {"S", {K::S}, false, false, true, false},
        {"Down", {K::Down}, false, false, true, false},
        {"D", {K::D}, false, false, false, true},
        {"Right", {K::Right}, false, false, false, true},
        {"W and S", {K::W, K::S}, true, false, true, false},
        {"Up and Down", {K::Up, K::Down}, true, false, true, false},
        {"A and Right", {K::A, K::Right}, false, true, false, true},
        {"Left and D", {K::Left, K::D}, false, true, false, true},
        {"W and A", {K::W, K::A}, true, true, false, false},
        {"Z and W together", {K::Z, K::W}, true, false, false, false},
        {"other keys", {K::E, K::X, K::F, K::G, K::R, K::LShift, K::Space}, false, false, false, false},
    };
    for (const auto& c : cases) {
        // walkKeys() asks this function about keys instead of reading the keyboard, so the test
        // can hold any combination.
        const MoveKeys keys = walkKeys(
            [&c](K::Key key) { return std::find(c.held.begin(), c.held.end(), key) != c.held.end(); });
        EXPECT_EQ(keys.up, c.up) << c.name;
        EXPECT_EQ(keys.left, c.left) << c.name;
        EXPECT_EQ(keys.down, c.down) << c.name;
        EXPECT_EQ(keys.right, c.right) << c.name;
    }
}

// This runs the whole way from keys to movement. W and Down come from different sets of keys, yet
// they become up and down of the same MoveKeys and cancel there; with Up, S and Right only the
// step to the right remains.
TEST(MoveKeys, OppositeKeysOfDifferentLayoutsCancel) {
    using K = sf::Keyboard;
    const struct {
        const char* name;
        std::vector<K::Key> held;
        double dx, dy;
        float facing;
    } cases[] = {
        {"W", {K::W}, 0.0, -1.0, 0.0f},
        {"A", {K::A}, -1.0, 0.0, 270.0f},
        {"Up Right", {K::Up, K::Right}, 1.0, -1.0, 45.0f},
        {"Down Left", {K::Down, K::Left}, -1.0, 1.0, 225.0f},
        {"W and Down", {K::W, K::Down}, 0.0, 0.0, 0.0f},
        {"A and D", {K::A, K::D}, 0.0, 0.0, 0.0f},
        {"Up and S with Right", {K::Up, K::S, K::Right}, 1.0, 0.0, 90.0f},
    };
    for (const auto& c : cases) {
        SquareGrid grid(gameFrames());
        addOpenGround(grid);
        ProbePlayer player(&grid, PLAYER_FRAMES, CENTRE, CENTRE);
        player.x += 0.5;
        player.y += 0.5;
        // The start is copied before the update, since the distances below are measured from it
        // after the player has moved.
        const auto start = player.getPosition();
        player.update(walkKeys([&c](K::Key key) {
                          return std::find(c.held.begin(), c.held.end(), key) != c.held.end();
                      }),
                      0.2);
        EXPECT_NEAR(player.getPosition().x - start.x, c.dx, EPSILON) << c.name;
        EXPECT_NEAR(player.getPosition().y - start.y, c.dy, EPSILON) << c.name;
        EXPECT_FLOAT_EQ(player.facing(), c.facing) << c.name;
    }
}

} // namespace trevalon
