// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <utility>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>

#include "data/GameData.hpp"
#include "data/SquareDraws.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "rules/PlayerCommands.hpp"
#include "rules/PlayerInventory.hpp"
#include "support/GameResources.hpp"
#include "support/ManualClock.hpp"
#include "support/PlayerChanges.hpp"
#include "support/WorldProbe.hpp"
#include "view/FollowedView.hpp"
#include "view/MapDisplay.hpp"
#include "world/Chunk.hpp"
#include "world/Generator.hpp"
#include "world/World.hpp"

namespace trevalon {

namespace {

// A seed whose starting area holds every kind of terrain, trees included.
constexpr std::int32_t SEED = 1;
// A seed whose chunk in the far corner of the world is solid stone: no start square there.
constexpr std::int32_t STONE_CORNER_SEED = 2;
constexpr std::size_t AREA_CHUNKS = 144;
constexpr std::size_t AREA_SQUARES = AREA_CHUNKS * SQUARES_PER_CHUNK;

using WorldProbe::Kinds;
using WorldProbe::pixelOf;
using WorldProbe::squareOf;

class WorldPictureTest : public testing::Test {
protected:
    // Builds the World with the given seed around the current view; keeps its console text.
    void build(std::int32_t seed = SEED) {
        const Resources& resources = gameResources(); // loads quietly on first use
        testing::internal::CaptureStdout();
        shown.reset();
        world = std::make_unique<World>(resources, focus, seed, clock);
        shown = std::make_unique<MapDisplay>(*world);
        shown->paintWith(gameResources());
        console = testing::internal::GetCapturedStdout();
    }

    // The World's chunks.
    ChunkTable& chunks() { return world->chunks(); }
    const ChunkTable& chunks() const { return world->chunks(); }
    // The chunks a loading pass would hand out now around the view.
    std::vector<Chunk*> toLoad(bool wide) {
        return chunks().chunksToLoad(ChunkTable::loadingWindow(view.getCenter(), view.getSize(), wide));
    }
    // The display of the World, caught up with its last update.
    MapDisplay& display() {
        shown->follow();
        return *shown;
    }
    ChunkRegistry& pictures() { return display().registry(); }
    // The rectangle of world pixels the view shows.
    sf::FloatRect viewRect() const {
        const sf::Vector2f centre = view.getCenter();
        const sf::Vector2f size = view.getSize();
        return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    }

    void centreView(float x, float y) { view.setCenter(x, y); }

    // The wide loading window around the view: what construction picks the start in and what
    // regenerate rebuilds.
    ChunkRange wideArea() const { return ChunkTable::loadingWindow(view.getCenter(), view.getSize(), true); }
    // How many chunks a new World makes before its first frame: the wide area around the view and the
    // loading window of the view once centred on the player, as the window centres it.
    std::size_t firstAreaChunks() const {
        const ChunkRange around =
            ChunkTable::loadingWindow(pixelOf(world->getPlayer()->getPosition()), view.getSize(), false);
        std::set<GridPoint> places;
        for (const ChunkRange& range : {wideArea(), around}) {
            for (std::int32_t cy = range.top; cy <= range.bottom; ++cy) {
                for (std::int32_t cx = range.left; cx <= range.right; ++cx) {
                    places.insert(GridPoint{cx, cy});
                }
            }
        }
        return places.size();
    }
    // What regenerate rebuilds around the view now: the squares' kinds and the trees of the wide area.
    Kinds wideKinds() const {
        Kinds inside;
        for (const auto& [point, types] : kinds()) {
            if (wideArea().contains(point.x / CHUNK_SQUARES, point.y / CHUNK_SQUARES)) {
                inside.emplace(point, types);
            }
        }
        return inside;
    }
    std::set<GridPoint> wideTrees() const {
        std::set<GridPoint> inside;
        for (const GridPoint& tree : treeSquares()) {
            if (wideArea().contains(tree.x / CHUNK_SQUARES, tree.y / CHUNK_SQUARES)) {
                inside.insert(tree);
            }
        }
        return inside;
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
            shown->follow(); // as the window follows each update
        }
    }

    // Ticks until every chunk that is far from the view now is gone: a chunk qualifies after
    // FAR_TICKS far away, and one goes per tick, in no fixed order.
    void runUntilFarChunksAreGone() {
        runTicks(static_cast<int>(World::FAR_TICKS + chunks().chunks().size()));
    }

