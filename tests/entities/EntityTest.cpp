// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "entities/Entity.hpp"
#include "support/GameFrames.hpp"
#include "support/MapBuilder.hpp"

namespace trevalon {

using namespace MapBuilder;

namespace {

// The SFML vectors and rectangles below take floats, so the square size is converted once here.
// The bounds tested further down, 24 to 40, correspond to squares of 16 pixels.
constexpr float SIDE = static_cast<float>(SQUARE_PIXELS);
constexpr double PICTURE_MIDDLE = WORLD_ORIGIN + 2.0; // world pixel 32: the middle of the picture

// An entity whose state tests set directly, counting its deaths.
struct ProbeEntity : Entity {
    // With a picture, the entity has one square's picture and one frame.
    explicit ProbeEntity(SquareGrid* squareGrid = nullptr, double atX = 0.0, double atY = 0.0,
                         bool withPicture = false) {
        grid = squareGrid;
        x = atX;
        y = atY;
        // Without a picture the animation gets no frames at all, so tests of health, facing or
        // collisions need no texture. With one it has a single frame, and the picture size is set
        // by hand.
        animation = Animation(withPicture ? 1 : 0, true, 1);
        if (withPicture) {
            setPictureSize({SIDE, SIDE});
        }
    }
    // Counting instead of setting a flag lets a test see that one entity can die more than once.
    void onDeath() override { ++deaths; }

    using Entity::animation;
    using Entity::health;
    using Entity::maxHealth;
    using Entity::turnTo;
    using Entity::x;
    using Entity::y;
    int deaths = 0;
};

// Places the picture as the game does after its first frame: its size is known from then on.
void placePicture(Entity& entity) {
    // Two calls are needed: the first puts the picture's corner on the position, as
    // FirstPlacementStartsAtThePosition checks, and only the second centres it. Tests that look at
    // centred bounds must therefore go through this helper.
    entity.updatePlacement();
    entity.updatePlacement();
}

} // namespace

// Each row lists the frame after each tick, not the starting frame 0. With three ticks per frame
// the picture changes on ticks 3, 6 and 9. Ping-pong turns round at 4 and at 0 without showing
// either end twice.
TEST(Animation, FrameSequences) {
    const struct {
        const char* name;
        int frames;
        bool pingPong;
        int ticksPerFrame;
        std::vector<int> shown; // |frame| after each tick
    } cases[] = {
        {"ping-pong over five frames", 5, true, 1, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2}},
        {"restart over three frames", 3, false, 1, {1, 2, 0, 1, 2, 0}},
        {"three ticks per frame", 3, false, 3, {0, 0, 1, 1, 1, 2, 2, 2, 0}},
    };
    for (const auto& c : cases) {
        Animation animation(c.frames, c.pingPong, c.ticksPerFrame);
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            animation.advance();
            // The sign of the frame number is left open here, since only its size picks the
            // picture; shownFrame() has to give that size by itself.
            EXPECT_EQ(std::abs(animation.frame()), c.shown[i]) << c.name << " tick " << i + 1;
            EXPECT_EQ(animation.shownFrame(), static_cast<unsigned>(c.shown[i]))
                << c.name << " tick " << i + 1;
        }
    }
}

TEST(Animation, PausedStandsStill) {
    Animation animation(5, true, 1);
    animation.pauseOn(2);
    for (int i = 0; i < 10; ++i) {
        animation.advance();
    }
    EXPECT_EQ(animation.frame(), 2);
    EXPECT_EQ(animation.tickCount(), 0);
}

TEST(Animation, ShownFrameOfTheFrameNumber) {
    Animation animation(5, true, 1);
    const struct {
        int frame;
        // The sign is dropped before the number wraps at 256: -258 becomes 258 and then 2, whereas
        // wrapping first would give 254. The number of frames sets no limit, so 5 stays 5 though
        // the animation's own frames are 0 to 4.
        unsigned shown;
    } cases[] = {{0, 0}, {-3, 3}, {4, 4}, {5, 5}, {256 + 1, 1}, {-(256 + 2), 2}};
    for (const auto& c : cases) {
        animation.pauseOn(c.frame);
        EXPECT_EQ(animation.shownFrame(), c.shown) << c.frame;
    }
}

TEST(Animation, ResumingRestartsTheTickCount) {
    Animation animation(5, false, 3);
    animation.advance();
    animation.advance();
    // Two ticks out of three leave the count just short of a frame change, so the checks below can
    // tell a kept count from a cleared one.
    ASSERT_EQ(animation.tickCount(), 2);
    animation.pauseOn(1);
    EXPECT_EQ(animation.tickCount(), 2) << "pausing keeps the count";
    // Clearing the count gives the frame it resumes on its full three ticks, rather than the one
    // tick that was left before the pause.
    animation.resumeFrom(3);
    EXPECT_FALSE(animation.isPaused());
    EXPECT_EQ(animation.frame(), 3);
    EXPECT_EQ(animation.tickCount(), 0);
}

