// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include "data/GameData.hpp"
#include "data/GridPoint.hpp"
#include "data/ItemStack.hpp"
#include "support/GameProcess.hpp"
#include "support/GameStart.hpp"
#include "support/HeldInput.hpp"
#include "support/ManualClock.hpp"
#include "support/ScreenCompare.hpp"
#include "support/ScreenLayout.hpp"
#include "support/SquareLook.hpp"
#include "support/WalkPlanner.hpp"
#include "ui/Hud.hpp"
#include "view/Resources.hpp"

namespace trevalon {

// The real game played from outside, as a person plays it: keys and mouse through xdotool, what it
// shows through screenshots. The game starts the world of a fixed seed, so the test knows the terrain
// around the player and walks to where a stone wall and sticks lie in view; the overlay it must show is drawn
// by the game's own overlay for the slots the player should hold, over what the screen showed before.
namespace {

using namespace e2e;
using Slots = std::array<ItemStack, SLOT_COUNT>;

constexpr int MIN_CHANGED = 10; // pixels of a square that must change to count as a new picture
constexpr int ZOOM_STEPS = 4;
constexpr double ZOOM_OUT_STEP = 1.0 / 0.95; // view growth per Left Shift + wheel up
constexpr int LEG = 6;                       // squares walked between two measurements
constexpr double SQUARES_PER_SECOND = 5.0;   // the player's speed
constexpr int MAX_SHIFT = 160;               // pixels searched when measuring one leg
constexpr int WALK_ROUNDS = 3;
constexpr double STEADY_SECONDS = 0.3; // several frames even of a slow, sanitized game
// From this world's start square, a walk of two squares brings a stone wall and two squares of sticks
// into view.
constexpr std::int32_t SEED = 8;
constexpr std::int64_t SLIDE_DONE_NS = 1000000000; // the reference window's slide is over by then

const sf::Vector2i FIRST_CELL(40, 78);           // the middle of the inventory window's first cell
const sf::Vector2f AWAY(-100.0f, -100.0f);       // a reference pointer over nothing of the overlay
const float OFF_MAP = -10000.0f;                 // a reference held icon nobody sees
constexpr int GRID_SCALE = 3;                    // window pixels per grid picture pixel
const sf::IntRect TITLE_AREA(0, 38, 200, 10);    // the title's lower part, below the counters
const sf::IntRect CHUNKS_AREA(80, 0, 220, 24);   // the chunks counter, right of the frames counter
const sf::IntRect ZOOM_AREA(120, 150, 460, 410); // its source stays clear of the pointer and overlay
// The toolbar with the marker around any cell.
const sf::IntRect STRIP_AREA(STRIP_LEFT - MARKER_OUTSET, MARKER_TOP, STRIP_WIDTH + 2 * MARKER_OUTSET,
                             SIDE - MARKER_TOP);
// Terrain compared before and after a leg of the walk: clear of the player, the pointer and the
// overlay also when shifted by up to MAX_SHIFT along the walk.
const sf::IntRect ACROSS_AREA(200, 150, 300, 150);
const sf::IntRect ALONG_AREA(60, 200, 220, 250);

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

sf::Vector2i middle(sf::IntRect area) {
    return {area.left + area.width / 2, area.top + area.height / 2};
}

// Share of the expected pixels that the screen shows; 0 for a picture of the wrong size.
double agreement(const sf::Image& screen, const Expectation& expected) {
    return agreement(screen, expected, SIDE);
}

bool shows(const sf::Image& screen, const Expectation& expected, double share = 0.99) {
    return agreement(screen, expected) >= share;
}

bool changed(const sf::Image& screen, const Expectation& before) {
    return screen.getSize() == sf::Vector2u(SIDE, SIDE) && differing(screen, before) >= MIN_CHANGED;
}

// Whether a square shows its floor alone, as once its top is broken. The measured camera may be a
// pixel off, so the floor is matched at the best of the shifts by up to a pixel; the edges, where
// outlines may lie, are left out.
bool showsFloor(const sf::Image& screen, sf::IntRect area, const sf::Image& floor) {
    constexpr int INSET = 2;
    if (screen.getSize() != sf::Vector2u(SIDE, SIDE)) {
        return false;
    }
    int best = 0;
    for (int sy = -1; sy <= 1; ++sy) {
        for (int sx = -1; sx <= 1; ++sx) {
            int agreeing = 0;
            for (int y = INSET; y < SQUARE_PIXELS - INSET; ++y) {
                for (int x = INSET; x < SQUARE_PIXELS - INSET; ++x) {
                    const sf::Color shown = screen.getPixel(static_cast<unsigned>(area.left + x),
                                                            static_cast<unsigned>(area.top + y));
                    const sf::Color expected =
                        floor.getPixel(static_cast<unsigned>(x - sx), static_cast<unsigned>(y - sy));
                    agreeing += near(shown, expected, SCREEN_TOLERANCE) ? 1 : 0;
                }
            }
            best = std::max(best, agreeing);
        }
    }
    const int inside = (SQUARE_PIXELS - 2 * INSET) * (SQUARE_PIXELS - 2 * INSET);
    return best * 100 >= inside * 99;
}

// What the screen shows after the view grew by factor about the centre: the picture before, shrunk.
// A screen pixel shows the texel under its centre, which the picture before showed at a whole pixel.
Expectation shrunk(const sf::Image& before, double factor) {
    const auto source = [&](int p) {
        return static_cast<unsigned>(CENTRE + static_cast<int>(std::floor((p + 0.5 - CENTRE) * factor)));
    };
    Expectation pixels;
    for (int y = ZOOM_AREA.top; y < ZOOM_AREA.top + ZOOM_AREA.height; ++y) {
        for (int x = ZOOM_AREA.left; x < ZOOM_AREA.left + ZOOM_AREA.width; ++x) {
            if (!PLAYER_AREA.contains(x, y)) {
                pixels.push_back({static_cast<unsigned>(x), static_cast<unsigned>(y),
                                  before.getPixel(source(x), source(y))});
            }
        }
    }
    return pixels;
}

// The overlay as the game's own Hud draws it for given slots and selection, over a background.
class OverlayPicture {
public:
    OverlayPicture() {
        testing::internal::CaptureStdout(); // the load report
        resources = std::make_unique<Resources>(resourceRoot);
        testing::internal::GetCapturedStdout();
    }

