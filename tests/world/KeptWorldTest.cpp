// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.hpp"
#include "entities/Player.hpp"
#include "entities/Tree.hpp"
#include "rules/PlayerInventory.hpp"
#include "support/GameFrames.hpp"
#include "support/ManualClock.hpp"
#include "support/PlayerChanges.hpp"
#include "support/RecordStorage.hpp"
#include "support/TempDir.hpp"
#include "support/ViewPlace.hpp"
#include "world/Chunk.hpp"
#include "world/FilePlace.hpp"
#include "world/KeptWorld.hpp"
#include "world/PlayerRecord.hpp"
#include "world/World.hpp"
#include "world/WorldBackup.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

using namespace PlayerChanges;

namespace {

constexpr std::int32_t SEED = 1;

// What a chunk holds that a kept world must bring back: its squares and its trees with their health.
struct ChunkContents {
    ChunkStates squares;
    std::map<GridPoint, int> trees;
    bool operator==(const ChunkContents& other) const {
        return squares == other.squares && trees == other.trees;
    }
};

// A World kept in a file of a temporary folder, opened and closed as a player's game does.
class KeptWorldTest : public testing::Test {
protected:
    void open() {
        WorldFile::Opening opening = WorldFile::open(path, SEED, 0);
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        testing::internal::CaptureStdout();
        world = std::make_unique<World>(gameFrames(), view,
                                        std::make_unique<KeptWorld>(std::move(opening.file)), clock);
        testing::internal::GetCapturedStdout();
    }

    // Saves as the game does when it ends, then closes the file.
    void close(int selected) {
        ASSERT_NE(PlayerInventory(world->getPlayer()->changeInventory()).select(selected), Outcome::Refused);
        world->save();
        EXPECT_TRUE(world->finishSaving());
        world.reset();
    }

    void centreOnChunk(std::int32_t cx, std::int32_t cy) {
        view.setCenter(
            static_cast<float>((cx * CHUNK_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS + CHUNK_PIXELS / 2),
            static_cast<float>((cy * CHUNK_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS + CHUNK_PIXELS / 2));
    }

    void runTicks(int count) {
        for (int i = 0; i < count; ++i) {
            clock.advance(World::TICK_PERIOD_NS);
            world->update();
        }
    }

    // A chunk of the first area the player can change in every way.
    GridPoint changeableChunk() {
        for (const auto& chunk : world->chunks().chunks()) {
            if (offersEveryChange(*world, chunk->cx, chunk->cy)) {
                return {chunk->cx, chunk->cy};
            }
        }
        ADD_FAILURE() << "the seed's first area should hold such a chunk";
        return {};
    }

    ChunkContents contentsOf(GridPoint chunk) const {
        ChunkContents contents{statesOf(world->getGrid(), chunk.x, chunk.y), {}};
        for (const Tree* tree : treesOn(*world, chunk.x, chunk.y)) {
            if (!tree->isDead()) {
                contents.trees[tree->groundSquare()] = tree->getHealth();
            }
        }
        return contents;
    }

    const TempDir dir;
    const std::string path = dir.prefix() + "kept.world";
    ManualClock clock;
    ViewPlace view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)};
    std::unique_ptr<World> world;
};

} // namespace

// Every kind of change in the first area, the player's place and slots and the selected cell: all
// back as they were left.
TEST_F(KeptWorldTest, BringsBackTheChangedMapAndThePlayer) {
    ASSERT_NO_FATAL_FAILURE(open());
    const GridPoint chunk = changeableChunk();
    ASSERT_TRUE(change(*world, chunk.x, chunk.y).has_value());
    runTicks(2); // the felled tree leaves and its sticks fall
    Player& player = *world->getPlayer();
    player.placeAt(player.getPosition().x + 0.25, player.getPosition().y - 0.5, 135.0f);
    player.changeInventory()[4] = ItemStack{ItemId::Pickaxe, 1};
    const ChunkContents before = contentsOf(chunk);
    const auto position = player.getPosition();
    const auto slots = player.inventory().cells();
    close(4);

    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(contentsOf(chunk) == before);
    EXPECT_EQ(world->getPlayer()->getPosition(), position);
    EXPECT_EQ(world->getPlayer()->facing(), 135.0f);
    EXPECT_EQ(world->getPlayer()->inventory().cells(), slots);
    EXPECT_EQ(world->getPlayer()->inventory().selected(), 4);
    EXPECT_TRUE(world->changedChunks().count(chunk) == 1) << "a kept change is still a change";
}