// A wall acts only on an entity in the half of the square nearest to it, and moves it to the
// middle line of that axis alone. With walls W and S, 0.2 is in the west half and 0.7 in the south
// half, so both become 0.5; a wall E leaves 0.2 alone but pulls 0.8 back.
TEST(Entity, CollisionsKeepTheCentreOffWalls) {
    const int open = BlockType::Empty;
    const int wall = BlockType::Stone;
    const struct {
        const char* name;
        AreaTypes tops; // row order: NW N NE / W centre E / SW S SE
        double fromX, fromY;
        double toX, toY;
    } cases[] = {
        {"walls W and S", {open, open, open, wall, open, open, open, wall, open}, 0.2, 0.7, 0.5, 0.5},
        {"wall E, entity on the west half",
         {open, open, open, open, open, wall, open, open, open},
         0.2,
         0.7,
         0.2,
         0.7},
        {"wall E, entity on the east half",
         {open, open, open, open, open, wall, open, open, open},
         0.8,
         0.3,
         0.5,
         0.3},
        {"wall N", {open, wall, open, open, open, open, open, open, open}, 0.3, 0.1, 0.3, 0.5},
        {"walls all round pin the middle", ring(wall, open), 0.9, 0.05, 0.5, 0.5},
        {"corners are never tested",
         {wall, open, wall, open, open, open, wall, open, wall},
         0.1,
         0.9,
         0.1,
         0.9},
        {"the square itself is never tested", ring(open, wall), 0.9, 0.9, 0.9, 0.9},
        {"sticks do not block", ring(BlockType::SticksOnGround, open), 0.1, 0.1, 0.1, 0.1},
    };
    for (const auto& c : cases) {
        SquareGrid grid(gameFrames());
        addArea(grid, c.tops);
        ProbeEntity entity(&grid, CENTRE + c.fromX, CENTRE + c.fromY);
        entity.resolveCollisions();
        EXPECT_DOUBLE_EQ(entity.x, CENTRE + c.toX) << c.name;
        EXPECT_DOUBLE_EQ(entity.y, CENTRE + c.toY) << c.name;
    }
}

TEST(Entity, MissingNeighboursBlockAndMissingSquaresDoNot) {
    SquareGrid grid(gameFrames());
    // Only the centre square exists, so all four of its neighbours are missing.
    addSquare(grid, CENTRE, CENTRE, BlockType::Empty);

    // A missing neighbour counts as a wall: 0.2 lies toward the missing west square and 0.9 toward
    // the missing south one, so both coordinates go to 0.5.
    ProbeEntity alone(&grid, CENTRE + 0.2, CENTRE + 0.9);
    alone.resolveCollisions();
    EXPECT_DOUBLE_EQ(alone.x, CENTRE + 0.5);
    EXPECT_DOUBLE_EQ(alone.y, CENTRE + 0.5);

    // Here the square under the entity is itself missing, and the position stays as it was instead
    // of being pinned.
    ProbeEntity nowhere(&grid, CENTRE + 5.2, CENTRE + 0.9);
    nowhere.resolveCollisions();
    EXPECT_DOUBLE_EQ(nowhere.x, CENTRE + 5.2);
    EXPECT_DOUBLE_EQ(nowhere.y, CENTRE + 0.9);

    ProbeEntity noGrid(nullptr, CENTRE + 0.2, CENTRE + 0.9);
    noGrid.resolveCollisions();
    EXPECT_DOUBLE_EQ(noGrid.x, CENTRE + 0.2);
}

TEST(Entity, HitBoxCentredOnThePositionForEveryFacing) {
    ProbeEntity entity(nullptr, WORLD_ORIGIN + 3.25, WORLD_ORIGIN + 1.75, true);
    // Positions count squares from WORLD_ORIGIN, while boxes are in world pixels: 3.25 squares
    // give 52 and 1.75 give 28.
    const sf::Vector2f centre(3.25f * SIDE, 1.75f * SIDE);
    for (int facing = 0; facing < 360; facing += 45) {
        entity.turnTo(static_cast<float>(facing));
        placePicture(entity);
        const sf::FloatRect bounds = entity.hitBox();
        // Only the middle of the box is compared, with a small tolerance for float rounding at the
        // turned facings; its size is not tested here.
        EXPECT_NEAR(bounds.left + bounds.width / 2, centre.x, 1e-3) << facing;
        EXPECT_NEAR(bounds.top + bounds.height / 2, centre.y, 1e-3) << facing;
    }
}

