// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "data/GameData.hpp"
#include "data/SquareDraws.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "rules/PlayerCommands.hpp"
#include "rules/PlayerInventory.hpp"
#include "support/GameFrames.hpp"
#include "support/ManualClock.hpp"
#include "support/PlayerChanges.hpp"
#include "support/ViewPlace.hpp"
#include "support/WorldProbe.hpp"
#include "world/Chunk.hpp"
#include "world/Generator.hpp"
#include "world/MemoryStorage.hpp"
#include "world/PlayerRecord.hpp"
#include "world/World.hpp"

namespace trevalon {

namespace {

// A seed whose starting area holds every kind of terrain, trees included.
constexpr std::int32_t SEED = 1;
// A seed whose chunk in the far corner of the world is solid stone: no start square there.
constexpr std::int32_t STONE_CORNER_SEED = 2;
constexpr std::size_t AREA_CHUNKS = 144;
constexpr std::size_t AREA_SQUARES = AREA_CHUNKS * SQUARES_PER_CHUNK;
// Far enough from the starting area that every chunk of it is beyond the margin kept live.
constexpr std::int32_t FAR_AWAY = 40;

using WorldProbe::Kinds;
using WorldProbe::pixelOf;
using WorldProbe::squareOf;

// What every square shows, by square: both blocks with their types, turns, texture variants and grass
// shades. Whether a wall has been revealed depends on when its neighbours came, not on the square alone,
// so it is left out.
using Looks = std::map<GridPoint, std::pair<BlockState, BlockState>>;

BlockState lookOf(const Block& block) {
    BlockState look = block.state();
    look.revealed = false;
    return look;
}

Looks looksOf(const SquareGrid& grid) {
    Looks looks;
    for (const auto& square : grid.allSquares()) {
        looks[GridPoint{square->x, square->y}] = {lookOf(*square->top()), lookOf(*square->floor())};
    }
    return looks;
}

std::string describe(const BlockState& look) {
    std::ostringstream out;
    out << "type " << int(look.type) << " turn " << int(look.rotation) << " variant " << int(look.variant)
        << " shade " << int(look.shade);
    return out.str();
}

// The squares that look different in the two, or that only one of them holds: the first few and their
// number; empty when they look the same.
std::string lookDifferences(const Looks& expected, const Looks& actual) {
    std::ostringstream out;
    int count = 0;
    const auto note = [&](GridPoint point, const std::string& what) {
        if (++count <= 5) {
            out << " (" << point.x << ", " << point.y << ") " << what << ";";
        }
    };
    for (const auto& [point, look] : expected) {
        const auto found = actual.find(point);
        if (found == actual.end()) {
            note(point, "missing");
        } else if (found->second != look) {
            note(point, "top " + describe(found->second.first) + " floor " + describe(found->second.second) +
                            " instead of top " + describe(look.first) + " floor " + describe(look.second));
        }
    }
    for (const auto& [point, look] : actual) {
        if (expected.count(point) == 0) {
            note(point, "extra");
        }
    }
    if (count > 0) {
        out << " " << count << " squares differ";
    }
    return out.str();
}

// The turns and texture variants of the sticks on a chunk.
std::set<std::pair<int, int>> sticksLooks(const SquareGrid& grid, GridPoint chunk) {
    std::set<std::pair<int, int>> looks;
    for (const Square* square : PlayerChanges::squaresOf(grid, chunk.x, chunk.y)) {
        if (square != nullptr && square->top()->getType() == BlockType::SticksOnGround) {
            looks.insert({square->top()->getRotation(), square->top()->getVariant()});
        }
    }
    return looks;
}

// Makes every square of a new chunk at once, in the order the loading ticks make them.
void makeChunk(World& world, GridPoint chunk) {
    Chunk* made = world.chunks().createChunk(chunk.x, chunk.y);
    for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
        world.generateNextSquare(made);
    }
}

class WorldTest : public testing::Test {
protected:
    // Builds the World with the given seed around the current view; keeps its console text.
    void build(std::int32_t seed = SEED) {
        testing::internal::CaptureStdout();
        world = std::make_unique<World>(gameFrames(), view, seed, clock);
        console = testing::internal::GetCapturedStdout();
    }

    // The World's chunks.
    ChunkTable& chunks() { return world->chunks(); }
    const ChunkTable& chunks() const { return world->chunks(); }
    // The chunks a loading pass would hand out now around the view.
    std::vector<Chunk*> toLoad(bool wide) {
        return chunks().chunksToLoad(ChunkTable::loadingWindow(view.centre(), view.size(), wide));
    }

    void centreView(float x, float y) { view.setCenter(x, y); }

