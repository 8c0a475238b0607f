// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "data/GameData.hpp"
#include "data/ItemStack.hpp"
#include "support/GameProcess.hpp"
#include "support/GameStart.hpp"
#include "support/OwnDisplay.hpp"
#include "support/ScreenCompare.hpp"
#include "support/ScreenLayout.hpp"
#include "support/SquareLook.hpp"
#include "ui/Hud.hpp"
#include "view/Resources.hpp"
#include "world/Generator.hpp"

namespace trevalon {

// What a new player meets first, played on the real game: walking on a QWERTY or an AZERTY keyboard
// and with the arrows, replaying a world by its seed, and clicking the toolbar. Each test has its own
// display, so that it may change the keyboard layout and hold keys without disturbing other tests.
namespace {

using e2e::CENTRE;
using e2e::PARK;
using e2e::SIDE;

constexpr std::int32_t SEED = 4242;   // its start square has no wall within OPEN_REACH squares
constexpr int TOLERANCE = 3;          // per colour channel
constexpr double WALK_SECONDS = 0.6;  // three squares at five squares per second
constexpr int MIN_WALKED_PIXELS = 24; // a square and a half: the walk went well beyond any settling
// A busy machine may let a frame come late while the key is down, and the step it takes is applied at
// once: the search reaches well beyond the three squares asked for.
constexpr int MAX_SHIFT = 150;
constexpr double STEADY_SECONDS = 0.3; // several frames even of a slow, sanitized game
constexpr double MIN_AGREEMENT = 0.9;  // of the compared terrain, once shifted by the walk
const char* const WALK_PICTURES = "trevalon-walk-before.png and -after.png in the temporary folder";
constexpr int OPEN_REACH = 4; // squares around the start that must hold no wall for the walks
constexpr int MARKER_WHITE_Y = e2e::STRIP_TOP + 1; // the marker's white ring, over the strip's dark top edge

constexpr int TREE_ROOM = 2; // squares around a tree's square that its crown may cover

// Terrain compared before and after a walk: clear of the player, the pointer, the counters and the
// toolbar also when shifted by up to MAX_SHIFT along the walk.
const sf::IntRect ACROSS_AREA(200, 150, 300, 120);
const sf::IntRect ALONG_AREA(60, 200, 220, 200);
const sf::IntRect CHUNKS_TEXT(80, 0, 220, 24); // the chunks counter, right of the frames counter

void pause(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool near(sf::Color a, sf::Color b) {
    return std::abs(a.r - b.r) <= TOLERANCE && std::abs(a.g - b.g) <= TOLERANCE &&
           std::abs(a.b - b.b) <= TOLERANCE;
}

bool sameIn(const sf::Image& a, const sf::Image& b, sf::IntRect area) {
    if (a.getSize() != sf::Vector2u(SIDE, SIDE) || b.getSize() != a.getSize()) {
        return false;
    }
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            const auto px = static_cast<unsigned>(x);
            const auto py = static_cast<unsigned>(y);
            if (!near(a.getPixel(px, py), b.getPixel(px, py))) {
                return false;
            }
        }
    }
    return true;
}

// How far the view moved along one axis between two pictures, measured over the terrain compared.
Shift walkShift(const sf::Image& before, const sf::Image& after, bool across) {
    return viewShift(before, after, across, across ? ACROSS_AREA : ALONG_AREA, MAX_SHIFT);
}

// The selection marker stands on the toolbar cell: its white ring lies over the strip's dark top edge.
bool markerOn(const sf::Image& picture, int cell) {
    if (picture.getSize() != sf::Vector2u(SIDE, SIDE)) {
        return false;
    }
    const auto x = static_cast<unsigned>(e2e::cellMiddleX(cell));
    const sf::Color c = picture.getPixel(x, MARKER_WHITE_Y);
    return c.r > 200 && c.g > 200 && c.b > 200;
}

struct Pixel {
    unsigned x = 0;
    unsigned y = 0;
    sf::Color colour;
};

// The "0 chunks loading" counter as the game's own overlay draws it: the pixels it covers whatever
// lies under it.
std::vector<Pixel> idleCounter() {
    testing::internal::CaptureStdout(); // the load report
    Resources resources(resourceRoot);
    testing::internal::GetCapturedStdout();
    const auto drawn = [&](sf::Color background) {
        InventoryState slots;
        Hud hud(resources, slots);
        sf::RenderTexture target;
        target.create(SIDE, SIDE);
        target.clear(background);
        hud.draw(target, {-100.0f, -100.0f}, {-10000.0f, -10000.0f}, 0, 0);
        target.display();
        return target.getTexture().copyToImage();
    };
    const sf::Image onBlack = drawn(sf::Color::Black);
    const sf::Image onWhite = drawn(sf::Color::White);
    std::vector<Pixel> pixels;
    for (int y = CHUNKS_TEXT.top; y < CHUNKS_TEXT.top + CHUNKS_TEXT.height; ++y) {
        for (int x = CHUNKS_TEXT.left; x < CHUNKS_TEXT.left + CHUNKS_TEXT.width; ++x) {
            const auto px = static_cast<unsigned>(x);
            const auto py = static_cast<unsigned>(y);
            if (onBlack.getPixel(px, py) == onWhite.getPixel(px, py)) {
                pixels.push_back({px, py, onBlack.getPixel(px, py)});
            }
        }
    }
    return pixels;
}

bool shows(const sf::Image& picture, const std::vector<Pixel>& pixels) {
    if (picture.getSize() != sf::Vector2u(SIDE, SIDE) || pixels.empty()) {
        return false;
    }
    for (const Pixel& p : pixels) {
        if (!near(picture.getPixel(p.x, p.y), p.colour)) {
            return false;
        }
    }
    return true;
}

// The terrain of a seed, as the game generates it.
class Terrain {
public:
    explicit Terrain(std::int32_t seed) {
        testing::internal::CaptureStdout(); // the generator announces its seed
        generator = std::make_unique<Generator>(seed);
        testing::internal::GetCapturedStdout();
    }
    TerrainSample at(std::int32_t x, std::int32_t y) const { return generator->classify(x, y); }

