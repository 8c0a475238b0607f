// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>

#include "data/GameData.hpp"
#include "data/ItemStack.hpp"
#include "support/GameProcess.hpp"
#include "support/GameStart.hpp"
#include "support/PrivateDisplay.hpp"
#include "support/ScreenCompare.hpp"
#include "support/ScreenLayout.hpp"
#include "support/TempDir.hpp"
#include "support/TerrainModel.hpp"
#include "world/Generator.hpp"
#include "world/PlayerRecord.hpp"
#include "world/WorldFile.hpp"
#include "world/WorldSave.hpp"

namespace trevalon {

// Clicks as quick as a mouse can make them, press and release with nothing between, played on the real
// game: each breaks, builds or strikes once, as a press held a moment does. A button held down on the
// desktop beside the window does nothing to the game, though the system reports it down and the
// pointer as on the window's edge. The game keeps its world in a file, which tells at the end what the
// player collected and used; the screen tells which click acted. The game has an X server of its own
// and no window manager, which leaves the focus on the game while the pointer is elsewhere.
namespace {

using e2e::Offset;

constexpr std::int32_t SEED = 416;
constexpr int CLICKS = 10;     // of each kind
constexpr int TREES = 2;       // felled by five strikes each
constexpr int STRIKES = 5;     // fell a tree
constexpr int STICKS = 20;     // the player holds at start, in the first slot
constexpr int CLEAR_REACH = 2; // squares around a target with no tree or wall to take the click
constexpr int QUARTER = SQUARE_PIXELS / 4;
constexpr int MIN_CHANGED = 10; // pixels of a square that must change to count as acted on
// A strike shortens the tree's health bar, 20x2 pixels, by a fifth: 8 pixels.
constexpr int MIN_STRUCK = 4;
constexpr double ACT_SECONDS = 5.0;    // a slow, sanitized game has acted on a click by then
constexpr double STEADY_SECONDS = 0.3; // several frames even of a slow game
constexpr int OUTSIDE_BEYOND = 340;    // pixels right of the window where the button is held
constexpr double OUTSIDE_HOLD = 1.5;   // seconds: many passes, even of a slow game
const sf::IntRect MAP_AREA(0, 48, e2e::SIDE, e2e::TOOLBAR_TOP - 48 - SQUARE_PIXELS);

// The squares a quick click of each kind aims at, in view around the start square, each clear of
// trees and walls, of the player, of the parked pointer and of the others.
struct Targets {
    std::vector<Offset> sticks; // broken by left clicks
    std::vector<Offset> grass;  // built on with sticks by right clicks
    std::vector<Offset> trees;  // struck by left clicks
    std::optional<Offset> edge; // sticks on the window's right edge, under the clamped pointer
    bool edgeBuilt = false;     // the sticks are built there first
};

bool inside(const sf::IntRect& outer, const sf::IntRect& inner) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

sf::IntRect areaOf(Offset o) {
    return e2e::squareArea(o, {0, 0});
}

// The tree's picture and health bar, three squares wide, with a square of margin.
sf::IntRect treeArea(Offset o) {
    const sf::IntRect square = areaOf(o);
    return {square.left - 2 * SQUARE_PIXELS, square.top - 2 * SQUARE_PIXELS, 5 * SQUARE_PIXELS,
            5 * SQUARE_PIXELS};
}

Targets findTargets(const e2e::TerrainModel& terrain) {
    const auto clearOf = [&](Offset o, bool treeAllowedAtCentre) {
        for (int dy = -CLEAR_REACH; dy <= CLEAR_REACH; ++dy) {
            for (int dx = -CLEAR_REACH; dx <= CLEAR_REACH; ++dx) {
                const TerrainKind kind = terrain.kind({o.dx + dx, o.dy + dy});
                const bool centre = dx == 0 && dy == 0;
                if (kind == TerrainKind::StoneWall ||
                    (kind == TerrainKind::GrassWithTree && !(centre && treeAllowedAtCentre))) {
                    return false;
                }
            }
        }
        return true;
    };
    const auto away = [](const sf::IntRect& area) {
        return inside(MAP_AREA, area) && !area.intersects(e2e::PLAYER_AREA) &&
               !area.intersects(e2e::PARK_AREA);
    };
    Targets targets;
    for (int dy = -18; dy <= 16; ++dy) {
        for (int dx = -21; dx <= 20; ++dx) {
            const Offset o{dx, dy};
            const TerrainKind kind = terrain.kind(o);
            if (kind == TerrainKind::GrassWithTree && clearOf(o, true) && away(treeArea(o)) &&
                targets.trees.size() < TREES) {
                targets.trees.push_back(o);
            }
            if (!clearOf(o, false) || !away(areaOf(o))) {
                continue;
            }
            if (kind == TerrainKind::GrassWithSticks && targets.sticks.size() < CLICKS) {
                targets.sticks.push_back(o);
            } else if (kind == TerrainKind::PlainGrass && targets.grass.size() < CLICKS) {
                targets.grass.push_back(o);
            }
        }
    }
    // The square under the window's last column, on a row clear of the counters, the parked pointer
    // and the toolbar: sticks, or grass to build them on.
    const int edgeColumn = (e2e::SIDE - 1 - e2e::CENTRE) / SQUARE_PIXELS;
    for (int dy = -8; dy <= 14 && !targets.edge; ++dy) {
        const Offset o{edgeColumn, dy};
        const TerrainKind kind = terrain.kind(o);
        if ((kind == TerrainKind::GrassWithSticks || kind == TerrainKind::PlainGrass) && clearOf(o, false) &&
            !areaOf(o).intersects(e2e::PARK_AREA)) {
            targets.edge = o;
            targets.edgeBuilt = kind == TerrainKind::PlainGrass;
        }
    }
    return targets;
}

// The player's record as the file holds it.
std::optional<PlayerRecord> playerInFile(const std::string& path) {
    sqlite3* db = nullptr;
    std::optional<PlayerRecord> record;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM world WHERE key = 'player'", -1, &select, nullptr);
        if (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, 0));
            record = PlayerRecord::decode({bytes, bytes + sqlite3_column_bytes(select, 0)});
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return record;
}

int countOf(const PlayerRecord& player, int item) {
    int count = 0;
    for (const ItemStack& slot : player.slots) {
        count += slot.item == item ? slot.count : 0;
    }
    return count;
}

// A kept world of the seed whose player holds sticks in the first slot and has the second selected,
// so that no held item follows the pointer while it breaks. Its place lies off the map: the player
// starts on the seed's start square.
bool makeWorld(const std::string& path) {
    PlayerRecord player;
    player.x = 40000000.0;
    player.y = 40000000.0;
    player.slots[0] = ItemStack{ItemId::Stick, STICKS};
    player.selected = 1;
    WorldFile::Opening opening = WorldFile::open(path, SEED, 0);
    if (opening.file == nullptr) {
        return false;
    }
    WorldSave save;
    save.player = player.encode();
    return opening.file->write(save);
}

class QuickClickGame {
public:
    QuickClickGame(const PrivateDisplay& display, const std::string& world)
        : game([&] {
              GameLaunch how;
              how.arguments = {"--world", world};
              how.display = display.name();
              return how;
          }()) {}