    // What a frame of the window shows of the map around the view: pictures are lent as it lends them.
    sf::Image frame() {
        if (target.getSize().x == 0) {
            EXPECT_TRUE(target.create(WINDOW_SIDE, WINDOW_SIDE));
        }
        target.setView(view);
        target.clear(sf::Color::Black);
        display().drawMap(target, viewRect());
        target.display();
        return target.getTexture().copyToImage();
    }

    // Centres the view on the middle of a chunk.
    void centreOnChunk(std::int32_t cx, std::int32_t cy) {
        centreView(
            static_cast<float>((cx * CHUNK_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS + CHUNK_PIXELS / 2),
            static_cast<float>((cy * CHUNK_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS + CHUNK_PIXELS / 2));
    }

    ManualClock clock;
    // The window's default view: centred on (350, 350).
    sf::View view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)};
    FollowedView focus{view};
    sf::RenderTexture target;
    std::unique_ptr<World> world;
    std::unique_ptr<MapDisplay> shown;
    std::string console;
};

} // namespace

TEST_F(WorldPictureTest, StartsWithTheWholeAreaPlayerAndTrees) {
    build();
    // The start of SEED lies near the area's east edge: the land around it beyond the area is made too.
    ASSERT_GT(firstAreaChunks(), AREA_CHUNKS);
    EXPECT_EQ(chunks().chunks().size(), firstAreaChunks());
    EXPECT_EQ(completeChunks(), firstAreaChunks());
    EXPECT_EQ(world->getGrid().size(), firstAreaChunks() * SQUARES_PER_CHUNK);
    EXPECT_TRUE(toLoad(true).empty()); // nothing left to load or create
    EXPECT_EQ(chunks().chunks().size(), firstAreaChunks());

    std::size_t players = 0;
    for (const auto& [address, entity] : world->getEntities()) {
        players += dynamic_cast<Player*>(address) != nullptr ? 1 : 0;
        EXPECT_EQ(address, entity.get());
    }
    EXPECT_EQ(players, 1u);
    Player* player = world->getPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(world->getEntities().count(player), 1u);
    EXPECT_EQ(display().drawSets().lowerEntities(), std::set<Entity*>{player});

    const auto generator = terrain(SEED);
    std::set<GridPoint> expectedTrees;
    for (const auto& square : world->getGrid().allSquares()) {
        if (generator->classify(square->x, square->y).kind == TerrainKind::GrassWithTree) {
            expectedTrees.insert(GridPoint{square->x, square->y});
        }
    }
    EXPECT_GT(expectedTrees.size(), 100u);
    EXPECT_EQ(treeSquares(), expectedTrees);
    EXPECT_EQ(display().drawSets().upperEntities().size(), expectedTrees.size());
    EXPECT_EQ(world->getEntities().size(), expectedTrees.size() + 1);

    // The player starts on the top-left corner of a plain-grass square of the area.
    const sf::Vector2<double> start = player->getPosition();
    const GridPoint startSquare = squareOf(*player);
    EXPECT_EQ(start, sf::Vector2<double>(startSquare.x, startSquare.y));
    ASSERT_NE(world->getGrid().findSquare(startSquare.x, startSquare.y), nullptr);
    EXPECT_EQ(generator->classify(startSquare.x, startSquare.y).kind, TerrainKind::PlainGrass);

    std::ostringstream expected;
    expected << "\nGenerator created with random seed : 1\n"
             << "\nPlayer created at square pos :\nx : " << startSquare.x << " | y : " << startSquare.y
             << "\n";
    EXPECT_EQ(console, expected.str());
}

TEST_F(WorldPictureTest, SquaresComeRowByRowAndTheLastOnePaintsTheChunk) {
    build();
    const auto generator = terrain(SEED);
    Chunk* chunk = chunks().createChunk(1250030, 1250001); // beyond the starting area
    ASSERT_TRUE(pictures().lendPicture(*chunk));           // as a chunk near the view has
    const std::size_t before = world->getGrid().size();
    for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
        const std::int32_t sx = chunk->area.left + n % CHUNK_SQUARES;
        const std::int32_t sy = chunk->area.top + n / CHUNK_SQUARES;
        Square* returned = world->generateNextSquare(chunk);
        ASSERT_EQ(chunk->squares().size(), static_cast<std::size_t>(n + 1));
        Square* square = chunk->squares().back();
        EXPECT_EQ(square, world->getGrid().findSquare(sx, sy));
        EXPECT_EQ(returned, generator->classify(sx, sy).kind == TerrainKind::PlainGrass ? square : nullptr);
        EXPECT_TRUE(square->isInChunk());
        if (n == SQUARES_PER_CHUNK - 2) {
            EXPECT_EQ(pictures().pictureOf(*chunk)->sprite().getTexture(), nullptr)
                << "painted at the 255th square";
        }
    }
    EXPECT_TRUE(chunk->isComplete());
    const ChunkPicture* picture = pictures().pictureOf(*chunk);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->sprite().getTexture(), &picture->picture()->getTexture());
    EXPECT_EQ(world->getGrid().size(), before + SQUARES_PER_CHUNK);

    // A complete chunk gets nothing more.
    EXPECT_EQ(world->generateNextSquare(chunk), nullptr);
    EXPECT_EQ(chunk->squares().size(), static_cast<std::size_t>(SQUARES_PER_CHUNK));
    EXPECT_EQ(world->getGrid().size(), before + SQUARES_PER_CHUNK);
    EXPECT_EQ(world->generateNextSquare(nullptr), nullptr);
}