    // The wide loading window around the view: what construction picks the start in and what
    // regenerate rebuilds.
    ChunkRange wideArea() const { return ChunkTable::loadingWindow(view.centre(), view.size(), true); }
    // The loading window of the view once centred on the player, as the window centres it.
    ChunkRange aroundPlayer() const {
        return ChunkTable::loadingWindow(pixelOf(world->getPlayer()->getPosition()), view.size(), false);
    }
    // The chunk places a new World makes before its first frame: the wide area around the view and the
    // loading window around the player.
    std::set<GridPoint> firstArea() const {
        std::set<GridPoint> places;
        for (const ChunkRange& range : {wideArea(), aroundPlayer()}) {
            for (std::int32_t cy = range.top; cy <= range.bottom; ++cy) {
                for (std::int32_t cx = range.left; cx <= range.right; ++cx) {
                    places.insert(GridPoint{cx, cy});
                }
            }
        }
        return places;
    }

    // The same terrain as the World's, without a World.
    static std::unique_ptr<Generator> terrain(std::int32_t seed) { return WorldProbe::terrain(seed); }

    // Moves the clock on by the tick period so that the next update ticks.
    void waitForTick() { clock.advance(World::TICK_PERIOD_NS); }

    Kinds kinds() const { return WorldProbe::kinds(*world); }

    std::set<GridPoint> treeSquares() const { return WorldProbe::treeSquares(*world); }

    std::size_t completeChunks() const { return WorldProbe::completeChunks(chunks()); }

    // A tree and a world pixel on it where no entity before it in address order is hit.
    std::pair<Entity*, sf::Vector2f>
    strikableTree(const std::function<bool(const Tree&)>& wanted = {}) const {
        return WorldProbe::strikableTree(*world, wanted);
    }

    // Moves the clock on tick by tick, updating the World after each.
    void runTicks(int count) {
        for (int i = 0; i < count; ++i) {
            waitForTick();
            world->update();
        }
    }

    // Ticks until every chunk that is far from the view now is gone: a chunk qualifies after
    // FAR_TICKS far away, and one goes per tick, in no fixed order.
    void runUntilFarChunksAreGone() {
        runTicks(static_cast<int>(World::FAR_TICKS + chunks().chunks().size()));
    }

    // Centres the view on the middle of a chunk.
    void centreOnChunk(std::int32_t cx, std::int32_t cy) {
        centreView(
            static_cast<float>((cx * CHUNK_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS + CHUNK_PIXELS / 2),
            static_cast<float>((cy * CHUNK_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS + CHUNK_PIXELS / 2));
    }

    ManualClock clock;
    // The window's default view: centred on (350, 350).
    ViewPlace view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)};
    std::unique_ptr<World> world;
    std::string console;
};

} // namespace

TEST_F(WorldTest, OnlyChunkEdgesAwaitARepaintAfterConstruction) {
    build();
    // Each chunk was painted whole when it completed; only squares whose neighbours came later, in
    // the next chunks, still wait for their repaint.
    const std::set<Square*>& waiting = world->getGrid().redrawSet();
    EXPECT_FALSE(waiting.empty());
    for (const Square* square : waiting) {
        const int column = square->x % CHUNK_SQUARES;
        const int row = square->y % CHUNK_SQUARES;
        EXPECT_TRUE(column == 0 || column == CHUNK_SQUARES - 1 || row == 0 || row == CHUNK_SQUARES - 1)
            << square->x << "," << square->y;
    }
    world->update();
    EXPECT_TRUE(world->getGrid().redrawSet().empty());
}

TEST_F(WorldTest, EverySquareHoldsTheBlocksOfItsTerrain) {
    build();
    const auto generator = terrain(SEED);
    const std::map<TerrainKind, std::pair<int, int>> blocks = {
        {TerrainKind::PlainGrass, {BlockType::Empty, BlockType::Grass}},
        {TerrainKind::GrassWithTree, {BlockType::Empty, BlockType::Grass}},
        {TerrainKind::GrassWithSticks, {BlockType::SticksOnGround, BlockType::Grass}},
        {TerrainKind::Sand, {BlockType::Empty, BlockType::Sand}},
        {TerrainKind::Water, {BlockType::Empty, BlockType::Water}},
        {TerrainKind::StoneWall, {BlockType::Stone, BlockType::Stone}},
        {TerrainKind::StoneFloor, {BlockType::Empty, BlockType::Stone}},
    };
    const SquareDraws draws(SEED);
    std::set<int> stickRotations;
    for (const auto& [point, types] : kinds()) {
        const TerrainKind kind = generator->classify(point.x, point.y).kind;
        ASSERT_EQ(types, blocks.at(kind)) << point.x << "," << point.y;
        if (kind == TerrainKind::GrassWithSticks) {
            const int rotation = world->getGrid().findSquare(point.x, point.y)->top()->getRotation();
            EXPECT_EQ(rotation, draws.pick(point.x, point.y, 4, SquareDraws::Purpose::SticksTurn))
                << "sticks lie as their square draws: " << point.x << "," << point.y;
            stickRotations.insert(rotation);
        } else {
            EXPECT_EQ(world->getGrid().findSquare(point.x, point.y)->top()->getRotation(), 0);
        }
    }
    EXPECT_EQ(stickRotations, (std::set<int>{0, 1, 2, 3})); // hundreds of sticks take every rotation
}