// A kept chunk away from the first area is read while the game goes on, and shows as it was left,
// never as the seed made it.
TEST_F(KeptWorldTest, AKeptChunkFarAwayComesBackWhenTheViewDoes) {
    ASSERT_NO_FATAL_FAILURE(open());
    const GridPoint chunk = changeableChunk();
    ASSERT_TRUE(change(*world, chunk.x, chunk.y).has_value());
    runTicks(2);
    const ChunkContents before = contentsOf(chunk);
    close(0);

    centreOnChunk(chunk.x + 40, chunk.y); // the first area lies elsewhere now
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_EQ(world->chunks().findChunk(chunk.x, chunk.y), nullptr);
    centreOnChunk(chunk.x, chunk.y);
    const auto complete = [&] {
        const Chunk* found = world->chunks().findChunk(chunk.x, chunk.y);
        return found != nullptr && found->isComplete();
    };
    for (int tick = 0; tick < 2000 && !complete(); ++tick) {
        runTicks(1);
        world->storage()->settle(); // the read itself takes its time on the saving thread
    }
    ASSERT_TRUE(complete());
    EXPECT_TRUE(contentsOf(chunk) == before);
}

// R makes the map the seed's again, in the file too; the player keeps its slots.
TEST_F(KeptWorldTest, ARebuiltMapForgetsTheKeptChanges) {
    ASSERT_NO_FATAL_FAILURE(open());
    const GridPoint chunk = changeableChunk(); // looking may reveal walls: seen in a fresh World below
    close(0);
    ASSERT_NO_FATAL_FAILURE(open());
    const ChunkContents seeds = contentsOf(chunk);
    ASSERT_TRUE(change(*world, chunk.x, chunk.y).has_value());
    runTicks(2);
    close(0);

    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_FALSE(contentsOf(chunk) == seeds);
    world->regenerate();
    close(0);

    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(world->changedChunks().empty());
    EXPECT_TRUE(contentsOf(chunk) == seeds);
}

// The backup taken before a rebuild holds every change, those not saved yet too, and brings the
// changed map back once restored over the rebuilt world.
TEST_F(KeptWorldTest, ABackupKeepsEveryChangeThatARebuildForgets) {
    ASSERT_NO_FATAL_FAILURE(open());
    const GridPoint chunk = changeableChunk();
    close(0);
    ASSERT_NO_FATAL_FAILURE(open());
    const ChunkContents seeds = contentsOf(chunk);
    ASSERT_TRUE(change(*world, chunk.x, chunk.y).has_value());
    runTicks(2);
    const ChunkContents changed = contentsOf(chunk);
    ASSERT_FALSE(changed == seeds);
    ASSERT_EQ(world->backUp(), std::nullopt) << "nothing was saved before: the backup saves first";
    world->regenerate();
    ASSERT_TRUE(contentsOf(chunk) == seeds);
    close(0);

    const std::string backup = WorldBackup::nameFor(FilePlace::resolved(path));
    {
        WorldFile::Opening opening = WorldFile::open(backup, std::nullopt, 0);
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        const std::vector<GridPoint> kept = opening.file->chunkCoordinates();
        EXPECT_NE(std::find(kept.begin(), kept.end(), chunk), kept.end()) << "the changed chunk is kept";
    }
    ASSERT_EQ(WorldBackup::restore(path).problem, "");
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(contentsOf(chunk) == changed);
}

// A world that no file keeps has no backup, and says so.
TEST_F(KeptWorldTest, AWorldThatNoFileKeepsHasNoBackup) {
    testing::internal::CaptureStdout();
    World unkept(gameFrames(), view, SEED, clock);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(unkept.backUp(), std::nullopt);
}

