// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>

#include "entities/Entity.hpp"
#include "support/FrameTextures.hpp"
#include "support/GameResources.hpp"
#include "support/MapBuilder.hpp"

using namespace MapBuilder;

namespace {

constexpr float SIDE = static_cast<float>(SQUARE_PIXELS);
constexpr unsigned PICTURE_SIDE = 64;
constexpr double PICTURE_MIDDLE = WORLD_ORIGIN + 2.0; // world pixel 32: the middle of the picture

// An entity whose state tests set directly, counting its deaths.
struct ProbeEntity : Entity {
    explicit ProbeEntity(SquareGrid* squareGrid = nullptr, double atX = 0.0, double atY = 0.0,
                         TextureSet frames = {}) {
        grid = squareGrid;
        x = atX;
        y = atY;
        animation = Animation(std::move(frames), true, 1);
    }
    void onDeath() override { ++deaths; }

    using Entity::animation;
    using Entity::health;
    using Entity::maxHealth;
    using Entity::sprite;
    using Entity::x;
    using Entity::y;
    int deaths = 0;
};

// Places the sprite as the game does after its first frame: the texture is known from then on.
void placeSprite(Entity& entity) {
    entity.updateSprite();
    entity.updateSprite();
}

// The entity drawn (its draw, or its health bar) into a black picture.
sf::Image render(Entity& entity, bool healthBar) {
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(PICTURE_SIDE, PICTURE_SIDE));
    target.clear(sf::Color::Black);
    if (healthBar) {
        entity.drawHealthBar(target);
    } else {
        entity.draw(target);
    }
    target.display();
    return target.getTexture().copyToImage();
}

// The bar spans x 22..41 and y 31..32 around the sprite's centre (32, 32); green is its filled width,
// -1 for no bar at all. Returns false (and reports the first wrong pixel) where the picture differs.
bool showsHealthBar(const sf::Image& picture, int green) {
    const sf::Color grey(127, 127, 127);
    const sf::Color filled(0, 255, 0);
    for (unsigned y = 0; y < PICTURE_SIDE; ++y) {
        for (unsigned x = 0; x < PICTURE_SIDE; ++x) {
            const bool inBar = green >= 0 && x >= 22 && x < 42 && y >= 31 && y < 33;
            const sf::Color expected = !inBar ? sf::Color::Black : (x < 22u + green ? filled : grey);
            if (picture.getPixel(x, y) != expected) {
                ADD_FAILURE() << "pixel " << x << ", " << y;
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(Animation, FrameSequences) {
    FrameTextures five(5);
    FrameTextures three(3);
    const struct {
        const char* name;
        TextureSet frames;
        bool pingPong;
        int ticksPerFrame;
        std::vector<int> shown; // |frame| after each tick
    } cases[] = {
        {"ping-pong over five frames", five.set(), true, 1, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2}},
        {"restart over three frames", three.set(), false, 1, {1, 2, 0, 1, 2, 0}},
        {"three ticks per frame", three.set(), false, 3, {0, 0, 1, 1, 1, 2, 2, 2, 0}},
    };
    for (const auto& c : cases) {
        Animation animation(c.frames, c.pingPong, c.ticksPerFrame);
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            animation.advance();
            EXPECT_EQ(std::abs(animation.frame), c.shown[i]) << c.name << " tick " << i + 1;
            EXPECT_EQ(animation.currentTexture(), c.frames.list[c.shown[i]]) << c.name << " tick " << i + 1;
        }
    }
}

TEST(Animation, PausedStandsStill) {
    FrameTextures five(5);
    Animation animation(five.set(), true, 1);
    animation.paused = true;
    animation.frame = 2;
    for (int i = 0; i < 10; ++i) {
        animation.advance();
    }
    EXPECT_EQ(animation.frame, 2);
    EXPECT_EQ(animation.tickCount, 0);
}

TEST(Animation, TextureOfTheFrameNumber) {
    FrameTextures five(5);
    Animation animation(five.set(), true, 1);
    const struct {
        int frame;
        const sf::Texture* shown;
    } cases[] = {
        {0, five.frame(0)},       {-3, five.frame(3)},      {4, five.frame(4)},
        {5, five.set().fallback}, {256 + 1, five.frame(1)}, {-(256 + 2), five.frame(2)},
    };
    for (const auto& c : cases) {
        animation.frame = c.frame;
        EXPECT_EQ(animation.currentTexture(), c.shown) << c.frame;
    }
    EXPECT_EQ(Animation().currentTexture(), nullptr);
}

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
        SquareGrid grid(gameResources());
        addArea(grid, c.tops);
        ProbeEntity entity(&grid, CENTRE + c.fromX, CENTRE + c.fromY);
        entity.resolveCollisions();
        EXPECT_DOUBLE_EQ(entity.x, CENTRE + c.toX) << c.name;
        EXPECT_DOUBLE_EQ(entity.y, CENTRE + c.toY) << c.name;
    }
}

