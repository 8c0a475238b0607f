// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "app/Camera.hpp"
#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "support/GameResources.hpp"
#include "support/ManualClock.hpp"
#include "view/FollowedView.hpp"
#include "view/MapDisplay.hpp"
#include "world/MemoryStorage.hpp"
#include "world/PlayerRecord.hpp"
#include "world/World.hpp"

namespace trevalon {

namespace {

constexpr std::int32_t SEED = 1;
// What the frames are cleared with: a colour the map's pictures never show, so that a pixel left with
// it is a place where no chunk was drawn.
const sf::Color CLEAR(255, 0, 255);
// The player's speed (5 squares a second) at a slow frame rate, one loading tick a frame: the land
// ahead has the least time to load.
constexpr double FRAMES_PER_SECOND = 30.0;
constexpr double WALK_SQUARES_PER_FRAME = 5.0 / FRAMES_PER_SECOND;
// World pixels along the world's edges left unchecked: so far from the origin a float resolves
// 32 pixels, and the view's transform rounds the edge by as much.
constexpr double EDGE_BAND = 64.0;
constexpr double WORLD_FIRST_PIXEL = -static_cast<double>(WORLD_ORIGIN) * SQUARE_PIXELS;
constexpr double WORLD_END_PIXEL = static_cast<double>(WORLD_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS;

// Pixels of a frame left with the clear colour inside the world, and pixels drawn outside it.
struct Coverage {
    int holes = 0;
    int drawnOutside = 0;
    std::string firstHole;
};

// Which side of the world's bounds a world pixel coordinate lies on: -1 outside, 1 inside, 0 in the
// band along the edge.
int sideOf(double pixel) {
    if (pixel < WORLD_FIRST_PIXEL - EDGE_BAND || pixel >= WORLD_END_PIXEL + EDGE_BAND) {
        return -1;
    }
    if (pixel >= WORLD_FIRST_PIXEL + EDGE_BAND && pixel < WORLD_END_PIXEL - EDGE_BAND) {
        return 1;
    }
    return 0;
}

// The game's loop around a camera the test moves: the World's update, then a frame of the map drawn
// through the camera, as the window draws it.
class LoadedViewTest : public testing::Test {
protected:
    // The World of SEED around a window of that size whose view is centred on the square (x, y). The
    // frames are drawn at half the window's size, which any hole as wide as a square still shows.
    void build(sf::Vector2u window, double x, double y) {
        camera = std::make_unique<Camera>(sf::View(sf::Vector2f(0, 0), sf::Vector2f(window)));
        camera->centreOn(x, y);
        show([&] { return std::make_unique<World>(gameResources(), *focus, SEED, clock); }, window);
        position = sf::Vector2<double>(x, y);
    }

    // A World that make builds around a fresh 700x700 window's view (centred on (350, 350)), which the
    // game's loop then centres on the player before the first frame.
    void buildAtStart(const std::function<std::unique_ptr<World>()>& make) {
        const sf::Vector2u window(WINDOW_SIDE, WINDOW_SIDE);
        camera = std::make_unique<Camera>(sf::View(sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)));
        show(make, window);
        position = world->getPlayer()->getPosition();
    }

    // Builds the World with make around the camera's view and a display of it, without their console
    // text.
    void show(const std::function<std::unique_ptr<World>()>& make, sf::Vector2u window) {
        focus = std::make_unique<FollowedView>(camera->view());
        ASSERT_TRUE(target.create(window.x / 2, window.y / 2));
        gameResources(); // loads quietly on first use
        testing::internal::CaptureStdout();
        world = make();
        display = std::make_unique<MapDisplay>(*world);
        display->paintWith(gameResources());
        testing::internal::GetCapturedStdout();
    }

    // One pass of the loop: a loading tick, the update and a frame.
    void pass() {
        clock.advance(World::TICK_PERIOD_NS);
        camera->centreOn(position.x, position.y);
        world->update();
        target.setView(camera->view());
        target.clear(CLEAR);
        display->drawMap(target, camera->visibleRect());
        target.display();
    }

    // Walks frames at the player's speed along (dx, dy) (squares, made of length one), checking every
    // checkEvery-th frame for holes; returns the holes seen.
    int walk(double dx, double dy, int frames, int checkEvery) {
        const double length = std::hypot(dx, dy);
        int holes = 0;
        for (int frame = 1; frame <= frames; ++frame) {
            position.x += dx / length * WALK_SQUARES_PER_FRAME;
            position.y += dy / length * WALK_SQUARES_PER_FRAME;
            pass();
            if (frame % checkEvery == 0) {
                const Coverage seen = coverage();
                EXPECT_EQ(seen.holes, 0) << "frame " << frame << " of the walk, first at " << seen.firstHole;
                holes += seen.holes;
            }
        }
        return holes;
    }

    // Passes until nothing loads any more; false when loading never ends.
    bool settle() {
        for (int frame = 0; frame < 4000; ++frame) {
            pass();
            if (display->registry().chunksLoading() == 0) {
                pass();
                return true;
            }
        }
        return false;
    }

    // What the last frame left undrawn inside the world and drew outside it.
    Coverage coverage() const {
        const sf::Image frame = target.getTexture().copyToImage();
        const sf::FloatRect r = camera->visibleRect();
        const sf::Vector2u size = frame.getSize();
        Coverage seen;
        for (unsigned py = 0; py < size.y; ++py) {
            const int rowSide = sideOf(r.top + (py + 0.5) * static_cast<double>(r.height) / size.y);
            for (unsigned px = 0; px < size.x; ++px) {
                const int columnSide = sideOf(r.left + (px + 0.5) * static_cast<double>(r.width) / size.x);
                const bool clear = frame.getPixel(px, py) == CLEAR;
                if (rowSide == 1 && columnSide == 1 && clear) {
                    if (seen.holes++ == 0) {
                        seen.firstHole = std::to_string(px) + "," + std::to_string(py);
                    }
                } else if ((rowSide == -1 || columnSide == -1) && !clear) {
                    ++seen.drawnOutside;
                }
            }
        }
        return seen;
    }

    // Every complete chunk the view shows holds a picture, and nothing it shows still loads.
    void expectEveryVisibleChunkDrawn() const {
        const sf::FloatRect r = camera->visibleRect();
        const std::vector<Chunk*> shown = world->chunks().chunksIn(ChunkRange::covering(r));
        const ChunkRange covered = ChunkRange::covering(r);
        EXPECT_EQ(shown.size(), static_cast<std::size_t>(covered.width()) *
                                    static_cast<std::size_t>(covered.bottom - covered.top + 1));
        for (const Chunk* chunk : shown) {
            EXPECT_TRUE(chunk->isComplete() && display->registry().pictureOf(*chunk) != nullptr)
                << chunk->cx << "," << chunk->cy;
        }
    }

    ManualClock clock;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<FollowedView> focus;
    sf::RenderTexture target;
    std::unique_ptr<World> world;
    std::unique_ptr<MapDisplay> display; // shows world
    sf::Vector2<double> position;
};

// Seeds whose starts lie all over the first area made around the first view: near its corners and
// edges, where a view centred on the player reaches beyond it, and in its middle.
constexpr std::int32_t START_SEEDS[] = {1798687020, 1, 2, 3, 4, 7, 11, 13, 15, 17, 19};

} // namespace

// The first frame of a new world, its view centred on the player, shows land wherever the player
// starts: no pixel inside the world is left undrawn (hidden rock is drawn dark, not left out), and
// every chunk under the view is whole with a picture.
TEST_F(LoadedViewTest, TheFirstFrameOfANewWorldShowsLandWhereverThePlayerStarts) {
    for (const std::int32_t seed : START_SEEDS) {
        buildAtStart([&] { return std::make_unique<World>(gameResources(), *focus, seed, clock); });
        pass();
        const Coverage seen = coverage();
        EXPECT_EQ(seen.holes, 0) << "seed " << seed << ", first at " << seen.firstHole;
        expectEveryVisibleChunkDrawn();
        display.reset();
        world.reset();
    }
}

// A kept player standing far from the view the World is built around finds land around it in the
// first frame too.
TEST_F(LoadedViewTest, TheFirstFrameOfAKeptWorldShowsLandAroundThePlayerWhereverItStands) {
    PlayerRecord kept;
    kept.x = WORLD_ORIGIN + 30.0 * CHUNK_SQUARES + 0.5;
    kept.y = WORLD_ORIGIN - 20.0 * CHUNK_SQUARES + 0.5;
    buildAtStart([&] {
        return std::make_unique<World>(
            gameResources(), *focus,
            std::make_unique<MemoryStorage>(SEED, std::map<GridPoint, std::vector<std::uint8_t>>{},
                                            kept.encode()),
            clock);
    });
    ASSERT_EQ(position, sf::Vector2<double>(kept.x, kept.y));
    pass();
    const Coverage seen = coverage();
    EXPECT_EQ(seen.holes, 0) << "first at " << seen.firstHole;
    expectEveryVisibleChunkDrawn();
}

// A window wider than the old loading window: the land reaches its edges during a walk and after it.
TEST_F(LoadedViewTest, AFullHdWindowShowsLandToItsEdgesWhileWalking) {
    build({1920, 1080}, WORLD_ORIGIN, WORLD_ORIGIN);
    pass();
    EXPECT_EQ(coverage().holes, 0);
    EXPECT_EQ(walk(1.0, 0.4, 400, 20), 0); // 2,100 world pixels east and south-east
    ASSERT_TRUE(settle());
    EXPECT_EQ(coverage().holes, 0);
    expectEveryVisibleChunkDrawn();
}

// Zoomed out to the camera's limit from a 700x700 window, the whole view loads and stays loaded while
// walking on.
TEST_F(LoadedViewTest, AtTheWidestZoomTheViewLoadsWholeAndWalkingKeepsItWhole) {
    build({WINDOW_SIDE, WINDOW_SIDE}, WORLD_ORIGIN, WORLD_ORIGIN);
    camera->zoom(200);
    ASSERT_EQ(camera->view().getSize(), sf::Vector2f(Camera::MAX_ZOOM_SIDE, Camera::MAX_ZOOM_SIDE));
    ASSERT_TRUE(settle());
    EXPECT_EQ(coverage().holes, 0);
    expectEveryVisibleChunkDrawn();
    EXPECT_EQ(walk(-0.5, 1.0, 400, 20), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(coverage().holes, 0);
    expectEveryVisibleChunkDrawn();
}

// Where the view meets the world's edges, the land shows up to them and the clear colour beyond.
TEST_F(LoadedViewTest, BeyondTheWorldsEdgesNothingIsDrawn) {
    const struct {
        sf::Vector2u window;
        double x, y; // the square the view is centred on
    } cases[] = {
        {{1920, 1080}, 20.5, 10.5},
        {{WINDOW_SIDE, WINDOW_SIDE}, WORLD_SQUARES - 30.5, 40.0},
        {{WINDOW_SIDE, WINDOW_SIDE}, 60.0, WORLD_SQUARES - 2.0},
    };
    for (const auto& c : cases) {
        build(c.window, c.x, c.y);
        camera->zoom(200);
        ASSERT_TRUE(settle()) << c.x << "," << c.y;
        const Coverage seen = coverage();
        EXPECT_EQ(seen.holes, 0) << c.x << "," << c.y << " first at " << seen.firstHole;
        EXPECT_EQ(seen.drawnOutside, 0) << c.x << "," << c.y;
        world.reset();
    }
}

} // namespace trevalon