namespace {

// What a World made from a kept player's record did with it.
struct StartedPlayer {
    sf::Vector2<double> position;
    float facing = 0.0f;
    std::array<ItemStack, SLOT_COUNT> slots{};
    int selected = 0;
    std::string errors;
};

StartedPlayer startWith(const std::vector<std::uint8_t>& record) {
    ViewPlace view(sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    World world(
        gameFrames(), view,
        std::make_unique<RecordStorage>(SEED, std::map<GridPoint, std::vector<std::uint8_t>>{}, record));
    testing::internal::GetCapturedStdout();
    const Player& player = *world.getPlayer();
    return {player.getPosition(), player.facing(), player.inventory().cells(), player.inventory().selected(),
            testing::internal::GetCapturedStderr()};
}

} // namespace

// A kept player whose slots are sound keeps them whatever its place: where it cannot stand, it starts
// on the start square, with one line saying so. One whose slots are not sound starts afresh.
TEST(KeptPlayerRecord, SoundSlotsAreKeptWhereverThePlayerStood) {
    const StartedPlayer fresh = startWith({});
    ASSERT_EQ(fresh.errors, "");
    PlayerRecord sound;
    sound.x = fresh.position.x + 2.25;
    sound.y = fresh.position.y - 1.5;
    sound.facing = 90.0f;
    sound.slots[3] = ItemStack{ItemId::Rock, 50};
    sound.slots[30] = ItemStack{ItemId::Pickaxe, 1};
    sound.selected = 3;
    const auto placed = [&](double x, double y, float facing = 0.0f) {
        PlayerRecord record = sound;
        record.x = x;
        record.y = y;
        record.facing = facing;
        return record;
    };
    PlayerRecord overfull = sound;
    overfull.slots[5] = ItemStack{ItemId::Logs, 21};
    PlayerRecord beyondToolbar = sound;
    beyondToolbar.selected = TOOLBAR_SLOTS;
    const std::string placeLost =
        "trevalon: shared.world: the player's place cannot be used; the player starts on "
        "the start square with its slots\n";
    const std::string recordLost =
        "trevalon: shared.world: the player's record cannot be read; the player starts "
        "afresh\n";
    enum class Outcome { Kept, SlotsAtStart, Afresh };
    const struct {
        const char* name;
        PlayerRecord record;
        Outcome outcome;
    } cases[] = {
        {"sound", sound, Outcome::Kept},
        {"at the far end of the world", placed(40000000.0, 40000000.0), Outcome::SlotsAtStart},
        {"half off the top edge", placed(sound.x, 0.25), Outcome::SlotsAtStart},
        {"nowhere", placed(std::numeric_limits<double>::quiet_NaN(), sound.y), Outcome::SlotsAtStart},
        {"facing nowhere", placed(sound.x, sound.y, std::numeric_limits<float>::infinity()),
         Outcome::SlotsAtStart},
        {"a stack above its limit", overfull, Outcome::Afresh},
        {"a cell past the toolbar", beyondToolbar, Outcome::Afresh},
    };
    for (const auto& c : cases) {
        const StartedPlayer started = startWith(c.record.encode());
        switch (c.outcome) {
        case Outcome::Kept:
            EXPECT_EQ(started.position, (sf::Vector2<double>(c.record.x, c.record.y))) << c.name;
            EXPECT_EQ(started.facing, c.record.facing) << c.name;
            EXPECT_EQ(started.errors, "") << c.name;
            break;
        case Outcome::SlotsAtStart:
            EXPECT_EQ(started.position, fresh.position) << c.name;
            EXPECT_EQ(started.errors, placeLost) << c.name;
            break;
        case Outcome::Afresh:
            EXPECT_EQ(started.position, fresh.position) << c.name;
            EXPECT_EQ(started.slots, fresh.slots) << c.name;
            EXPECT_EQ(started.selected, 0) << c.name;
            EXPECT_EQ(started.errors, recordLost) << c.name;
            break;
        }
        if (c.outcome != Outcome::Afresh) {
            EXPECT_EQ(started.slots, c.record.slots) << c.name;
            EXPECT_EQ(started.selected, c.record.selected) << c.name;
        }
    }
}

} // namespace trevalon