TEST_F(WorldPictureTest, FiveStrikesFellATreeWhichLeavesAtTheNextTick) {
    build();
    const auto [tree, point] = strikableTree();
    ASSERT_NE(tree, nullptr);
    Player* player = world->getPlayer();
    const std::array<ItemStack, SLOT_COUNT> slotsBefore = player->inventory().cells();

    for (int strike = 1; strike <= 4; ++strike) {
        EXPECT_EQ(PlayerCommands(*world).strike(point.x, point.y), Outcome::Done);
        EXPECT_EQ(tree->getHealth(), 100 - 20 * strike);
    }
    EXPECT_EQ(player->inventory().cells(), slotsBefore);
    EXPECT_EQ(PlayerCommands(*world).strike(point.x, point.y), Outcome::Done);
    EXPECT_TRUE(tree->isDead());
    EXPECT_EQ(player->inventory()[0], (ItemStack{ItemId::Log, 1})); // at once
    EXPECT_EQ(world->getEntities().count(tree), 1u);
    EXPECT_EQ(display().drawSets().upperEntities().count(tree), 1u);

    waitForTick();
    world->update();
    EXPECT_EQ(world->getEntities().count(tree), 0u);
    EXPECT_EQ(display().drawSets().upperEntities().count(tree), 0u);
    EXPECT_TRUE(world->getGrid().redrawSet().empty()); // the scattered sticks were repainted
}

TEST_F(WorldPictureTest, ThePlayerIsNeverRemoved) {
    build();
    Player* player = world->getPlayer();
    player->hit(nullptr, player->getMaxHealth());
    ASSERT_TRUE(player->isDead());
    waitForTick();
    world->update();
    EXPECT_EQ(world->getEntities().count(player), 1u);
    EXPECT_EQ(display().drawSets().lowerEntities().count(player), 1u);
    EXPECT_EQ(world->getPlayer(), player);
}

TEST_F(WorldPictureTest, ChunksPaintedWhileTheyLoadShowWhatPaintingThemWholeGives) {
    build();
    // New chunks on two sides, so that neighbours across chunk edges arrive after rows were painted.
    centreView(350.0f + 4 * CHUNK_PIXELS, 350.0f + 3 * CHUNK_PIXELS);
    Chunk* loading = nullptr;
    for (int tick = 0; tick < SQUARES_PER_CHUNK / World::SQUARES_PER_TICK + 1; ++tick) {
        waitForTick();
        world->update();
        display(); // as the window follows each update
        if (tick == 0) {
            loading = chunks().chunks().back().get();
            for (Chunk* chunk : toLoad(false)) {
                ASSERT_TRUE(pictures().lendPicture(*chunk)); // as chunks near the view may have
            }
        }
        if (tick == SQUARES_PER_CHUNK / World::SQUARES_PER_TICK / 2) {
            // The player builds on a painted row of a loading chunk, and marks a square as hovered.
            ASSERT_TRUE(pictures().pictureOf(*loading)->isPainted(*loading->squares()[CHUNK_SQUARES + 3]));
            Square* built = loading->squares()[CHUNK_SQUARES + 3];
            world->setTopBlock(built, BlockType::Stone, {});
            pictures().redrawSquare(built);
            const Square* marked = loading->squares()[2];
            pictures().showHover(GridPoint{marked->x, marked->y});
        }
    }
    ASSERT_EQ(chunks().chunksLoading(), 0);
    ASSERT_EQ(completeChunks(), chunks().chunks().size());
    ASSERT_GT(chunks().chunks().size(), AREA_CHUNKS);

    for (const auto& chunk : chunks().chunks()) {
        ChunkPicture* picture = pictures().pictureOf(*chunk);
        if (picture == nullptr) {
            continue; // the starting area, painted when first needed
        }
        const sf::Image shown = picture->picture()->getTexture().copyToImage();
        picture->renderAllSquares();
        const sf::Image whole = picture->picture()->getTexture().copyToImage();
        ASSERT_TRUE(std::equal(shown.getPixelsPtr(), shown.getPixelsPtr() + CHUNK_PIXELS * CHUNK_PIXELS * 4,
                               whole.getPixelsPtr()))
            << "chunk " << chunk->cx << "," << chunk->cy;
    }
}