    sf::Image over(const sf::Image& background, const Slots& slots, int selected, bool open,
                   sf::Vector2f mouse = AWAY) {
        InventoryState shown(slots, selected);
        ManualClock clock;
        Hud hud(*resources, shown, clock);
        if (open) {
            hud.inventory().toggle();
            clock.advance(SLIDE_DONE_NS);
        }
        sf::Texture texture;
        texture.loadFromImage(background);
        sf::RenderTexture target;
        target.create(SIDE, SIDE);
        target.draw(sf::Sprite(texture));
        hud.draw(target, mouse, {OFF_MAP, OFF_MAP}, 0, 0);
        target.display();
        return target.getTexture().copyToImage();
    }

    // The overlay's own pixels in area: those it covers whatever lies under it.
    Expectation opaque(sf::IntRect area, const Slots& slots, int selected) {
        const sf::Image onBlack = over(plain(sf::Color::Black), slots, selected, false);
        const sf::Image onWhite = over(plain(sf::Color::White), slots, selected, false);
        Expectation pixels;
        for (const Pixel& p : pixelsOf(onBlack, area)) {
            if (onWhite.getPixel(p.x, p.y) == p.colour) {
                pixels.push_back(p);
            }
        }
        return pixels;
    }

    // The open inventory window's grid and title over the screen before it opened. The grid stands
    // half a pixel low, so every third pixel row has its centre on a texel edge, and a window and an
    // offscreen picture round those rows differently: they are left out.
    Expectation window(const sf::Image& before, const Slots& slots, int selected, sf::Vector2f mouse = AWAY) {
        const sf::Image expected = over(before, slots, selected, true, mouse);
        Expectation pixels;
        for (const Pixel& p : pixelsOf(expected, GRID_AREA)) {
            if ((static_cast<int>(p.y) - GRID_AREA.top) % GRID_SCALE != 0) {
                pixels.push_back(p);
            }
        }
        const Expectation title = pixelsOf(expected, TITLE_AREA);
        pixels.insert(pixels.end(), title.begin(), title.end());
        return pixels;
    }

private:
    static sf::Image plain(sf::Color colour) {
        sf::Image image;
        image.create(SIDE, SIDE, colour);
        return image;
    }

