// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <SFML/Graphics/Image.hpp>

#include "data/GameData.hpp"
#include "data/GridPoint.hpp"
#include "data/SquareDraws.hpp"
#include "support/GameProcess.hpp"
#include "support/GameStart.hpp"
#include "support/ScreenCompare.hpp"
#include "support/ScreenLayout.hpp"
#include "support/SquareLook.hpp"
#include "support/TerrainModel.hpp"
#include "world/Generator.hpp"

namespace trevalon {

// The built game, as a player starts it: its first frames show the generated terrain around the
// player, who stands in the middle of the window. The game starts from a seed the test gives it and
// prints the start square, so the test knows what every square around the start should look like.
namespace {

using e2e::CENTRE;
using e2e::Offset;

constexpr int NEAR = 12; // squares around the player that are checked on each side
constexpr int TEXEL = 8; // the texel of a square that is compared: away from outlines and corners

// The window and a picture file may blend a unit apart.
constexpr int TEXEL_TOLERANCE = 1;

// The first column and row of the squares generated before the first frame (the 12x12 chunks around
// the first view of the 700x700 window).
constexpr std::int32_t FIRST_AREA_EDGE = 19999920;

// How far the view has moved, in window pixels, when the first frames show. The player starts on the
// top-left corner of its square, and its first step puts it on the square's middle line on each side
// whose neighbour is a stone wall. A start on the first area's edge has its neighbours too: the squares
// around the player are made before the first frame.
sf::Vector2i firstStepShift(const Generator& terrain, const Start& start) {
    const auto blocks = [&](int dx, int dy) {
        return terrain.classify(start.x + dx, start.y + dy).kind == TerrainKind::StoneWall;
    };
    return {blocks(-1, 0) ? SQUARE_PIXELS / 2 : 0, blocks(0, -1) ? SQUARE_PIXELS / 2 : 0};
}

// The starts that the first frames may meet, each one reached by a seed of the table below.
enum class StartCase {
    WestAreaEdge,  // on the first column of the first area: the land west of it is made for the view
    NorthAreaEdge, // on the first row of the first area: the land north of it is made for the view
    WallWest,      // a stone wall west of the start square
    WallNorth,     // a stone wall north of the start square
    ShoreNorth,    // sand north of the start square and water beyond it
};

struct SeededStart {
    std::int32_t seed;
    StartCase reaches;
    const char* name; // for the test's name
};

void PrintTo(const SeededStart& start, std::ostream* out) {
    *out << "--seed " << start.seed << " (" << start.name << ")";
}

// Seeds whose starts cover what firstStepShift models: for each case, the first of the seeds 1, 2, ...
// whose start square (the plain-grass square of the first area with the lowest start draw) meets it.
// Each start is checked against its case before the screen is, so a generator or a start draw that
// moves these starts fails here instead of quietly testing less.
const SeededStart SEEDS[] = {
    // On the first area's west edge: the first frames show the land west of it too.
    {130, StartCase::WestAreaEdge, "WestAreaEdge"},
    // On the first area's north edge: the first frames show the land north of it too.
    {230, StartCase::NorthAreaEdge, "NorthAreaEdge"},
    // A stone wall west and stone floor north: only the wall stops the first step, which moves east.
    {440, StartCase::WallWest, "WallWest"},
    // A stone wall north and grass west: the first step moves south only.
    {649, StartCase::WallNorth, "WallNorth"},
    // Sand north and water two squares north: the one start of the table whose view holds sand and
    // water, and neither of them stops the first step.
    {87, StartCase::ShoreNorth, "ShoreNorth"},
};

// Whether the start square of a game really is the case its seed was chosen for.
testing::AssertionResult startReaches(const Generator& terrain, const Start& start, StartCase reaches) {
    const auto kind = [&](int dx, int dy) { return terrain.classify(start.x + dx, start.y + dy).kind; };
    bool reached = false;
    switch (reaches) {
    case StartCase::WestAreaEdge:
        reached = start.x == FIRST_AREA_EDGE;
        break;
    case StartCase::NorthAreaEdge:
        reached = start.y == FIRST_AREA_EDGE;
        break;
    case StartCase::WallWest:
        reached = kind(-1, 0) == TerrainKind::StoneWall;
        break;
    case StartCase::WallNorth:
        reached = kind(0, -1) == TerrainKind::StoneWall;
        break;
    case StartCase::ShoreNorth:
        reached = kind(0, -1) == TerrainKind::Sand && kind(0, -2) == TerrainKind::Water;
        break;
    }
    if (reached) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the start square (" << start.x << ", " << start.y
                                       << ") is no longer the case its seed was chosen for";
}

// What the centre texel of square (x, y) shows when no entity stands on it. Sticks lie turned and
// show the frame that the seed draws for their square, the same in every run.
bool expectedTexel(const Generator& terrain, const e2e::SquareLook& look, std::int32_t x, std::int32_t y,
                   sf::Color& colour) {
    const TerrainSample sample = terrain.classify(x, y);
    if (sample.kind == TerrainKind::GrassWithSticks) {
        const SquareDraws draws(terrain.getSeed());
        const int turn = draws.pick(x, y, 4, SquareDraws::Purpose::SticksTurn);
        const int variant = draws.pick(x, y, look.sticksFrames(), SquareDraws::Purpose::TextureVariant,
                                       BlockType::SticksOnGround);
        colour = look.withSticks(sample, turn, variant).getPixel(TEXEL, TEXEL);
        return true;
    }
    colour = look.floor(sample).getPixel(TEXEL, TEXEL);
    if (sample.kind == TerrainKind::StoneWall) {
        // A wall among walls is hidden (unknown rock, whatever it is); one that sees open ground is
        // shaded grey.
        bool enclosed = true;
        for (int d = 0; d < Direction::Count; ++d) {
            enclosed =
                enclosed && terrain.classify(x + Direction::offsetX(d), y + Direction::offsetY(d)).kind ==
                                TerrainKind::StoneWall;
        }
        colour = enclosed ? look.unknownRock().getPixel(TEXEL, TEXEL)
                          : sf::Color(static_cast<sf::Uint8>(colour.r * 170 / 255),
                                      static_cast<sf::Uint8>(colour.g * 170 / 255),
                                      static_cast<sf::Uint8>(colour.b * 170 / 255));
    }
    return true;
}

struct Comparison {
    int compared = 0;
    int matching = 0;
    int playerPixels = 0;
    int playerMatching = 0;
    bool playerCovered = false;
    bool pointerCompared = false; // the square under the pointer showed its terrain too
    std::string mismatches;       // the squares that differ, for the failure message
};

// The pointer rests over a square that shows its terrain and no tree crown, away from the player, and
// no wall: with empty slots a click does nothing there, so its picture wears the dimmed mark of a
// square where the button would do nothing.
Offset pointerSquare(const Generator& terrain, const Start& start) {
    const auto kind = [&](int dx, int dy) { return terrain.classify(start.x + dx, start.y + dy).kind; };
    for (int ring = 3; ring < NEAR; ++ring) {
        for (const Offset candidate :
             {Offset{ring, -ring}, Offset{-ring, ring}, Offset{ring, ring}, Offset{-ring, -ring}}) {
            bool clear = kind(candidate.dx, candidate.dy) != TerrainKind::GrassWithSticks &&
                         kind(candidate.dx, candidate.dy) != TerrainKind::StoneWall;
            for (int ty = candidate.dy - 1; ty <= candidate.dy + 1; ++ty) {
                for (int tx = candidate.dx - 1; tx <= candidate.dx + 1; ++tx) {
                    clear = clear && kind(tx, ty) != TerrainKind::GrassWithTree;
                }
            }
            if (clear) {
                return candidate;
            }
        }
    }
    return {NEAR + 1, NEAR + 1}; // none: the pointer rests beyond the squares compared
}

Comparison compare(const sf::Image& screen, const Start& start, const Generator& terrain,
                   const e2e::SquareLook& look, Offset pointer) {
    const sf::Vector2i shift = firstStepShift(terrain, start);
    Comparison result;
    // A tree on square (tx, ty) has its picture's top-left corner on the corner of (tx - 1, ty - 1):
    // a 48x48 crown covers the 3x3 squares around the tree's square.
    sf::Image tree;
    tree.loadFromFile(std::string(resourceRoot) + "entities/tree.png");
    const int reach =
        static_cast<int>((std::max(tree.getSize().x, tree.getSize().y) + SQUARE_PIXELS - 1) / SQUARE_PIXELS);
    std::set<std::pair<int, int>> covered;
    for (int dy = -NEAR - reach; dy <= NEAR + reach; ++dy) {
        for (int dx = -NEAR - reach; dx <= NEAR + reach; ++dx) {
            if (terrain.classify(start.x + dx, start.y + dy).kind == TerrainKind::GrassWithTree) {
                for (int cy = dy - 1; cy <= dy - 2 + reach; ++cy) {
                    for (int cx = dx - 1; cx <= dx - 2 + reach; ++cx) {
                        covered.insert({cx, cy});
                    }
                }
            }
        }
    }
    // The player's 16x16 sprite is centred on the top-left corner of its start square.
    for (int cy = -1; cy <= 0; ++cy) {
        for (int cx = -1; cx <= 0; ++cx) {
            result.playerCovered = result.playerCovered || covered.count({cx, cy}) > 0;
            covered.insert({cx, cy});
        }
    }
    for (int dy = -NEAR; dy <= NEAR; ++dy) {
        for (int dx = -NEAR; dx <= NEAR; ++dx) {
            sf::Color expected;
            if (covered.count({dx, dy}) > 0 ||
                !expectedTexel(terrain, look, start.x + dx, start.y + dy, expected)) {
                continue;
            }
            if (dx == pointer.dx && dy == pointer.dy) {
                expected = e2e::underIdleMark(expected);
                result.pointerCompared = true;
            }
            const unsigned px = static_cast<unsigned>(CENTRE - shift.x + dx * SQUARE_PIXELS + TEXEL);
            const unsigned py = static_cast<unsigned>(CENTRE - shift.y + dy * SQUARE_PIXELS + TEXEL);
            ++result.compared;
            const sf::Color shown = screen.getPixel(px, py);
            if (near(shown, expected, TEXEL_TOLERANCE)) {
                ++result.matching;
            } else {
                std::ostringstream what;
                what << " (" << dx << ", " << dy << ") kind "
                     << static_cast<int>(terrain.classify(start.x + dx, start.y + dy).kind) << " shows "
                     << int(shown.r) << "," << int(shown.g) << "," << int(shown.b) << " for "
                     << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
                result.mismatches += what.str();
            }
        }
    }
    sf::Image player;
    player.loadFromFile(std::string(resourceRoot) + "entities/player_2.png"); // the standing frame
    for (unsigned y = 0; y < player.getSize().y; ++y) {
        for (unsigned x = 0; x < player.getSize().x; ++x) {
            const sf::Color colour = player.getPixel(x, y);
            if (colour.a == 255) {
                ++result.playerPixels;
                const sf::Color shown = screen.getPixel(CENTRE - 8 + x, CENTRE - 8 + y);
                result.playerMatching += near(shown, colour, TEXEL_TOLERANCE) ? 1 : 0;
            }
        }
    }
    return result;
}

class GameScreen : public testing::TestWithParam<SeededStart> {};

} // namespace

TEST_P(GameScreen, FirstFramesShowTheTerrainAroundTheCentredPlayer) {
    const SeededStart& seeded = GetParam();
    SCOPED_TRACE(testing::PrintToString(seeded)); // what replays a failure
    GameProcess game({"--seed", std::to_string(seeded.seed)});
    ASSERT_TRUE(game.waitForWindow());
    Start start;
    ASSERT_TRUE(awaitStart(game, start)) << game.output();
    ASSERT_EQ(start.seed, seeded.seed) << game.output();

    testing::internal::CaptureStdout();
    const Generator terrain(start.seed);
    testing::internal::GetCapturedStdout();
    ASSERT_TRUE(startReaches(terrain, start, seeded.reaches));
    const e2e::SquareLook look;
    const Offset pointer = pointerSquare(terrain, start);
    const sf::IntRect pointerArea = e2e::squareArea(pointer, firstStepShift(terrain, start));
    ASSERT_TRUE(game.xdotool("mousemove --window " + game.windowId() + " " +
                             std::to_string(pointerArea.left + SQUARE_PIXELS / 2) + " " +
                             std::to_string(pointerArea.top + SQUARE_PIXELS / 2)));

    // The first frame comes once the World is built; keep looking until it is there.
    Comparison seen;
    sf::Image screen;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    do {
        screen = game.screenshot();
        if (screen.getSize() == sf::Vector2u(700, 700)) {
            seen = compare(screen, start, terrain, look, pointer);
            if (seen.compared > 0 && seen.matching == seen.compared) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    } while (std::chrono::steady_clock::now() < deadline);

    ASSERT_EQ(screen.getSize(), sf::Vector2u(700, 700));
    EXPECT_GE(seen.compared, 100) << "too few squares around the start to judge";
    EXPECT_TRUE(seen.pointerCompared) << "no square around the start could hold the pointer";
    EXPECT_EQ(seen.matching, seen.compared)
        << seen.matching << " of " << seen.compared
        << " squares show their terrain; differing:" << seen.mismatches << "\nthe game said:\n"
        << game.output();
    if (!seen.playerCovered) {
        EXPECT_GE(seen.playerMatching * 10, seen.playerPixels * 9)
            << seen.playerMatching << " of " << seen.playerPixels;
    }

    ASSERT_TRUE(game.requestClose());
    EXPECT_EQ(game.waitForExit(), 0) << "the game's errors:\n" << game.errors();
}

// No prefix: the cases stay in the GameScreen suite, which runs under the display's input lock.
INSTANTIATE_TEST_SUITE_P(, GameScreen, testing::ValuesIn(SEEDS),
                         [](const testing::TestParamInfo<SeededStart>& info) {
                             return std::string(info.param.name) + "Seed" + std::to_string(info.param.seed);
                         });

} // namespace trevalon