TEST(Entity, FirstPlacementStartsAtThePosition) {
    ProbeEntity entity(nullptr, WORLD_ORIGIN + 3.0, WORLD_ORIGIN + 2.0, true);
    // A single call on purpose, not placePicture(): until the second placement the corner lies on
    // the position itself, here at pixel (48, 32).
    entity.updatePlacement();
    EXPECT_EQ(entity.pictureCorner(), sf::Vector2f(3 * SIDE, 2 * SIDE));
    EXPECT_EQ(entity.hitBox(), sf::FloatRect(3 * SIDE, 2 * SIDE, SIDE, SIDE));
}

TEST(Entity, FacingStaysWithinOneTurn) {
    ProbeEntity entity;
    const struct {
        // Whole turns are taken off or added until the angle is at least 0 and below 360: 765
        // loses two turns and leaves 45, -90 gains one and becomes 270.
        float turn, facing;
    } cases[] = {{0.0f, 0.0f}, {45.0f, 45.0f}, {360.0f, 0.0f}, {-90.0f, 270.0f}, {765.0f, 45.0f}};
    for (const auto& c : cases) {
        entity.turnTo(c.turn);
        EXPECT_FLOAT_EQ(entity.facing(), c.facing) << c.turn;
    }
}

TEST(Entity, ContainsIncludesOnlyTheLeftAndTopEdges) {
    ProbeEntity entity(nullptr, PICTURE_MIDDLE, PICTURE_MIDDLE, true);
    // A quarter turn maps a square picture onto itself, so the bounds remain those of an unturned
    // one.
    entity.turnTo(90.0f);
    placePicture(entity);
    // Bounds run from (24, 24) to (40, 40).
    const struct {
        float x, y;
        bool inside;
    } cases[] = {
        {24.0f, 24.0f, true},  {39.99f, 39.99f, true}, {32.0f, 32.0f, true},   {40.0f, 32.0f, false},
        {32.0f, 40.0f, false}, {23.99f, 30.0f, false}, {30.0f, 23.99f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(entity.contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
    }
}

TEST(Entity, IntersectsNeedsARealOverlap) {
    ProbeEntity entity(nullptr, PICTURE_MIDDLE, PICTURE_MIDDLE, true);
    placePicture(entity);
    EXPECT_TRUE(entity.intersects({39.0f, 24.0f, 10.0f, 10.0f}));
    EXPECT_TRUE(entity.intersects({0.0f, 0.0f, 100.0f, 100.0f}));
    // This rectangle begins at x = 40, exactly where the bounds end, and the next one ends at y =
    // 10 + 14 = 24, where they begin. Shared edges are no overlap, while the first rectangle,
    // starting at 39, overlaps by one pixel.
    EXPECT_FALSE(entity.intersects({40.0f, 24.0f, 10.0f, 10.0f}));
    EXPECT_FALSE(entity.intersects({24.0f, 10.0f, 10.0f, 14.0f}));
}

TEST(Entity, HitsRunOnDeathEveryTimeBelowZero) {
    ProbeEntity entity;
    EXPECT_EQ(entity.getHealth(), 200);
    EXPECT_EQ(entity.getMaxHealth(), 200);
    entity.hit(nullptr, 20);
    EXPECT_EQ(entity.getHealth(), 180);
    EXPECT_FALSE(entity.isDead());
    EXPECT_EQ(entity.deaths, 0);

    // Exactly 0 health already counts as dead and runs onDeath(). The hitter may be the entity
    // itself, or null as in the other hits.
    entity.hit(&entity, 180);
    EXPECT_TRUE(entity.isDead());
    EXPECT_EQ(entity.deaths, 1);

    // Health is not held at 0, and a hit on a dead entity runs onDeath() again, so an override
    // must cope with repeated calls.
    entity.hit(nullptr, 20);
    EXPECT_EQ(entity.getHealth(), -20);
    EXPECT_EQ(entity.deaths, 2);
}

TEST(Entity, PlainEntityIsSafeToUseWithoutTextures) {
    Entity plain;
    EXPECT_EQ(plain.getDrop(), (ItemStack{0, 0}));
    EXPECT_FALSE(plain.isForeground());
    EXPECT_FALSE(plain.isDead());
    EXPECT_EQ(plain.getPosition(), sf::Vector2<double>(0.0, 0.0));
    // With neither a grid nor a picture, these three calls have to return without using either
    // one.
    plain.tick();
    plain.resolveCollisions();
    plain.updatePlacement();
    EXPECT_TRUE(plain.pictureKey().empty());
    EXPECT_FALSE(plain.contains(0.0f, 0.0f));
}

} // namespace trevalon