TEST_F(WorldTest, TwoWorldsOfOneSeedLookTheSameWhateverOrderTheirChunksCameIn) {
    // Two chunks beyond the starting area, apart from it and from each other, so that no square of one
    // has a neighbour in the other: each is made whole, one world making them one way round, the
    // other world the other way round.
    const GridPoint northEast{1250012, 1249994};
    const GridPoint south{1249995, 1250012};
    build();
    makeChunk(*world, northEast);
    makeChunk(*world, south);

    testing::internal::CaptureStdout();
    const auto other = std::make_unique<World>(gameFrames(), view, SEED, clock);
    testing::internal::GetCapturedStdout();
    makeChunk(*other, south);
    makeChunk(*other, northEast);

    EXPECT_EQ(squareOf(*other->getPlayer()), squareOf(*world->getPlayer()));
    EXPECT_EQ(lookDifferences(looksOf(world->getGrid()), looksOf(other->getGrid())), "");
    // What is compared includes sticks in either chunk, lying in more than one way.
    for (const GridPoint& chunk : {northEast, south}) {
        EXPECT_GT(sticksLooks(world->getGrid(), chunk).size(), 1u) << chunk.x << "," << chunk.y;
    }
}

TEST_F(WorldTest, NoSquareOutsideTheWorld) {
    centreView(-static_cast<float>(WORLD_ORIGIN) * SQUARE_PIXELS, 350.0f); // the world's left edge
    build();
    // Only the world's half of each window is made: 6 of the wide area's 12 columns, and those of the
    // player's loading window that lie in the world.
    const std::size_t made = firstArea().size();
    EXPECT_EQ(wideArea().width(), 6);
    EXPECT_GE(made, 72u);
    EXPECT_EQ(chunks().chunks().size(), made);
    EXPECT_EQ(completeChunks(), made);
    EXPECT_EQ(world->getGrid().size(), made * SQUARES_PER_CHUNK);
    const std::int32_t beyond = std::max(wideArea().right, aroundPlayer().right) + 1;
    for (const auto& square : world->getGrid().allSquares()) {
        ASSERT_GE(square->x, 0);
        ASSERT_LT(square->x, beyond * CHUNK_SQUARES);
    }

    const std::size_t before = world->getGrid().size();
    for (const auto& [x, y] : {std::pair{-1, 100}, std::pair{100, -1}, std::pair{WORLD_CHUNKS, 100},
                               std::pair{100, WORLD_CHUNKS}}) {
        Chunk* outside = chunks().createChunk(x, y);
        EXPECT_EQ(world->generateNextSquare(outside), nullptr) << x << "," << y;
        EXPECT_TRUE(outside->squares().empty());
    }
    EXPECT_EQ(world->getGrid().size(), before);
}

TEST_F(WorldTest, WithoutGrassThePlayerStartsAtTheOrigin) {
    // Centred beyond the far corner: only the corner chunk (2,499,999, 2,499,999) lies in the world.
    const float beyond = static_cast<float>(WORLD_SQUARES + 80 - WORLD_ORIGIN) * SQUARE_PIXELS;
    centreView(beyond, beyond);
    build(STONE_CORNER_SEED);
    ASSERT_NE(chunks().findChunk(WORLD_CHUNKS - 1, WORLD_CHUNKS - 1), nullptr);
    EXPECT_TRUE(chunks().findChunk(WORLD_CHUNKS - 1, WORLD_CHUNKS - 1)->isComplete());
    EXPECT_EQ(world->getPlayer()->getPosition(), sf::Vector2<double>(WORLD_ORIGIN, WORLD_ORIGIN));
    // The view then centres on the origin: its loading window is made too, and nothing more.
    EXPECT_EQ(chunks().chunks().size(), 1u + 64u);
    EXPECT_EQ(completeChunks(), 1u + 64u);
    EXPECT_NE(chunks().findChunk(WORLD_ORIGIN / CHUNK_SQUARES, WORLD_ORIGIN / CHUNK_SQUARES), nullptr);
    EXPECT_EQ(console, "\nGenerator created with random seed : 2\n"
                       "\nUnable to find grass blocks !\n"
                       "\nPlayer created at square pos :\nx : 20000000 | y : 20000000\n");
}