    // No wall within reach squares of the start square's corner, where the player starts.
    bool openAround(Start start, int reach) const {
        for (int dy = -reach; dy < reach; ++dy) {
            for (int dx = -reach; dx < reach; ++dx) {
                if (at(start.x + dx, start.y + dy).kind == TerrainKind::StoneWall) {
                    return false;
                }
            }
        }
        return true;
    }

private:
    std::unique_ptr<Generator> generator;
};

// The real game on this test's display, started with a seed.
class SeededGame {
public:
    explicit SeededGame(std::int32_t seed) : game({"--seed", std::to_string(seed)}) {}

    // Waits for the window and the start square, parks the pointer and waits for a steady picture.
    testing::AssertionResult start() {
        if (!game.waitForWindow() || !awaitStart(game, startSquare)) {
            return testing::AssertionFailure() << "the game did not start: " << game.output();
        }
        game.xdotool("windowfocus " + game.windowId());
        moveTo(PARK);
        return settled();
    }

    // Chunks appear only once complete, and walking may start new ones in view: waits for
    // "0 chunks loading", then for a steady picture.
    testing::AssertionResult settled() {
        static const std::vector<Pixel> idle = idleCounter();
        if (!game.waitForScreen([](const sf::Image& picture) { return shows(picture, idle); }, screen,
                                120.0)) {
            return testing::AssertionFailure() << "chunks kept loading";
        }
        return steady();
    }

    // Waits until the map and the toolbar have stood still for STEADY_SECONDS; keeps the last
    // screenshot.
    testing::AssertionResult steady() {
        const sf::IntRect mapAndToolbar(0, 40, SIDE, SIDE - 40);
        const bool settled = game.waitForScreen(
            steadyFor(STEADY_SECONDS,
                      [&](const sf::Image& a, const sf::Image& b) { return sameIn(a, b, mapAndToolbar); }),
            screen, 60.0);
        return settled ? testing::AssertionSuccess()
                       : testing::AssertionFailure() << "the picture never settled";
    }

