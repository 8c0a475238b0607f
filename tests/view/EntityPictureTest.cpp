// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>

#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "support/FrameTextures.hpp"
#include "support/GameFrames.hpp"
#include "support/MapBuilder.hpp"
#include "view/EntityPainter.hpp"

namespace trevalon {

using namespace MapBuilder;

namespace {

constexpr float SIDE = static_cast<float>(SQUARE_PIXELS);
constexpr unsigned PICTURE_SIDE = 64;
constexpr double PICTURE_MIDDLE = WORLD_ORIGIN + 2.0; // world pixel 32: the middle of the picture
// The player tests need frames 2, 3 and 4 to exist: standing shows 2, walking starts on 3 and
// turns back at 4.
constexpr int PLAYER_FRAMES = 5;
constexpr int OPEN_RADIUS = 3;

// An entity with a picture of one square under the key "probe" when asked.
struct ProbeEntity : Entity {
    // The inherited fields are set in the body because a constructor's initialiser list cannot
    // name members of a base class. Without a picture the animation has no frames and no picture
    // size is set.
    explicit ProbeEntity(SquareGrid* squareGrid = nullptr, double atX = 0.0, double atY = 0.0,
                         bool withPicture = false)
        : picture(withPicture) {
        grid = squareGrid;
        x = atX;
        y = atY;
        animation = Animation(withPicture ? 1 : 0, true, 1);
        if (withPicture) {
            setPictureSize({SIDE, SIDE});
        }
    }
    std::string_view pictureKey() const override { return picture ? "probe" : ""; }