    std::unique_ptr<Resources> resources;
};

class PlayEndToEnd : public testing::Test {
protected:
    // Starts the game, reads its seed and start square, and waits until the first frames show the
    // empty toolbar and no chunk in view is loading any more.
    void startGame() {
        ASSERT_NO_FATAL_FAILURE(readStart());
        ASSERT_EQ(start.seed, SEED);
        ASSERT_TRUE(planWalk(*terrain, camera).has_value())
            << "no stone wall and sticks within a walk of the start";

        ASSERT_TRUE(game.xdotool("windowfocus " + game.windowId()));
        moveTo(PARK);
        ASSERT_TRUE(awaitScreen("the first frame with the empty toolbar", toolbar(), 120.0));
        ASSERT_NO_FATAL_FAILURE(awaitIdle());
        // The focus given above reaches the game with its first pass, and a window takes presses only
        // once it has held the focus for a moment: a first area made whole before the first frame
        // leaves nothing loading to wait for, so the first key could come too soon.
        ASSERT_NO_FATAL_FAILURE(awaitSteady({STRIP_AREA}));
    }

    // Waits for the window and reads the seed and start square the game prints.
    void readStart() {
        ASSERT_TRUE(game.waitForWindow());
        ASSERT_TRUE(awaitStart(game, start)) << game.output();
        terrain = std::make_unique<TerrainModel>(start);
    }

    void moveTo(sf::Vector2i p) {
        ASSERT_TRUE(game.xdotool("mousemove --window " + game.windowId() + " " + std::to_string(p.x) + " " +
                                 std::to_string(p.y)));
    }

    void key(const std::string& name) { ASSERT_TRUE(game.xdotool("key " + name)); }

    // The toolbar strip as it must look with the slots and selection the player should have now.
    Expectation toolbar() { return overlay.opaque(STRIP_AREA, slots, selected); }

    // Takes screenshots until the screen shows what is expected; the last one is kept in screen.
    testing::AssertionResult awaitScreen(const std::string& what,
                                         const std::function<bool(const sf::Image&)>& ready,
                                         double timeoutSeconds = 20.0) {
        if (game.waitForScreen(ready, screen, timeoutSeconds)) {
            return testing::AssertionSuccess();
        }
        const auto file = std::filesystem::temp_directory_path() / "trevalon-e2e-failure.png";
        screen.saveToFile(file.string());
        return testing::AssertionFailure()
               << "the screen never showed " << what << " (last screenshot: " << file.string() << ")";
    }

    testing::AssertionResult awaitScreen(const std::string& what, const Expectation& expected,
                                         double timeoutSeconds = 20.0) {
        return awaitScreen(
            what, [&](const sf::Image& picture) { return shows(picture, expected); }, timeoutSeconds);
    }

    // Waits for the counter to say "0 chunks loading", so that the terrain in view stays as it is.
    void awaitIdle() {
        ASSERT_TRUE(awaitScreen("no chunk loading", overlay.opaque(CHUNKS_AREA, slots, selected), 60.0));
    }

    // Waits until the areas have stood still for STEADY_SECONDS: the game has drawn what the last
    // action left there, with the pointer parked elsewhere.
    void awaitSteady(std::initializer_list<sf::IntRect> areas) {
        const std::vector<sf::IntRect> compared(areas);
        ASSERT_TRUE(
            awaitScreen("the picture settled",
                        steadyFor(STEADY_SECONDS, [&](const sf::Image& last, const sf::Image& picture) {
                            for (const sf::IntRect& area : compared) {
                                if (!shows(picture, pixelsOf(last, area), 1.0)) {
                                    return false;
                                }
                            }
                            return true;
                        })));
    }

    sf::IntRect areaOf(Offset square) const { return squareArea(square, camera); }

    // Holds a mouse button on a square until the screen shows what is expected, then lets go and
    // parks the pointer.
    void holdOn(Offset square, int button, const std::string& what,
                const std::function<bool(const sf::Image&)>& ready) {
        ASSERT_NO_FATAL_FAILURE(moveTo(middle(areaOf(square))));
        testing::AssertionResult seen = testing::AssertionFailure();
        {
            const HeldInput held(game, "mouse", std::to_string(button));
            seen = awaitScreen(what, ready);
        }
        ASSERT_NO_FATAL_FAILURE(moveTo(PARK));
        ASSERT_TRUE(seen);
    }