    testing::AssertionResult start() {
        if (!game.waitForWindow(60.0) || !awaitStart(game, startSquare)) {
            return testing::AssertionFailure() << "no game: " << game.errors() << game.output();
        }
        game.xdotool("windowfocus " + game.windowId());
        moveTo(e2e::PARK);
        return steady(MAP_AREA, 120.0);
    }

    void moveTo(sf::Vector2i p) {
        game.xdotool("mousemove --window " + game.windowId() + " " + std::to_string(p.x) + " " +
                     std::to_string(p.y));
    }

    // Waits until the area has stood still for STEADY_SECONDS; keeps the last screenshot.
    testing::AssertionResult steady(sf::IntRect area, double timeoutSeconds = 60.0) {
        const bool still = game.waitForScreen(steadyFor(STEADY_SECONDS,
                                                        [&](const sf::Image& a, const sf::Image& b) {
                                                            return a.getSize() == b.getSize() &&
                                                                   differing(b, pixelsOf(a, area)) == 0;
                                                        }),
                                              screen, timeoutSeconds);
        return still ? testing::AssertionSuccess()
                     : testing::AssertionFailure() << "the picture never settled";
    }

    // Points at the square (a quarter into it, whichever half square the view is off), waits until the
    // pointer's mark settles there, clicks with nothing between press and release, and tells whether
    // the area changed. The pointer stays until then: the game acts where a pass finds it.
    bool clickChanges(Offset square, sf::IntRect watched, const std::string& click,
                      int minChanged = MIN_CHANGED) {
        const sf::IntRect at = areaOf(square);
        moveTo({at.left + QUARTER, at.top + QUARTER});
        if (!steady(watched)) {
            return false;
        }
        const Expectation before = pixelsOf(screen, watched);
        game.xdotool(click);
        return game.waitForScreen([&](const sf::Image& p) { return differing(p, before) >= minChanged; },
                                  screen, ACT_SECONDS);
    }

    int close() {
        game.requestClose();
        return game.waitForExit(60.0);
    }

    GameProcess game;
    Start startSquare;
    sf::Image screen;
};

// Left and right alternate between xdotool's two ways of a quick click.
std::string quickClick(int button, int index) {
    const std::string b = std::to_string(button);
    return index % 2 == 0 ? "mousedown " + b + " mouseup " + b : "click " + b;
}

} // namespace