    void moveTo(sf::Vector2i p) {
        game.xdotool("mousemove --window " + game.windowId() + " " + std::to_string(p.x) + " " +
                     std::to_string(p.y));
    }

    // Holds a key (a key name or a key code) for the given time and lets go.
    void hold(const std::string& key, double seconds) {
        game.xdotool("keydown " + key);
        pause(seconds);
        game.xdotool("keyup " + key);
    }

    // Ends the game with a close request; its exit status.
    int close() {
        game.requestClose();
        return game.waitForExit();
    }

    GameProcess game;
    Start startSquare;
    sf::Image screen; // the last screenshot
};

// Starts the seeded game, whose start square has open ground all around for the walks.
std::unique_ptr<SeededGame> startInTheOpen(const Terrain& terrain) {
    auto game = std::make_unique<SeededGame>(SEED);
    const testing::AssertionResult started = game->start();
    EXPECT_TRUE(started);
    if (!started) {
        return nullptr;
    }
    if (!terrain.openAround(game->startSquare, OPEN_REACH)) {
        ADD_FAILURE() << "seed " << SEED << " starts at (" << game->startSquare.x << ", "
                      << game->startSquare.y << "), within " << OPEN_REACH << " squares of a wall";
        game->close();
        return nullptr;
    }
    return game;
}

// Holds a key and measures how the view moved: across (x) or along (y).
Shift walked(SeededGame& game, const std::string& key, bool across) {
    const sf::Image before = game.screen;
    game.hold(key, WALK_SECONDS);
    EXPECT_TRUE(game.settled());
    const Shift shift = walkShift(before, game.screen, across);
    if (shift.agreement < MIN_AGREEMENT) { // kept for the failure that follows
        const auto folder = std::filesystem::temp_directory_path();
        before.saveToFile((folder / "trevalon-walk-before.png").string());
        game.screen.saveToFile((folder / "trevalon-walk-after.png").string());
    }
    return shift;
}

} // namespace

// The key at the W position of a QWERTY keyboard (key code 25 under X) walks up, whether the
// keyboard is laid out as QWERTY (the key reads W) or AZERTY (it reads Z).
TEST(FirstMinutesEndToEnd, TheKeyAtTheWPositionWalksUpOnQwertyAndAzerty) {
    OwnDisplay display;
    ASSERT_TRUE(display.ready());
    const Terrain terrain(SEED);
    for (const char* layout : {"us", "fr"}) {
        ASSERT_TRUE(display.setLayout(layout)) << layout;
        const std::unique_ptr<SeededGame> game = startInTheOpen(terrain);
        ASSERT_NE(game, nullptr) << layout;
        const Shift shift = walked(*game, "25", false);
        EXPECT_GE(shift.agreement, MIN_AGREEMENT) << layout << ", pictures: " << WALK_PICTURES;
        EXPECT_LE(shift.pixels, -MIN_WALKED_PIXELS) << layout << ": the view did not move up";
        EXPECT_EQ(game->close(), 0) << layout << ", the game's errors:\n" << game->game.errors();
    }
}

TEST(FirstMinutesEndToEnd, TheArrowKeysWalk) {
    OwnDisplay display;
    ASSERT_TRUE(display.ready());
    ASSERT_TRUE(display.setLayout("us"));
    const std::unique_ptr<SeededGame> game = startInTheOpen(Terrain(SEED));
    ASSERT_NE(game, nullptr);
    const struct {
        const char* key;
        bool across;
        int sign;
    } walks[] = {{"Up", false, -1}, {"Right", true, 1}, {"Down", false, 1}, {"Left", true, -1}};
    for (const auto& walk : walks) {
        const Shift shift = walked(*game, walk.key, walk.across);
        EXPECT_GE(shift.agreement, MIN_AGREEMENT) << walk.key << ", pictures: " << WALK_PICTURES;
        EXPECT_GE(shift.pixels * walk.sign, MIN_WALKED_PIXELS) << walk.key;
    }
    EXPECT_EQ(game->close(), 0) << "the game's errors:\n" << game->game.errors();
}