TEST_F(WorldTest, SquareAtTruncatesWorldPixels) {
    build();
    const struct {
        float px, py;
        std::int32_t x, y;
    } cases[] = {
        {0.0f, 0.0f, WORLD_ORIGIN, WORLD_ORIGIN},
        {-0.5f, 0.0f, WORLD_ORIGIN - 1, WORLD_ORIGIN},
        {15.9f, 16.0f, WORLD_ORIGIN, WORLD_ORIGIN + 1},
        {-16.0f, -16.5f, WORLD_ORIGIN - 1, WORLD_ORIGIN - 2},
        {1000.0f, -700.0f, WORLD_ORIGIN + 62, WORLD_ORIGIN - 44},
    };
    for (const auto& c : cases) {
        const Square* square = world->squareAt(c.px, c.py);
        ASSERT_NE(square, nullptr) << c.px << "," << c.py;
        EXPECT_EQ(square->x, c.x);
        EXPECT_EQ(square->y, c.y);
    }
    EXPECT_EQ(world->squareAt(100000.0f, 0.0f), nullptr); // not generated yet
    // Pixels beyond every square, as a zero-size view gives the pointer: no square, and no overflow.
    const float beyond[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(), 1.0e30f, -1.0e30f};
    for (float pixel : beyond) {
        EXPECT_EQ(world->squareAt(pixel, 0.0f), nullptr) << pixel;
        EXPECT_EQ(world->squareAt(0.0f, pixel), nullptr) << pixel;
    }
}

TEST_F(WorldTest, AStrikePassesOverThePlayerToWhatLiesUnderIt) {
    build();
    Player* player = world->getPlayer();
    const auto [tree, treePoint] = strikableTree();
    ASSERT_NE(tree, nullptr);
    // One long step per axis puts the player's centre on the tree's own square, under its crown.
    const sf::Vector2<double> target = tree->getPosition() + sf::Vector2<double>(1.5, 1.5);
    const sf::Vector2<double> start = player->getPosition();
    MoveKeys across;
    (target.x > start.x ? across.right : across.left) = true;
    player->update(across, std::abs(target.x - start.x) / 5.0);
    MoveKeys along;
    (target.y > start.y ? along.down : along.up) = true;
    player->update(along, std::abs(target.y - start.y) / 5.0);
    const sf::Vector2f point = pixelOf(player->getPosition());
    ASSERT_TRUE(player->contains(point.x, point.y));
    ASSERT_TRUE(tree->contains(point.x, point.y));

    for (int strike = 0; strike < 200 && world->getEntities().count(tree) == 1; ++strike) {
        EXPECT_EQ(PlayerCommands(*world).strike(point.x, point.y), Outcome::Done);
        waitForTick();
        world->update();
    }
    EXPECT_EQ(world->getEntities().count(tree), 0u) << "the tree over the player was felled";
    EXPECT_EQ(player->getHealth(), player->getMaxHealth());
    // Other crowns may cover the spot too; once they are gone, a strike there meets nothing.
    for (int strike = 0; strike < 200 && PlayerCommands(*world).strike(point.x, point.y) != Outcome::Missed;
         ++strike) {
        waitForTick();
        world->update();
    }
    EXPECT_EQ(PlayerCommands(*world).strike(point.x, point.y), Outcome::Missed);
    EXPECT_EQ(player->getHealth(), player->getMaxHealth());
}

TEST_F(WorldTest, ALogWithoutRoomLeavesTheTreeStanding) {
    build();
    const auto [tree, point] = strikableTree();
    ASSERT_NE(tree, nullptr);
    Player* player = world->getPlayer();
    player->changeInventory().cells().fill({ItemId::Log, 10}); // full stacks of log
    const std::array<ItemStack, SLOT_COUNT> full = player->inventory().cells();
    for (int strike = 1; strike <= 4; ++strike) {
        EXPECT_EQ(PlayerCommands(*world).strike(point.x, point.y), Outcome::Done);
    }
    ASSERT_EQ(PlayerCommands(*world).strike(point.x, point.y), Outcome::NoRoom);
    EXPECT_EQ(tree->getHealth(), 20) << "the last health above 0";
    EXPECT_FALSE(tree->isDead());
    EXPECT_EQ(player->inventory().cells(), full);
    waitForTick();
    world->update();
    EXPECT_EQ(world->getEntities().count(tree), 1u);

    player->changeInventory()[17].count = 9; // room for one log
    EXPECT_EQ(PlayerCommands(*world).strike(point.x, point.y), Outcome::Done);
    EXPECT_TRUE(tree->isDead());
    EXPECT_EQ(player->inventory()[17], (ItemStack{ItemId::Log, 10}));
}