TEST(QuickClicksEndToEnd, EveryQuickClickActsOnceAndAPressOutsideTheWindowDoesNothing) {
    const TempDir dir;
    const PrivateDisplay display;
    ASSERT_FALSE(display.name().empty());
    const std::string world = dir.prefix() + "quick.world";
    ASSERT_TRUE(makeWorld(world));
    QuickClickGame play(display, world);
    ASSERT_TRUE(play.start());
    ASSERT_EQ(play.startSquare.seed, SEED);
    const Targets targets = findTargets(e2e::TerrainModel(play.startSquare));
    ASSERT_EQ(targets.sticks.size(), static_cast<std::size_t>(CLICKS));
    ASSERT_EQ(targets.grass.size(), static_cast<std::size_t>(CLICKS));
    ASSERT_EQ(targets.trees.size(), static_cast<std::size_t>(TREES));
    ASSERT_TRUE(targets.edge.has_value());

    int broken = 0;
    for (int i = 0; i < CLICKS; ++i) {
        const Offset square = targets.sticks[static_cast<std::size_t>(i)];
        const bool acted = play.clickChanges(square, areaOf(square), quickClick(1, i));
        EXPECT_TRUE(acted) << "left click " << i << " on sticks at " << square.dx << ", " << square.dy;
        broken += acted ? 1 : 0;
    }
    play.game.xdotool("key 1"); // the sticks, to build with
    int built = 0;
    for (int i = 0; i < CLICKS; ++i) {
        const Offset square = targets.grass[static_cast<std::size_t>(i)];
        const bool acted = play.clickChanges(square, areaOf(square), quickClick(3, i));
        EXPECT_TRUE(acted) << "right click " << i << " on grass at " << square.dx << ", " << square.dy;
        built += acted ? 1 : 0;
    }
    play.game.xdotool("key 2"); // an empty slot: no held item over the trees
    int struck = 0;
    for (int i = 0; i < TREES * STRIKES; ++i) {
        const Offset tree = targets.trees[static_cast<std::size_t>(i / STRIKES)];
        const bool acted = play.clickChanges(tree, treeArea(tree), quickClick(1, i), MIN_STRUCK);
        EXPECT_TRUE(acted) << "strike " << i << " on the tree at " << tree.dx << ", " << tree.dy;
        struck += acted ? 1 : 0;
    }
    std::cout << "quick clicks acted on: left " << broken << " of " << CLICKS << ", right " << built << " of "
              << CLICKS << ", tree strikes " << struck << " of " << TREES * STRIKES << "\n";

    // The left button held on the desktop beside the window: the square of sticks on the window's edge,
    // where the system's pointer is clamped to, stays as it was, and nothing is collected.
    const sf::IntRect edgeSquare = areaOf(*targets.edge);
    const sf::IntRect edge(edgeSquare.left, edgeSquare.top, e2e::SIDE - edgeSquare.left, edgeSquare.height);
    if (targets.edgeBuilt) {
        play.game.xdotool("key 1");
        ASSERT_TRUE(play.clickChanges(*targets.edge, edge, "click 3")) << "sticks built on the edge";
        play.game.xdotool("key 2");
        ++built;
    }
    play.moveTo(e2e::PARK);
    ASSERT_TRUE(play.steady(edge));
    const Expectation edgeBefore = pixelsOf(play.screen, edge);
    const sf::Vector2i window = play.game.placeOnScreen();
    ASSERT_TRUE(play.game.xdotool("mousemove " + std::to_string(window.x + e2e::SIDE + OUTSIDE_BEYOND) + " " +
                                  std::to_string(window.y + edge.top + QUARTER) + " mousedown 1 sleep " +
                                  std::to_string(OUTSIDE_HOLD) + " mouseup 1"));
    play.moveTo(e2e::PARK);
    ASSERT_TRUE(play.steady(edge));
    EXPECT_EQ(differing(play.screen, edgeBefore), 0) << "the edge square changed";

    ASSERT_EQ(play.close(), 0) << play.game.errors();
    const std::optional<PlayerRecord> saved = playerInFile(world);
    ASSERT_TRUE(saved.has_value());
    // A stick collected per break and one used per build, none from the edge.
    EXPECT_EQ(countOf(*saved, ItemId::Stick), STICKS + broken - built);
    EXPECT_EQ(broken, CLICKS);
    EXPECT_EQ(built, CLICKS + (targets.edgeBuilt ? 1 : 0));
    EXPECT_EQ(countOf(*saved, ItemId::Log), TREES) << "five strikes fell a tree";
}

} // namespace trevalon