    // Holds a walking key for about the given number of squares, then measures how far the view moved
    // along that axis and moves the camera by it.
    void walkLeg(const std::string& walkKey, int squares, bool across) {
        ASSERT_NO_FATAL_FAILURE(awaitSteady({ACROSS_AREA, ALONG_AREA}));
        const sf::Image before = screen;
        {
            const HeldInput held(game, "key", walkKey);
            pause(squares / SQUARES_PER_SECOND);
        }
        ASSERT_NO_FATAL_FAILURE(awaitSteady({ACROSS_AREA, ALONG_AREA}));
        const Shift shift = viewShift(before, screen, across, across ? ACROSS_AREA : ALONG_AREA, MAX_SHIFT);
        ASSERT_GE(shift.agreement, 0.95) << "the view did not move cleanly along " << walkKey;
        (across ? camera.x : camera.y) += shift.pixels;
    }

    // Corrects the measured camera by the offset, up to half a square each way, at which the screen
    // shows the terrain model best: grass squares all show the same picture, so a leg measured over
    // grass alone can land on another alignment of it.
    void alignToTerrain() {
        constexpr int REACH = SQUARE_PIXELS / 2;
        constexpr int VIEW = SIDE / SQUARE_PIXELS / 2 + 1;
        struct Sample {
            Offset square;
            sf::Image floor;
        };
        std::vector<Sample> samples;
        const Offset centre{camera.x / SQUARE_PIXELS, camera.y / SQUARE_PIXELS};
        for (int dy = centre.dy - VIEW; dy <= centre.dy + VIEW; ++dy) {
            for (int dx = centre.dx - VIEW; dx <= centre.dx + VIEW; ++dx) {
                bool bare = terrain->kind({dx, dy}) != TerrainKind::GrassWithSticks &&
                            terrain->kind({dx, dy}) != TerrainKind::StoneWall;
                for (int ty = dy - 1; ty <= dy + 1; ++ty) {
                    for (int tx = dx - 1; tx <= dx + 1; ++tx) {
                        bare = bare && terrain->kind({tx, ty}) != TerrainKind::GrassWithTree;
                    }
                }
                if (bare) {
                    samples.push_back({{dx, dy}, look.floor(terrain->sample({dx, dy}))});
                }
            }
        }
        const int texels[] = {3, 6, 9, 12};
        sf::Vector2i best;
        double bestShare = -1.0;
        for (int ey = -REACH; ey <= REACH; ++ey) {
            for (int ex = -REACH; ex <= REACH; ++ex) {
                int compared = 0;
                int agreeing = 0;
                for (const Sample& sample : samples) {
                    const sf::IntRect area = squareArea(sample.square, camera + sf::Vector2i(ex, ey));
                    for (int ty : texels) {
                        for (int tx : texels) {
                            const int x = area.left + tx;
                            const int y = area.top + ty;
                            if (x < 0 || x >= SIDE || y < COUNTERS_BOTTOM || y >= TOOLBAR_TOP ||
                                PLAYER_AREA.contains(x, y) || PARK_AREA.contains(x, y)) {
                                continue;
                            }
                            ++compared;
                            agreeing +=
                                near(screen.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)),
                                     sample.floor.getPixel(static_cast<unsigned>(tx),
                                                           static_cast<unsigned>(ty)),
                                     SCREEN_TOLERANCE)
                                    ? 1
                                    : 0;
                        }
                    }
                }
                const double share = compared > 0 ? static_cast<double>(agreeing) / compared : 0.0;
                if (share > bestShare) {
                    best = {ex, ey};
                    bestShare = share;
                }
            }
        }
        ASSERT_GE(bestShare, 0.95) << "the screen does not show the terrain around the measured view";
        camera += best;
    }

    // Walks the player by about walk squares, leg by leg: first across (Q/D), then along (Z/S).
    void walk(Offset walk) {
        for (int left = walk.dx; left != 0;) {
            const int leg = std::clamp(left, -LEG, LEG);
            ASSERT_NO_FATAL_FAILURE(walkLeg(leg > 0 ? "d" : "q", std::abs(leg), true));
            left -= leg;
        }
        for (int left = walk.dy; left != 0;) {
            const int leg = std::clamp(left, -LEG, LEG);
            ASSERT_NO_FATAL_FAILURE(walkLeg(leg > 0 ? "s" : "z", std::abs(leg), false));
            left -= leg;
        }
    }

    GameProcess game{{"--seed", std::to_string(SEED)}};
    Start start;
    std::unique_ptr<TerrainModel> terrain;
    OverlayPicture overlay;
    SquareLook look;
    Slots slots{}; // what the player should hold now
    int selected = 0;
    sf::Vector2i camera; // pixels the view has moved right and down since the start
    sf::Image screen;    // the last screenshot
};

} // namespace