TEST_F(WorldTest, ADropWithoutRoomRefusesThePlacement) {
    build();
    Square* target = nullptr;
    for (const auto& square : world->getGrid().allSquares()) {
        if (square->top()->getType() == BlockType::Empty && square->top()->solidNeighbourMask() == 0) {
            target = square.get();
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    world->getGrid().placeBlock(target, BlockType::Stone, true, true, 0, {});
    Player* player = world->getPlayer();
    player->changeInventory().cells().fill({ItemId::Pickaxe, 1});
    player->changeInventory()[4] = {ItemId::Logs, 2};
    PlayerCommands commands(*world);
    const struct {
        const char* name;
        std::function<Outcome()> act;
        Outcome result;
    } cases[] = {
        {"breaking", [&] { return commands.breakTop(target); }, Outcome::NoRoom},
        {"building with a slot that stays full", [&] { return commands.place(target, 4); }, Outcome::NoRoom},
        {"the same block changes nothing",
         [&] { return world->setTopBlock(target, BlockType::Stone, {}).outcome; }, Outcome::Unchanged},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.act(), c.result) << c.name;
        EXPECT_EQ(target->top()->getType(), BlockType::Stone) << c.name;
    }
    player->changeInventory()[4] = {ItemId::Logs, 1}; // placing the last log frees its slot for the rocks
    EXPECT_EQ(commands.place(target, 4), Outcome::Done);
    EXPECT_EQ(player->inventory()[4], (ItemStack{ItemId::Rock, 5}));
    EXPECT_EQ(target->top()->getType(), BlockType::Logs);
}

TEST_F(WorldTest, StrikingEmptyGroundChangesNothing) {
    build();
    const std::size_t entities = world->getEntities().size();
    EXPECT_EQ(PlayerCommands(*world).strike(1.0e7f, 1.0e7f), Outcome::Missed);
    EXPECT_EQ(world->getEntities().size(), entities);
    EXPECT_EQ(world->getPlayer()->getHealth(), world->getPlayer()->getMaxHealth());
}

TEST_F(WorldTest, SetTopBlockIsAPlayerPlacementOnTop) {
    build();
    // An open square with open ground all around, away from walls: always reachable.
    Square* target = nullptr;
    for (const auto& square : world->getGrid().allSquares()) {
        if (square->top()->getType() == BlockType::Empty && square->top()->solidNeighbourMask() == 0) {
            target = square.get();
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    world->update(); // repaints what generation marked
    EXPECT_EQ(world->setTopBlock(target, BlockType::Empty, {}),
              (Placement{Outcome::Unchanged, {}})); // already empty
    EXPECT_EQ(world->setTopBlock(target, BlockType::Cobblestone, {}),
              (Placement{Outcome::Done,
                         {blockTable[BlockType::Empty].dropItem, blockTable[BlockType::Empty].dropCount}}));
    EXPECT_EQ(target->top()->getType(), BlockType::Cobblestone);
    EXPECT_TRUE(target->top()->isRevealed());
    EXPECT_EQ(world->setTopBlock(target, BlockType::Empty, {}),
              (Placement{Outcome::Done,
                         {blockTable[BlockType::Cobblestone].dropItem,
                          blockTable[BlockType::Cobblestone].dropCount}}));
    EXPECT_EQ(world->setTopBlock(nullptr, BlockType::Cobblestone, {}), (Placement{Outcome::Refused, {}}));

    // The neighbours it marked are repainted by the next update, tick or not.
    world->setTopBlock(target, BlockType::Cobblestone, {});
    EXPECT_EQ(world->getGrid().redrawSet().size(), 8u);
    world->update();
    EXPECT_TRUE(world->getGrid().redrawSet().empty());
}

TEST_F(WorldTest, ATurnSaysWhatItDid) {
    build();
    Square* open = nullptr;   // open ground all around: always reachable
    Square* buried = nullptr; // stone among stone, never seen
    for (const auto& square : world->getGrid().allSquares()) {
        const Block& top = *square->top();
        if (open == nullptr && top.getType() == BlockType::Empty && top.solidNeighbourMask() == 0) {
            open = square.get();
        }
        if (buried == nullptr && top.getType() == BlockType::Stone && top.solidNeighbourMask() == 0xFF &&
            !top.isRevealed()) {
            buried = square.get();
        }
    }
    ASSERT_NE(open, nullptr);
    ASSERT_NE(buried, nullptr);
    PlayerCommands commands(*world);
    const BlockState hidden = buried->top()->state();
    const int floorTurn = open->floor()->getRotation();
    const struct {
        const char* name;
        Square* square;
        Outcome outcome;
    } cases[] = {
        {"an open square's floor turns", open, Outcome::Done},
        {"a buried wall is out of reach", buried, Outcome::Refused},
        {"no square", nullptr, Outcome::Missed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(commands.turn(c.square, true), c.outcome) << c.name;
    }
    EXPECT_EQ(open->floor()->getRotation(), (floorTurn + 1) % 4);
    EXPECT_EQ(buried->top()->state(), hidden);
}

TEST_F(WorldTest, EachTickGivesTwoSquaresToEveryLoadingChunk) {
    build();
    const std::size_t made = chunks().chunks().size();
    // The narrow window now reaches one new column west of the area (the player's window lies east).
    centreView(350.0f - 3 * CHUNK_PIXELS, 350.0f);
    ASSERT_GT(aroundPlayer().left, 1250001 - 3 - 4);
    waitForTick();
    world->update();
    EXPECT_EQ(chunks().chunks().size(), made + 8);
    EXPECT_EQ(chunks().chunksLoading(), 8);
    std::size_t loading = 0;
    for (const auto& chunk : chunks().chunks()) {
        if (!chunk->isComplete()) {
            ++loading;
            EXPECT_EQ(chunk->squares().size(), static_cast<std::size_t>(World::SQUARES_PER_TICK));
            EXPECT_EQ(chunk->cx, 1250001 - 3 - 4);
        }
    }
    EXPECT_EQ(loading, 8u);

    for (int tick = 2; tick <= 3; ++tick) {
        waitForTick();
        world->update();
    }
    clock.advance(World::TICK_PERIOD_NS - 1);
    world->update(); // a frame within the tick period adds no squares
    for (const auto& chunk : chunks().chunks()) {
        if (!chunk->isComplete()) {
            EXPECT_EQ(chunk->squares().size(), static_cast<std::size_t>(3 * World::SQUARES_PER_TICK));
        }
    }
}

TEST_F(WorldTest, RegenerateRebuildsOnlyTheAreaAroundTheView) {
    build();
    // Stream in part of a new column, then move on and rebuild there.
    centreView(350.0f + 3 * CHUNK_PIXELS, 350.0f);
    waitForTick();
    world->update();
    centreView(350.0f + 20 * CHUNK_PIXELS, 350.0f - 7 * CHUNK_PIXELS);
    world->regenerate();

    EXPECT_EQ(chunks().chunks().size(), AREA_CHUNKS);
    EXPECT_EQ(completeChunks(), AREA_CHUNKS);
    EXPECT_EQ(world->getGrid().size(), AREA_SQUARES);
    std::set<GridPoint> places;
    for (const auto& chunk : chunks().chunks()) {
        places.insert(GridPoint{chunk->cx, chunk->cy});
        EXPECT_GE(chunk->cx, 1250021 - 6);
        EXPECT_LT(chunk->cx, 1250021 + 6);
        EXPECT_GE(chunk->cy, 1249994 - 6);
        EXPECT_LT(chunk->cy, 1249994 + 6);
    }
    EXPECT_EQ(places.size(), AREA_CHUNKS);
    for (const GridPoint& tree : treeSquares()) {
        EXPECT_NE(world->getGrid().findSquare(tree.x, tree.y), nullptr);
    }
}

TEST_F(WorldTest, RebuildingTheAreaBringsBackItsLookWhereverThePlayerWentBefore) {
    build();
    // What R rebuilds around this view: the wide area (the chunks made around the player beyond it
    // are not).
    Looks first;
    for (const auto& [point, look] : looksOf(world->getGrid())) {
        if (wideArea().contains(point.x / CHUNK_SQUARES, point.y / CHUNK_SQUARES)) {
            first[point] = look;
        }
    }
    ASSERT_EQ(first.size(), AREA_SQUARES);
    const GridPoint middle{1250001, 1250001};
    ASSERT_GT(sticksLooks(world->getGrid(), middle).size(), 1u) << "sticks lying in more than one way";
    const struct {
        const char* name;
        std::function<void()> wander; // where the player goes before R, coming back to the start
    } routes[] = {
        {"nowhere", [] {}},
        {"east, far enough for a new column of chunks",
         [&] {
             centreView(350.0f + 3 * CHUNK_PIXELS, 350.0f);
             runTicks(SQUARES_PER_CHUNK / World::SQUARES_PER_TICK);
             centreView(350.0f, 350.0f);
         }},
        {"far away until the area was let go, with an R there",
         [&] {
             centreOnChunk(middle.x + FAR_AWAY, middle.y);
             runUntilFarChunksAreGone();
             world->regenerate();
             centreView(350.0f, 350.0f);
         }},
    };
    for (const auto& route : routes) {
        route.wander();
        world->regenerate();
        EXPECT_EQ(lookDifferences(first, looksOf(world->getGrid())), "") << "after going " << route.name;
    }
}

// A chunk the player never changed goes whole when left far behind, and the loading window makes it
// again from the seed, looking as it first did.
TEST_F(WorldTest, AnUnchangedChunkLetGoComesBackAsTheSeedMadeIt) {
    build();
    const GridPoint middle{1250001, 1250001};
    const auto looksOfMiddle = [&] {
        Looks looks;
        for (const auto& [point, look] : looksOf(world->getGrid())) {
            if (point.x / CHUNK_SQUARES == middle.x && point.y / CHUNK_SQUARES == middle.y) {
                looks[point] = look;
            }
        }
        return looks;
    };
    const Looks first = looksOfMiddle();
    ASSERT_EQ(first.size(), static_cast<std::size_t>(SQUARES_PER_CHUNK));
    centreOnChunk(middle.x + FAR_AWAY, middle.y);
    runUntilFarChunksAreGone();
    ASSERT_EQ(chunks().findChunk(middle.x, middle.y), nullptr);
    EXPECT_TRUE(world->changedChunks().empty());

    centreView(350.0f, 350.0f);
    runTicks(SQUARES_PER_CHUNK / World::SQUARES_PER_TICK + 1);
    ASSERT_NE(chunks().findChunk(middle.x, middle.y), nullptr);
    EXPECT_TRUE(chunks().findChunk(middle.x, middle.y)->isComplete());
    EXPECT_EQ(lookDifferences(first, looksOfMiddle()), "");
}

TEST_F(WorldTest, TheSeedAlonePicksTheStartAmongThePlainGrassOfTheArea) {
    // The start is the area's plain-grass square with the lowest start draw of the seed.
    std::set<GridPoint> starts;
    for (const std::int32_t seed : {1, 8, 4242, 1717171717}) {
        build(seed);
        const auto generator = terrain(seed);
        const SquareDraws draws(seed);
        const auto startDraw = [&](const Square& square) {
            return draws.draw(square.x, square.y, SquareDraws::Purpose::StartSquare);
        };
        const Square* lowest = nullptr;
        for (const auto& square : world->getGrid().allSquares()) {
            if (wideArea().contains(square->x / CHUNK_SQUARES, square->y / CHUNK_SQUARES) &&
                generator->classify(square->x, square->y).kind == TerrainKind::PlainGrass &&
                (lowest == nullptr || startDraw(*square) < startDraw(*lowest))) {
                lowest = square.get();
            }
        }
        ASSERT_NE(lowest, nullptr) << seed;
        const GridPoint start = squareOf(*world->getPlayer());
        EXPECT_EQ(start, (GridPoint{lowest->x, lowest->y})) << seed;
        starts.insert(start);
        world.reset();
    }
    EXPECT_EQ(starts.size(), 4u) << "every seed starts somewhere else";
}

// Seeds whose starts lie all over the first area, its edges and corners among them, and where each
// one started before the land around the player was made for the first frame: making it moves none.
const struct {
    std::int32_t seed;
    GridPoint start;
} KNOWN_STARTS[] = {
    {1798687020, {19999923, 19999927}}, // the north-west corner
    {1, {20000093, 19999985}},          // the east edge
    {3, {19999957, 19999928}},          // the north edge
    {4, {19999994, 20000022}},          // the middle
    {13, {19999937, 20000088}},         // the south-west
    {15, {19999988, 20000105}},         // the south edge
    {17, {20000052, 20000100}},         // the south-east
    {19, {19999926, 19999944}},         // the west edge
};

TEST_F(WorldTest, EachSeedStartsOnTheSquareItAlwaysStartedOn) {
    for (const auto& known : KNOWN_STARTS) {
        build(known.seed);
        EXPECT_EQ(squareOf(*world->getPlayer()), known.start) << known.seed;
        EXPECT_NE(console.find("\nPlayer created at square pos :\nx : " + std::to_string(known.start.x) +
                               " | y : " + std::to_string(known.start.y) + "\n"),
                  std::string::npos)
            << known.seed;
        world.reset();
    }
}

TEST_F(WorldTest, ANewWorldMakesTheLoadingWindowAroundThePlayerAndNothingMore) {
    std::size_t widened = 0; // worlds whose player's window reaches beyond the wide area
    for (const auto& known : KNOWN_STARTS) {
        build(known.seed);
        const ChunkRange around = aroundPlayer();
        ASSERT_EQ(around.width(), 8) << known.seed;
        for (std::int32_t cy = around.top; cy <= around.bottom; ++cy) {
            for (std::int32_t cx = around.left; cx <= around.right; ++cx) {
                const Chunk* chunk = chunks().findChunk(cx, cy);
                EXPECT_TRUE(chunk != nullptr && chunk->isComplete()) << known.seed << ": " << cx << "," << cy;
            }
        }
        EXPECT_EQ(chunks().chunks().size(), firstArea().size()) << known.seed;
        EXPECT_EQ(completeChunks(), firstArea().size()) << known.seed;
        // Nothing is left for the first frames to load around the view centred on the player.
        EXPECT_TRUE(chunks().chunksToLoad(around).empty()) << known.seed;
        widened += firstArea().size() > AREA_CHUNKS ? 1 : 0;
        world.reset();
    }
    EXPECT_EQ(widened, std::size(KNOWN_STARTS) - 1) << "every start but the middle one lies near an edge";
}

// A kept player standing far from the view the World is built around has the land around it made
// before the first frame too, from the kept records where there are some.
TEST_F(WorldTest, AKeptPlayerStandingElsewhereHasTheLandAroundItMadeAtOnce) {
    PlayerRecord kept;
    kept.x = WORLD_ORIGIN + 30.0 * CHUNK_SQUARES + 0.5;
    kept.y = WORLD_ORIGIN - 20.0 * CHUNK_SQUARES + 0.5;
    testing::internal::CaptureStdout();
    world =
        std::make_unique<World>(gameFrames(), view,
                                std::make_unique<MemoryStorage>(
                                    SEED, std::map<GridPoint, std::vector<std::uint8_t>>{}, kept.encode()),
                                clock);
    console = testing::internal::GetCapturedStdout();
    ASSERT_EQ(world->getPlayer()->getPosition(), sf::Vector2<double>(kept.x, kept.y));
    const ChunkRange around = aroundPlayer();
    ASSERT_FALSE(wideArea().contains(around.left, around.top));
    for (std::int32_t cy = around.top; cy <= around.bottom; ++cy) {
        for (std::int32_t cx = around.left; cx <= around.right; ++cx) {
            const Chunk* chunk = chunks().findChunk(cx, cy);
            EXPECT_TRUE(chunk != nullptr && chunk->isComplete()) << cx << "," << cy;
        }
    }
    EXPECT_EQ(chunks().chunks().size(), AREA_CHUNKS + 64);
}

TEST_F(WorldTest, ThePlayersChangesMarkTheirChunks) {
    build();
    EXPECT_TRUE(world->changedChunks().empty());
    runTicks(50); // loading goes on around the view
    EXPECT_TRUE(world->changedChunks().empty());

    // An open square in the middle of its chunk, with open ground all around.
    Square* target = nullptr;
    for (const auto& square : world->getGrid().allSquares()) {
        const std::int32_t inside = square->x % CHUNK_SQUARES;
        if (inside > 1 && inside < CHUNK_SQUARES - 2 && square->y % CHUNK_SQUARES == 8 &&
            square->top()->getType() == BlockType::Empty && square->top()->solidNeighbourMask() == 0) {
            target = square.get();
            break;
        }
    }
    ASSERT_NE(target, nullptr);
    const GridPoint at{target->x, target->y};
    const std::set<GridPoint> itsChunk = {{at.x / CHUNK_SQUARES, at.y / CHUNK_SQUARES}};
    world->setTopBlock(target, BlockType::Cobblestone, {});
    EXPECT_EQ(world->changedChunks(), itsChunk);

    world->regenerate();
    EXPECT_TRUE(world->changedChunks().empty());
    target = world->getGrid().findSquare(at.x, at.y);
    ASSERT_NE(target, nullptr);
    world->rotateBlock(target, true); // its grass floor turns
    EXPECT_EQ(world->changedChunks(), itsChunk);

    world->regenerate();
    // On the second square of its chunk: its sticks may reveal what lies in the chunk before it,
    // which striking it does not reach.
    const auto [tree, point] = strikableTree([](const Tree& t) {
        return t.groundSquare().x % CHUNK_SQUARES == 1 || t.groundSquare().y % CHUNK_SQUARES == 1;
    });
    ASSERT_NE(tree, nullptr);
    const GridPoint ground = dynamic_cast<Tree*>(tree)->groundSquare();
    EXPECT_EQ(PlayerCommands(*world).strike(point.x, point.y), Outcome::Done);
    EXPECT_EQ(world->changedChunks().count({ground.x / CHUNK_SQUARES, ground.y / CHUNK_SQUARES}), 1u);
    while (!tree->isDead()) {
        PlayerCommands(*world).strike(point.x, point.y);
    }
    waitForTick();
    world->update(); // the felled tree's sticks fall
    for (std::int32_t y = ground.y - 2; y <= ground.y + 2; ++y) {
        for (std::int32_t x = ground.x - 2; x <= ground.x + 2; ++x) {
            EXPECT_EQ(world->changedChunks().count({x / CHUNK_SQUARES, y / CHUNK_SQUARES}), 1u)
                << x << " " << y;
        }
    }
}

} // namespace trevalon