namespace {

// The floor picture a square of open ground shows at its middle: the floor texture's middle texel,
// tinted for grass. Nothing for squares whose middle may be covered or shaded.
std::optional<sf::Color> middleOf(const TerrainSample& sample) {
    static const auto texel = [](const char* block) {
        sf::Image image;
        image.loadFromFile(std::string(resourceRoot) + "blocks/" + block + ".png");
        return image.getPixel(8, 8);
    };
    static const sf::Color water = texel("water");
    static const sf::Color sand = texel("sand");
    static const sf::Color stone = texel("stone");
    static const sf::Color grass = texel("grass");
    switch (sample.kind) {
    case TerrainKind::Water:
        return water;
    case TerrainKind::Sand:
        return sand;
    case TerrainKind::StoneFloor:
        return stone;
    case TerrainKind::PlainGrass:
        return e2e::tintedGrass(grass, sample.height);
    default:
        return std::nullopt;
    }
}

// Share of the open-ground squares in view whose middle shows what the terrain of seed predicts, and
// how many were compared. Squares under trees, the player, the pointer and the overlay are left out.
std::pair<double, int> terrainAgreement(const sf::Image& screen, const Terrain& terrain, Start start) {
    constexpr int REACH = 21;
    const auto underTree = [&](int x, int y) {
        for (int dy = -TREE_ROOM; dy <= TREE_ROOM; ++dy) {
            for (int dx = -TREE_ROOM; dx <= TREE_ROOM; ++dx) {
                if (terrain.at(x + dx, y + dy).kind == TerrainKind::GrassWithTree) {
                    return true;
                }
            }
        }
        return false;
    };
    int compared = 0;
    int agreeing = 0;
    for (int dy = -REACH; dy <= REACH; ++dy) {
        for (int dx = -REACH; dx <= REACH; ++dx) {
            const int px = CENTRE + dx * SQUARE_PIXELS + SQUARE_PIXELS / 2;
            const int py = CENTRE + dy * SQUARE_PIXELS + SQUARE_PIXELS / 2;
            const bool clear = px >= 0 && px < SIDE && py >= 40 && py < e2e::TOOLBAR_TOP &&
                               (std::abs(px - CENTRE) > 24 || std::abs(py - CENTRE) > 24) &&
                               (std::abs(px - PARK.x) > 24 || std::abs(py - PARK.y) > 24);
            const std::optional<sf::Color> expected = middleOf(terrain.at(start.x + dx, start.y + dy));
            if (!clear || !expected || underTree(start.x + dx, start.y + dy)) {
                continue;
            }
            compared += 1;
            agreeing += near(screen.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py)), *expected)
                            ? 1
                            : 0;
        }
    }
    return {compared > 0 ? static_cast<double>(agreeing) / compared : 0.0, compared};
}

} // namespace

// Two games started with --seed print that seed exactly as a clock seed is printed, start on the same
// square and show the terrain of that seed around it; the terrain of another seed does not fit.
TEST(FirstMinutesEndToEnd, ASeedGivesItsLineAndItsTerrainEveryTime) {
    OwnDisplay display;
    ASSERT_TRUE(display.ready());
    const Terrain terrain(SEED);
    const Terrain other(SEED + 1);
    std::vector<std::pair<std::int32_t, std::int32_t>> squares; // where each run started
    for (int run = 0; run < 2; ++run) {
        SeededGame game(SEED);
        ASSERT_TRUE(game.start()) << run;
        squares.emplace_back(game.startSquare.x, game.startSquare.y);
        const std::string output = game.game.output();
        const std::string expected =
            "\nGenerator created with random seed : " + std::to_string(SEED) +
            "\n\nPlayer created at square pos :\nx : " + std::to_string(game.startSquare.x) +
            " | y : " + std::to_string(game.startSquare.y) + "\n";
        const std::size_t at = output.find("\nGenerator created");
        ASSERT_NE(at, std::string::npos) << output;
        EXPECT_EQ(output.substr(at, expected.size()), expected) << run;

        const auto [share, compared] = terrainAgreement(game.screen, terrain, game.startSquare);
        EXPECT_GE(compared, 30) << run;
        EXPECT_GE(share, 0.95) << run;
        EXPECT_LT(terrainAgreement(game.screen, other, game.startSquare).first, 0.5) << run;
        EXPECT_EQ(game.close(), 0) << run << ", the game's errors:\n" << game.game.errors();
    }
    EXPECT_EQ(squares[0], squares[1]) << "the seed did not fix the start square";
}