    using Entity::health;
    using Entity::maxHealth;
    using Entity::turnTo;
    bool picture = false;
};

// Makes x and y writable from a test, so a player can be put on an exact pixel without walking
// there.
struct ProbePlayer : Player {
    using Entity::x;
    using Entity::y;
    using Player::Player;
};

// Runs the placement step twice before a test looks at the sprite. An entity that was never turned
// already has its position right after one step, as the end of
// PictureCentredOnThePositionForEveryFacing checks.
void placePicture(Entity& entity) {
    entity.updatePlacement();
    entity.updatePlacement();
}

// Both loops include their ends, so the ground is 7 by 7 squares around CENTRE, with nothing
// standing on it to stop a walking player.
void addOpenGround(SquareGrid& grid) {
    for (int dy = -OPEN_RADIUS; dy <= OPEN_RADIUS; ++dy) {
        for (int dx = -OPEN_RADIUS; dx <= OPEN_RADIUS; ++dx) {
            addSquare(grid, CENTRE + dx, CENTRE + dy, BlockType::Empty, BlockType::Grass);
        }
    }
}

// Z, Q, S and D stand for up, left, down and right. Flags are only ever switched on, so "ZD" holds
// up and right together, and other letters are ignored.
MoveKeys keys(const char* held) {
    MoveKeys move;
    for (const char* key = held; *key != '\0'; ++key) {
        move.up |= *key == 'Z';
        move.left |= *key == 'Q';
        move.down |= *key == 'S';
        move.right |= *key == 'D';
    }
    return move;
}

// The entity drawn (its draw, or its health bar) into a black picture.
sf::Image render(const Entity& entity, bool healthBar, const EntityPainter& painter = EntityPainter()) {
    // EXPECT_TRUE rather than ASSERT_TRUE, because the assert form returns without a value and
    // this function has to return an image.
    sf::RenderTexture target;
    EXPECT_TRUE(target.create(PICTURE_SIDE, PICTURE_SIDE));
    target.clear(sf::Color::Black);
    if (healthBar) {
        painter.drawHealthBar(entity, target);
    } else {
        painter.draw(entity, target);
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
            // With green at -1 no pixel counts as part of the bar, so the whole picture has to be
            // black. With 0 the bar is there but all grey.
            const bool inBar = green >= 0 && x >= 22 && x < 42 && y >= 31 && y < 33;
            // For green = 15 the columns 22 to 36 are green and 37 to 41 grey. The sum with the
            // unsigned 22 is reached only inside the bar, where green is not negative.
            const sf::Color expected = !inBar ? sf::Color::Black : (x < 22u + green ? filled : grey);
            if (picture.getPixel(x, y) != expected) {
                ADD_FAILURE() << "pixel " << x << ", " << y;
                // Stops at the first wrong pixel; otherwise a shifted bar would report a failure
                // for each pixel it touches.
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The green width is 20 * health / maxHealth rounded down and kept within 0 to 20, so 190 of 200
// gives 19. Exactly full health shows no bar, yet 101 of 100 shows a full one. In the last case 20
// * 2147483646 does not fit a 32-bit int, and the width must still come out as 19, not 20.
TEST(EntityPicture, HealthBarPixels) {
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
    // A new entity for each case, placed at pixel (32, 32), where showsHealthBar expects the bar's
    // centre.
    for (const auto& c : cases) {
        ProbeEntity entity(nullptr, PICTURE_MIDDLE, PICTURE_MIDDLE, true);
        placePicture(entity);
        entity.maxHealth = c.maxHealth;
        entity.health = c.health;
        EXPECT_TRUE(showsHealthBar(render(entity, true), c.green)) << c.health << "/" << c.maxHealth;
    }
}

TEST(EntityPicture, PlainEntityDrawsOnlyItsHealthBar) {
    FrameTextures frames(1);
    const EntityPainter painter({{"probe", frames.set()}});
    Entity plain;
    EXPECT_EQ(plain.getDrop(), (ItemStack{0, 0}));
    EXPECT_FALSE(plain.isForeground());
    EXPECT_FALSE(plain.isDead());
    EXPECT_EQ(plain.getPosition(), sf::Vector2<double>(0.0, 0.0));
    plain.tick();
    plain.resolveCollisions();
    plain.updatePlacement();
    // The painter does have a texture under "probe", but a plain Entity does not ask for that key
    // and so gets none.
    EXPECT_EQ(painter.sprite(plain).getTexture(), nullptr);
    EXPECT_FALSE(plain.contains(0.0f, 0.0f));

    // Without textures the entity itself draws nothing, while its health bar still shows where it is.
    ProbeEntity bare(nullptr, PICTURE_MIDDLE, PICTURE_MIDDLE);
    placePicture(bare);
    EXPECT_EQ(painter.sprite(bare).getTexture(), nullptr);
    EXPECT_TRUE(showsHealthBar(render(bare, false, painter), -1));
    bare.hit(nullptr, 50);
    // The entity is hurt by now, but draw leaves the bar out; it appears only through
    // drawHealthBar. The 15 green pixels below are three quarters of 20, as 150 of 200 would give.
    EXPECT_TRUE(showsHealthBar(render(bare, false, painter), -1));
    EXPECT_TRUE(showsHealthBar(render(bare, true), 15));
}

// The sign of a frame number is dropped and the rest wraps at 256, so 257 shows frame 1 and -258
// shows frame 2. A number past the list, such as 5 of five frames, shows the fallback instead of
// wrapping to frame 0.
TEST(AnimationPicture, TextureOfTheFrameNumber) {
    FrameTextures five(5);
    Animation animation(5, true, 1);
    const struct {
        int frame;
        const sf::Texture* shown;
    } cases[] = {
        {0, five.frame(0)},       {-3, five.frame(3)},      {4, five.frame(4)},
        {5, five.set().fallback}, {256 + 1, five.frame(1)}, {-(256 + 2), five.frame(2)},
    };
    for (const auto& c : cases) {
        animation.pauseOn(c.frame);
        EXPECT_EQ(EntityPainter::frameOf(five.set(), animation), c.shown) << c.frame;
    }
    // An empty set has neither frames nor a fallback, and the answer is null.
    EXPECT_EQ(EntityPainter::frameOf(TextureSet{}, Animation()), nullptr);
}

TEST(AnimationPicture, FrameSequences) {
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
        // Ping-pong shows each end once per pass, so five frames repeat after eight ticks: 1 2 3 4
        // 3 2 1 0. Restarting goes from the last frame straight to 0.
        Animation animation(static_cast<int>(c.frames.list.size()), c.pingPong, c.ticksPerFrame);
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            // The animation advances before the comparison, so the lists start with the picture
            // after the first tick. At three ticks per frame that is still frame 0, which changes
            // on the third tick.
            animation.advance();
            EXPECT_EQ(EntityPainter::frameOf(c.frames, animation), c.frames.list[c.shown[i]])
                << c.name << " tick " << i + 1;
        }
    }
}

TEST(PlayerPicture, StandsOnFrameTwoAndWalksFromFrameThree) {
    FrameTextures frames(PLAYER_FRAMES);
    const EntityPainter painter({{Player::PICTURE_KEY, frames.set()}});
    SquareGrid grid(gameFrames());
    addOpenGround(grid);
    Player player(&grid, PLAYER_FRAMES, CENTRE, CENTRE);

    player.update(keys(""), 0.0);
    EXPECT_TRUE(player.getAnimation().isPaused());
    EXPECT_EQ(player.getAnimation().frame(), 2);
    EXPECT_EQ(painter.sprite(player).getTexture(), frames.frame(2));
    // At five ticks per frame, twenty ticks would move a running animation four frames on; a
    // paused one has to stay on frame 2.
    for (int i = 0; i < 20; ++i) {
        player.tick();
    }
    EXPECT_EQ(player.getAnimation().frame(), 2);

    player.update(keys("D"), 0.0);
    EXPECT_FALSE(player.getAnimation().isPaused());
    EXPECT_EQ(player.getAnimation().frame(), 3);
    EXPECT_EQ(painter.sprite(player).getTexture(), frames.frame(3));

    // Five ticks per frame: 3, 4, then back down through -3 (texture 3).
    const int expected[] = {4, 3, 2, 1, 0, 1, 2, 3};
    // The way down counts through negative numbers, hence std::abs in the check below. Eight
    // frames of five ticks, 40 in all, bring the walk back to frame 3.
    for (int shown : expected) {
        for (int i = 0; i < 4; ++i) {
            player.tick();
        }
        // Comes between the fourth and fifth tick of a frame. If holding the key restarted the
        // walk, the tick count would begin again and the next frame would not appear on time.
        player.update(keys("D"), 0.0); // walking on changes nothing
        player.tick();
        EXPECT_EQ(std::abs(player.getAnimation().frame()), shown);
        EXPECT_EQ(painter.sprite(player).getTexture(), frames.frame(shown));
    }

    player.update(keys(""), 0.0);
    EXPECT_EQ(player.getAnimation().frame(), 2);
    EXPECT_EQ(painter.sprite(player).getTexture(), frames.frame(2));
    player.update(keys("Z"), 0.0);
    EXPECT_EQ(player.getAnimation().frame(), 3);
    // Each walk starts with a tick count of zero, so its first frame lasts the full five ticks
    // whatever was counted before the stop.
    EXPECT_EQ(player.getAnimation().tickCount(), 0);
}

TEST(PlayerPicture, DrawsItsFrame) {
    FrameTextures frames(PLAYER_FRAMES);
    const EntityPainter painter({{Player::PICTURE_KEY, frames.set()}});
    SquareGrid grid(gameFrames());
    addOpenGround(grid);
    ProbePlayer player(&grid, PLAYER_FRAMES, CENTRE, CENTRE);
    player.x = WORLD_ORIGIN + 1.0; // world pixel 16: the sprite covers 8..23
    player.y = WORLD_ORIGIN + 1.0;
    // The position was written directly, past the movement code, so the updates are what bring the
    // sprite to it. With no key held the player stands on frame 2, the colour checked below.
    player.update(keys(""), 0.0);
    player.update(keys(""), 0.0);

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(32, 32));
    target.clear(sf::Color::Black);
    painter.draw(player, target);
    target.display();
    const sf::Image picture = target.getTexture().copyToImage();
    // Two opposite corners inside the sprite and the pixels just beside them pin its edges: 16
    // pixels around pixel 16 run from 8 to 23.
    EXPECT_EQ(picture.getPixel(8, 8), FrameTextures::colour(2));
    EXPECT_EQ(picture.getPixel(23, 23), FrameTextures::colour(2));
    EXPECT_EQ(picture.getPixel(7, 8), sf::Color::Black);
    EXPECT_EQ(picture.getPixel(24, 23), sf::Color::Black);
}

TEST(TreePicture, DrawnFromItsCorner) {
    // These frames are one square wide, while a tree's own picture covers three. Drawn from the
    // corner at 16 the frame fills 16 to 31; centred on the tree's square it would fill 32 to 47.
    FrameTextures frames(1);
    Tree tree(nullptr, WORLD_ORIGIN + 2, WORLD_ORIGIN + 2); // corner at world pixel 16
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(48, 48));
    target.clear(sf::Color::Black);
    EntityPainter({{Tree::PICTURE_KEY, frames.set()}}).draw(tree, target);
    target.display();
    const sf::Image picture = target.getTexture().copyToImage();
    EXPECT_EQ(picture.getPixel(16, 16), FrameTextures::colour(0));
    EXPECT_EQ(picture.getPixel(31, 31), FrameTextures::colour(0));
    EXPECT_EQ(picture.getPixel(15, 16), sf::Color::Black);
    EXPECT_EQ(picture.getPixel(32, 31), sf::Color::Black);
}

TEST(EntityPicture, PictureCentredOnThePositionForEveryFacing) {
    FrameTextures frames(1);
    const EntityPainter painter({{"probe", frames.set()}});
    // Quarter squares give whole pixels, 3.25 * 16 = 52 and 1.75 * 16 = 28, away from the centre
    // of the grid lines.
    ProbeEntity entity(nullptr, WORLD_ORIGIN + 3.25, WORLD_ORIGIN + 1.75, true);
    for (int facing = 0; facing < 360; facing += 45) {
        entity.turnTo(static_cast<float>(facing));
        placePicture(entity);
        const sf::Sprite sprite = painter.sprite(entity);
        // getGlobalBounds is the upright box around the sprite as it is turned, so hitBox has to
        // agree with the sprite at the diagonal facings too, not just at the straight ones.
        EXPECT_EQ(sprite.getGlobalBounds(), entity.hitBox()) << facing;
        EXPECT_EQ(sprite.getTexture(), frames.frame(0));
    }
    ProbeEntity fresh(nullptr, WORLD_ORIGIN + 3.0, WORLD_ORIGIN + 2.0, true);
    fresh.updatePlacement();
    EXPECT_EQ(painter.sprite(fresh).getPosition(), sf::Vector2f(3 * SIDE, 2 * SIDE));
    EXPECT_EQ(painter.sprite(fresh).getTexture(), frames.frame(0));
}

TEST(EntityPicture, DrawingChangesNothing) {
    FrameTextures frames(PLAYER_FRAMES);
    const EntityPainter painter({{Player::PICTURE_KEY, frames.set()}});
    SquareGrid grid(gameFrames());
    addOpenGround(grid);
    Player player(&grid, PLAYER_FRAMES, CENTRE, CENTRE);
    // Walking and being hurt first gives the player a position, a frame and a health that differ
    // from a fresh one's. The values are noted after both, so only the drawing calls could change
    // them.
    player.update(keys("D"), 0.1);
    player.hit(nullptr, 10);
    const sf::FloatRect box = player.hitBox();
    const sf::Vector2<double> place = player.getPosition();
    const int frame = player.getAnimation().frame();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(32, 32));
    painter.draw(player, target);
    painter.drawSeeThrough(player, target, 100);
    painter.drawHealthBar(player, target);
    EXPECT_EQ(player.hitBox(), box);
    EXPECT_EQ(player.getPosition(), place);
    EXPECT_EQ(player.getAnimation().frame(), frame);
    // The hit of 10 took the player from 400 to 390, and drawing the bar must not touch that.
    EXPECT_EQ(player.getHealth(), 390);
}

TEST(TreePicture, SettingsShowTheTreeFrame) {
    FrameTextures frames(1);
    const Tree tree(nullptr, CENTRE, CENTRE + 2);
    EXPECT_EQ(EntityPainter({{Tree::PICTURE_KEY, frames.set()}}).sprite(tree).getTexture(), frames.frame(0));
    // A painter that has frames only for the player gives the tree no texture; it does not fall
    // back to another key's frames.
    EXPECT_EQ(EntityPainter({{Player::PICTURE_KEY, frames.set()}}).sprite(tree).getTexture(), nullptr);
}

} // namespace trevalon