TEST(Entity, MissingNeighboursBlockAndMissingSquaresDoNot) {
    SquareGrid grid(gameResources());
    addSquare(grid, CENTRE, CENTRE, BlockType::Empty);

    ProbeEntity alone(&grid, CENTRE + 0.2, CENTRE + 0.9);
    alone.resolveCollisions();
    EXPECT_DOUBLE_EQ(alone.x, CENTRE + 0.5);
    EXPECT_DOUBLE_EQ(alone.y, CENTRE + 0.5);

    ProbeEntity nowhere(&grid, CENTRE + 5.2, CENTRE + 0.9);
    nowhere.resolveCollisions();
    EXPECT_DOUBLE_EQ(nowhere.x, CENTRE + 5.2);
    EXPECT_DOUBLE_EQ(nowhere.y, CENTRE + 0.9);

    ProbeEntity noGrid(nullptr, CENTRE + 0.2, CENTRE + 0.9);
    noGrid.resolveCollisions();
    EXPECT_DOUBLE_EQ(noGrid.x, CENTRE + 0.2);
}

TEST(Entity, SpriteCentredOnThePositionForEveryFacing) {
    FrameTextures frames(1);
    ProbeEntity entity(nullptr, WORLD_ORIGIN + 3.25, WORLD_ORIGIN + 1.75, frames.set());
    const sf::Vector2f centre(3.25f * SIDE, 1.75f * SIDE);
    for (int facing = 0; facing < 360; facing += 45) {
        entity.sprite.setRotation(static_cast<float>(facing));
        placeSprite(entity);
        const sf::FloatRect bounds = entity.sprite.getGlobalBounds();
        EXPECT_NEAR(bounds.left + bounds.width / 2, centre.x, 1e-3) << facing;
        EXPECT_NEAR(bounds.top + bounds.height / 2, centre.y, 1e-3) << facing;
        EXPECT_EQ(entity.sprite.getTexture(), frames.frame(0));
    }
}

TEST(Entity, FirstPlacementOfAFreshSpriteStartsAtThePosition) {
    FrameTextures frames(1);
    ProbeEntity entity(nullptr, WORLD_ORIGIN + 3.0, WORLD_ORIGIN + 2.0, frames.set());
    entity.updateSprite();
    EXPECT_EQ(entity.sprite.getPosition(), sf::Vector2f(3 * SIDE, 2 * SIDE));
    EXPECT_EQ(entity.sprite.getTexture(), frames.frame(0));
}

TEST(Entity, HealthBarPixels) {
    const struct {
        int maxHealth;
        int health;
        int green; // width in pixels; -1: no bar at all
    } cases[] = {
        {200, 190, 19},
        {100, 80, 16},
        {100, 60, 12},
        {100, 40, 8},
        {100, 20, 4},
        {200, 200, -1},
        {100, 0, 0},
        {100, -20, 0},
        // Health no entity reaches in play: the bar neither overflows nor leaves its frame.
        {100, 2147483647, 20},
        {100, 101, 20},
        {100, -2147483647 - 1, 0},
        {2147483647, 2147483646, 19},
    };
    FrameTextures frames(1);
    for (const auto& c : cases) {
        ProbeEntity entity(nullptr, PICTURE_MIDDLE, PICTURE_MIDDLE, frames.set());
        placeSprite(entity);
        entity.maxHealth = c.maxHealth;
        entity.health = c.health;
        EXPECT_TRUE(showsHealthBar(render(entity, true), c.green)) << c.health << "/" << c.maxHealth;
    }
}

TEST(Entity, ContainsIncludesOnlyTheLeftAndTopEdges) {
    FrameTextures frames(1);
    ProbeEntity entity(nullptr, PICTURE_MIDDLE, PICTURE_MIDDLE, frames.set());
    entity.sprite.setRotation(90.0f);
    placeSprite(entity);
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
    FrameTextures frames(1);
    ProbeEntity entity(nullptr, PICTURE_MIDDLE, PICTURE_MIDDLE, frames.set());
    placeSprite(entity);
    EXPECT_TRUE(entity.intersects({39.0f, 24.0f, 10.0f, 10.0f}));
    EXPECT_TRUE(entity.intersects({0.0f, 0.0f, 100.0f, 100.0f}));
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

    entity.hit(&entity, 180);
    EXPECT_TRUE(entity.isDead());
    EXPECT_EQ(entity.deaths, 1);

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
    plain.tick();
    plain.resolveCollisions();
    plain.updateSprite();
    EXPECT_EQ(plain.getSprite().getTexture(), nullptr);
    EXPECT_FALSE(plain.contains(0.0f, 0.0f));

    // Without textures the entity itself draws nothing, while its health bar still shows where it is.
    ProbeEntity bare(nullptr, PICTURE_MIDDLE, PICTURE_MIDDLE);
    placeSprite(bare);
    EXPECT_EQ(bare.getSprite().getTexture(), nullptr);
    EXPECT_TRUE(showsHealthBar(render(bare, false), -1));
    bare.hit(nullptr, 50);
    EXPECT_TRUE(showsHealthBar(render(bare, false), -1));
    EXPECT_TRUE(showsHealthBar(render(bare, true), 15));
}