TEST_F(WorldPictureTest, RegenerateBringsBackTheSameTerrainAndKeepsOnlyThePlayer) {
    build();
    // What regeneration rebuilds around this view.
    const Kinds terrainBefore = wideKinds();
    ASSERT_EQ(terrainBefore.size(), AREA_SQUARES);
    const std::set<GridPoint> treesBefore = wideTrees();
    Player* player = world->getPlayer();
    PlayerInventory(player->changeInventory()).add({ItemId::Rock, 7});
    const sf::Vector2<double> position = player->getPosition();

    // Changes that regeneration undoes: a felled tree and a broken wall.
    const auto [tree, point] = strikableTree([&](const Tree& candidate) {
        const GridPoint ground = candidate.groundSquare();
        return wideArea().contains(ground.x / CHUNK_SQUARES, ground.y / CHUNK_SQUARES);
    });
    ASSERT_NE(tree, nullptr);
    for (int strike = 0; strike < 5; ++strike) {
        PlayerCommands(*world).strike(point.x, point.y);
    }
    waitForTick();
    world->update();
    ASSERT_NE(wideTrees(), treesBefore);
    ASSERT_NE(wideKinds(), terrainBefore);                                       // the sticks it scattered
    const std::array<ItemStack, SLOT_COUNT> slots = player->inventory().cells(); // the rocks and the log

    world->regenerate();
    EXPECT_EQ(kinds(), terrainBefore);
    EXPECT_EQ(treeSquares(), treesBefore);
    EXPECT_EQ(world->getPlayer(), player);
    EXPECT_EQ(player->getPosition(), position);
    EXPECT_EQ(player->inventory().cells(), slots);
    EXPECT_EQ(world->getEntities().size(), treesBefore.size() + 1);
    EXPECT_EQ(display().drawSets().lowerEntities(), std::set<Entity*>{player});
    EXPECT_EQ(display().drawSets().upperEntities().size(), treesBefore.size());
    EXPECT_EQ(chunks().chunks().size(), AREA_CHUNKS);
    EXPECT_EQ(completeChunks(), AREA_CHUNKS);
}

TEST_F(WorldPictureTest, DestroyingTheWorldEmptiesTheDisplay) {
    // The display goes with the World it shows; one made for the next World shows that one alone.
    build();
    centreView(350.0f + 20 * CHUNK_PIXELS, 350.0f);
    build(); // the display first, then the World, then both anew somewhere else
    EXPECT_EQ(chunks().chunks().size(), firstAreaChunks());
    EXPECT_EQ(chunks().findChunk(1250001, 1250001), nullptr);
    EXPECT_EQ(display().drawSets().lowerEntities(), std::set<Entity*>{world->getPlayer()});
    EXPECT_EQ(display().drawSets().upperEntities().size(), treeSquares().size());
}