TEST_F(PlayEndToEnd, ZoomWalkBreakPlaceRebuildAndLeave) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    const sf::Image opening = screen;

    // E slides the inventory window in over the map, and E again takes it away.
    ASSERT_NO_FATAL_FAILURE(key("e"));
    ASSERT_TRUE(awaitScreen("the inventory window", overlay.window(opening, slots, selected)));
    ASSERT_NO_FATAL_FAILURE(key("e"));
    ASSERT_TRUE(awaitScreen("the map where the inventory window was", pixelsOf(opening, GRID_AREA)));

    // Number keys select their toolbar cell; the wheel steps through the cells and wraps around.
    for (int cell = 0; cell < TOOLBAR_SLOTS; ++cell) {
        ASSERT_NO_FATAL_FAILURE(key(std::to_string(cell + 1)));
        selected = cell;
        ASSERT_TRUE(awaitScreen("the marker on cell " + std::to_string(cell), toolbar()));
    }
    const std::pair<const char*, int> wheelTurns[] = {{"5", 0}, {"4", 8}, {"4", 7}, {"5", 8}, {"5", 0}};
    for (const auto& [button, cell] : wheelTurns) { // 5 turns the wheel down, 4 up
        ASSERT_TRUE(game.xdotool(std::string("click ") + button));
        selected = cell;
        ASSERT_TRUE(awaitScreen("the wheel's marker on cell " + std::to_string(cell), toolbar()));
    }

    // Left Shift with the wheel zooms out: the terrain shrinks about the player, the toolbar stays.
    // Zooming back in restores the picture.
    const Expectation emptyToolbar = toolbar();
    const sf::Image unzoomed = screen;
    const Expectation smaller = shrunk(unzoomed, std::pow(ZOOM_OUT_STEP, ZOOM_STEPS));
    {
        const HeldInput shift(game, "key", "Shift_L");
        for (int step = 0; step < ZOOM_STEPS; ++step) {
            ASSERT_TRUE(game.xdotool("click 4"));
        }
        ASSERT_TRUE(awaitScreen("the terrain shrunk with the toolbar in place", [&](const sf::Image& p) {
            return shows(p, smaller, 0.9) && shows(p, emptyToolbar);
        }));
        EXPECT_LT(agreement(screen, pixelsOf(unzoomed, ZOOM_AREA)), 0.95);
        for (int step = 0; step < ZOOM_STEPS; ++step) {
            ASSERT_TRUE(game.xdotool("click 5"));
        }
        ASSERT_TRUE(awaitScreen("the terrain at its size again", pixelsOf(unzoomed, ZOOM_AREA)));
    }

    // Walk with the movement keys to where a reachable stone wall and sticks are in view, measuring
    // how far the view moves on the way.
    Targets targets;
    int plannedSquares = 0;
    for (int round = 0; round < WALK_ROUNDS && !targets.found(); ++round) {
        const std::optional<Offset> plan = planWalk(*terrain, camera);
        if (!plan) {
            break;
        }
        plannedSquares += std::abs(plan->dx) + std::abs(plan->dy);
        ASSERT_NO_FATAL_FAILURE(walk(*plan));
        ASSERT_NO_FATAL_FAILURE(alignToTerrain());
        targets = findTargets(*terrain, camera);
    }
    // Keys are held for a time, so a busy machine may cut a short walk by a few pixels; a view that
    // stays put still fails.
    ASSERT_GT(plannedSquares, 0) << "the targets were in view from the start: nothing was walked";
    EXPECT_GE(2 * (std::abs(camera.x) + std::abs(camera.y)), plannedSquares * SQUARE_PIXELS)
        << "the view did not follow the walk";
    ASSERT_TRUE(targets.found()) << "no reachable stone wall and sticks in view after the walk";
    const Offset sticks = *targets.sticks;
    const Offset wall = *targets.wall;
    ASSERT_NO_FATAL_FAILURE(awaitIdle());
    const sf::Image arrived = screen;

    // Breaking the sticks puts one stick into the first cell.
    slots[0] = {ItemId::Stick, 1};
    const Expectation withStick = toolbar();
    ASSERT_NO_FATAL_FAILURE(
        holdOn(sticks, 1, "a stick in the toolbar", [&](const sf::Image& p) { return shows(p, withStick); }));
    const sf::Image bareGrass = look.floor(terrain->sample(sticks));
    ASSERT_TRUE(awaitScreen("the sticks gone from their square, its grass bare",
                            [&](const sf::Image& p) { return showsFloor(p, areaOf(sticks), bareGrass); }));
    ASSERT_NO_FATAL_FAILURE(awaitSteady({areaOf(sticks)}));
    const Expectation bareSquare = pixelsOf(screen, areaOf(sticks));

    // Placing it back empties the cell and lays sticks on the square again.
    slots[0] = {};
    ASSERT_NO_FATAL_FAILURE(
        holdOn(sticks, 3, "the stick placed", [&](const sf::Image& p) { return shows(p, emptyToolbar); }));
    ASSERT_TRUE(awaitScreen("sticks on the square again",
                            [&](const sf::Image& p) { return changed(p, bareSquare); }));

    // Breaking the stone wall gives five rocks.
    slots[0] = {ItemId::Rock, 5};
    const Expectation withRocks = toolbar();
    ASSERT_NO_FATAL_FAILURE(holdOn(wall, 1, "five rocks in the toolbar",
                                   [&](const sf::Image& p) { return shows(p, withRocks); }));
    const Expectation standingWall = pixelsOf(arrived, areaOf(wall));
    const sf::Image stoneFloor = look.floor(terrain->sample(wall));
    ASSERT_TRUE(awaitScreen("the wall broken down to its stone floor",
                            [&](const sf::Image& p) { return showsFloor(p, areaOf(wall), stoneFloor); }));

    // R twice rebuilds the map from the same seed (the first press only asks): the wall stands again,
    // the sticks the player laid lie again as the world first laid them, the rocks stay.
    const Expectation firstSticks = pixelsOf(arrived, areaOf(sticks));
    ASSERT_NO_FATAL_FAILURE(key("r r"));
    ASSERT_TRUE(
        awaitScreen("the wall and the first sticks rebuilt with the rocks kept", [&](const sf::Image& p) {
            return shows(p, standingWall, 0.98) && shows(p, firstSticks, 0.98) && shows(p, withRocks);
        }));

    // Break the sticks again (and more sticks where there are), slide the window in and click its
    // first cell: the rocks move there.
    for (const std::optional<Offset>& square : {targets.sticks, targets.moreSticks}) {
        if (square) {
            slots[1] = {ItemId::Stick, slots[1].count + 1};
            const Expectation moreItems = toolbar();
            ASSERT_NO_FATAL_FAILURE(holdOn(*square, 1, "a stick more in the second cell",
                                           [&](const sf::Image& p) { return shows(p, moreItems); }));
        }
    }
    const sf::Image closed = screen;
    ASSERT_NO_FATAL_FAILURE(key("e"));
    ASSERT_NO_FATAL_FAILURE(moveTo(FIRST_CELL));
    ASSERT_TRUE(awaitScreen("the window open with its first cell under the pointer",
                            overlay.window(closed, slots, selected, sf::Vector2f(FIRST_CELL))));
    ASSERT_TRUE(game.xdotool("click 1"));
    std::swap(slots[0], slots[9]);
    // The game resolves a click where the pointer is when a frame handles it: the pointer stays on
    // the cell until the rocks are there, for a slow frame would otherwise see it parked elsewhere.
    ASSERT_TRUE(awaitScreen("the rocks in the window's first cell",
                            overlay.window(closed, slots, selected, sf::Vector2f(FIRST_CELL))));
    ASSERT_NO_FATAL_FAILURE(moveTo(PARK));
    const Expectation rocksInWindow = overlay.window(closed, slots, selected);
    const Expectation stickOnly = toolbar();
    ASSERT_TRUE(awaitScreen("the rocks in the window", rocksInWindow));
    if (const char* file = std::getenv("TREVALON_SCREENSHOT")) {
        EXPECT_TRUE(screen.saveToFile(file)) << file;
    }
    ASSERT_NO_FATAL_FAILURE(key("e"));
    const Expectation map = pixelsOf(closed, GRID_AREA);
    ASSERT_TRUE(awaitScreen("the window closed and the stick alone in the toolbar",
                            [&](const sf::Image& p) { return shows(p, map) && shows(p, stickOnly); }));

    // A real close request ends the game normally.
    ASSERT_TRUE(game.requestClose());
    EXPECT_EQ(game.waitForExit(), 0) << "the game's errors:\n" << game.errors();
    EXPECT_EQ(game.output().find("Error while placing square"), std::string::npos);
}

} // namespace trevalon