// The number row picks the toolbar slots by the keys' places on every layout, without Shift, even
// where those keys type '&', 'é', '"' …, and so do the numpad's digits; a layout changed while the
// game runs is followed.
TEST(FirstMinutesEndToEnd, TheNumberRowAndTheNumpadSelectSlotsOnEveryLayout) {
    OwnDisplay display;
    ASSERT_TRUE(display.ready());
    SeededGame game(SEED);
    ASSERT_TRUE(game.start());
    const std::array<int, TOOLBAR_SLOTS> order = {3, 5, 1, 8, 0, 6, 2, 7, 4}; // each press moves the marker
    const struct {
        const char* layout;
        std::array<const char*, TOOLBAR_SLOTS> keys; // what the number row's keys type, from 1 to 9
    } rows[] = {
        {"us", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"de", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
        {"fr",
         {"ampersand", "eacute", "quotedbl", "apostrophe", "parenleft", "minus", "egrave", "underscore",
          "ccedilla"}},
        {"fr", {"KP_1", "KP_2", "KP_3", "KP_4", "KP_5", "KP_6", "KP_7", "KP_8", "KP_9"}},
    };
    int previous = 0;
    for (const auto& row : rows) {
        ASSERT_TRUE(display.setLayout(row.layout)) << row.layout;
        for (const int cell : order) {
            const std::string key = row.keys[static_cast<std::size_t>(cell)];
            game.game.xdotool("key " + key);
            ASSERT_TRUE(game.steady()) << row.layout << " " << key;
            EXPECT_TRUE(markerOn(game.screen, cell) && !markerOn(game.screen, previous))
                << row.layout << ": " << key << " should select cell " << cell;
            previous = cell;
        }
    }
    EXPECT_EQ(game.close(), 0) << "the game's errors:\n" << game.game.errors();
}

// Clicking a toolbar cell, with either button held a moment as a player does, selects that cell and
// does nothing else: no block under the strip is broken or built, and no count appears.
TEST(FirstMinutesEndToEnd, AClickOnAToolbarCellOnlySelectsIt) {
    OwnDisplay display;
    ASSERT_TRUE(display.ready());
    SeededGame game(SEED);
    ASSERT_TRUE(game.start());
    ASSERT_TRUE(markerOn(game.screen, 0));
    const sf::Image before = game.screen;
    const struct {
        int cell;
        int button;
    } clicks[] = {{4, 1}, {8, 3}, {2, 1}, {6, 3}};
    for (const auto& click : clicks) {
        game.moveTo({e2e::cellMiddleX(click.cell), e2e::CELL_MIDDLE_Y});
        game.game.xdotool("mousedown " + std::to_string(click.button));
        pause(0.3);
        game.game.xdotool("mouseup " + std::to_string(click.button));
        game.moveTo(PARK);
        ASSERT_TRUE(game.steady());
        for (int cell = 0; cell < TOOLBAR_SLOTS; ++cell) {
            EXPECT_EQ(markerOn(game.screen, cell), cell == click.cell) << click.cell << " " << cell;
            // Every cell's inside, where an icon and its count would stand over the map.
            EXPECT_TRUE(sameIn(before, game.screen, e2e::iconArea(cell)))
                << "cell " << cell << " after a click on " << click.cell;
        }
    }
    EXPECT_EQ(game.close(), 0) << "the game's errors:\n" << game.game.errors();
}

} // namespace trevalon