namespace {

// Far enough from the starting area that every chunk of it is beyond the margin kept live.
constexpr std::int32_t FAR_AWAY = 40;

std::vector<std::pair<GridPoint, int>> treeHealth(const std::vector<Tree*>& trees) {
    std::vector<std::pair<GridPoint, int>> health;
    for (const Tree* tree : trees) {
        if (!tree->isDead()) {
            health.emplace_back(tree->groundSquare(), tree->getHealth());
        }
    }
    std::sort(health.begin(), health.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return health;
}

} // namespace

TEST_F(WorldPictureTest, AChangedChunkLeftFarBehindGoesAndComesBackExactly) {
    build();
    Chunk* chunk = nullptr;
    for (const auto& candidate : chunks().chunks()) {
        // Inside the starting area, so that its neighbours are complete from the start.
        const bool inner = candidate->cx > 1249995 && candidate->cx < 1250006 && candidate->cy > 1249995 &&
                           candidate->cy < 1250006;
        if (inner && PlayerChanges::offersEveryChange(*world, candidate->cx, candidate->cy)) {
            chunk = candidate.get();
            break;
        }
    }
    ASSERT_NE(chunk, nullptr);
    const std::int32_t cx = chunk->cx;
    const std::int32_t cy = chunk->cy;
    centreOnChunk(cx, cy);
    ASSERT_TRUE(PlayerChanges::change(*world, cx, cy).has_value());
    runTicks(2);
    frame();
    ASSERT_NE(pictures().pictureOf(*chunk), nullptr);
    const PlayerChanges::ChunkStates states = PlayerChanges::statesOf(world->getGrid(), cx, cy);
    const sf::Image picture = pictures().pictureOf(*chunk)->picture()->getTexture().copyToImage();
    const auto trees = treeHealth(PlayerChanges::treesOn(*world, cx, cy));
    ASSERT_FALSE(trees.empty());

    // Far away for long enough: the chunk, its picture, its squares and its trees are gone, and so
    // are the chunks around it; only its record stays. Chunks still loading never go.
    centreOnChunk(cx + FAR_AWAY, cy);
    frame();
    runUntilFarChunksAreGone();
    EXPECT_EQ(chunks().findChunk(cx, cy), nullptr);
    EXPECT_EQ(world->getGrid().findSquare(cx * CHUNK_SQUARES, cy * CHUNK_SQUARES), nullptr);
    EXPECT_TRUE(PlayerChanges::treesOn(*world, cx, cy).empty());
    EXPECT_LE(chunks().chunks().size(), 200u) << "only chunks around the view are kept";
    EXPECT_EQ(
        world->getGrid().size(), chunks().liveChunks().size() * SQUARES_PER_CHUNK - [&] {
            std::size_t missing = 0;
            for (const auto& each : chunks().chunks()) {
                missing += SQUARES_PER_CHUNK - each->squares().size();
            }
            return missing;
        }());
    int loading = 0;
    for (const auto& each : chunks().chunks()) {
        loading += each->isComplete() ? 0 : 1;
    }
    EXPECT_EQ(chunks().chunksLoading(), loading);

    // Back again: made at once from its record, with the same squares, trees and picture.
    centreOnChunk(cx, cy);
    runTicks(1);
    chunk = chunks().findChunk(cx, cy);
    ASSERT_NE(chunk, nullptr);
    EXPECT_TRUE(chunk->isComplete());
    EXPECT_TRUE(PlayerChanges::statesOf(world->getGrid(), cx, cy) == states);
    EXPECT_EQ(treeHealth(PlayerChanges::treesOn(*world, cx, cy)), trees);
    // Its edges show the outlines of its neighbours' walls once those have loaded again.
    runTicks(SQUARES_PER_CHUNK / World::SQUARES_PER_TICK);
    frame();
    ASSERT_NE(pictures().pictureOf(*chunk), nullptr);
    const sf::Image again = pictures().pictureOf(*chunk)->picture()->getTexture().copyToImage();
    EXPECT_TRUE(std::equal(picture.getPixelsPtr(), picture.getPixelsPtr() + CHUNK_PIXELS * CHUNK_PIXELS * 4,
                           again.getPixelsPtr()));
}

TEST_F(WorldPictureTest, RegenerateAfterAWalkKeepsOnlyThePlayerAndRebuildsAroundTheView) {
    build();
    centreOnChunk(1250001 + FAR_AWAY, 1250001);
    runUntilFarChunksAreGone();
    ASSERT_EQ(chunks().findChunk(1250001, 1250001), nullptr);

    world->regenerate();
    EXPECT_EQ(chunks().chunks().size(), AREA_CHUNKS);
    EXPECT_EQ(completeChunks(), AREA_CHUNKS);
    EXPECT_EQ(world->getGrid().size(), AREA_SQUARES);
    EXPECT_EQ(chunks().findChunk(1250001, 1250001), nullptr);
    for (const auto& chunk : chunks().chunks()) {
        EXPECT_GE(chunk->cx, 1250001 + FAR_AWAY - 6);
    }
    const auto generator = terrain(SEED);
    for (const auto& [point, types] : kinds()) {
        const TerrainKind kind = generator->classify(point.x, point.y).kind;
        EXPECT_EQ(types.second == BlockType::Grass, kind <= TerrainKind::GrassWithSticks) << point.x;
    }
    EXPECT_EQ(world->getEntities().size(), treeSquares().size() + 1);
    EXPECT_EQ(display().drawSets().lowerEntities(), std::set<Entity*>{world->getPlayer()});
    EXPECT_EQ(display().drawSets().upperEntities().size(), treeSquares().size());
}

// Only what the player does counts as a change: a block placed, broken or turned, a tree struck or
// felled, each with the neighbouring chunks its square touches. Loading changes nothing, and a rebuilt
// map is the seed's again.
} // namespace trevalon
