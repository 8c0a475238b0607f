// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "data/FrameTimer.hpp"
#include "data/ItemStack.hpp"
#include "data/SquareDraws.hpp"
#include "map/SquareGrid.hpp"
#include "world/ChunkRange.hpp"
#include "world/ChunkTable.hpp"
#include "world/Generator.hpp"
#include "world/PlayerRecord.hpp"
#include "world/ViewFocus.hpp"
#include "world/WorldChanges.hpp"
#include "world/WorldStorage.hpp"

namespace trevalon {

class Entity;
class Tree;
class Player;
class RecordPacker;
class TextureFrames;

// The live map around the player: owns the terrain generator, the square grid, every entity and the
// table of chunks, fills chunks square by square as the focus moves, lets far ones go (keeping the
// records of those the player changed), ticks the entities and carries out on the map what the player's
// rules (PlayerCommands) decide. It reveals the walls that squares appearing or changing expose, and
// publishes what each update changed for a picture of it to follow; it never draws.
class World {
public:
    // Seeds the generator from the clock, fills the wide loading window around focus at once (12x12
    // chunks for the 700x700 first window, see ChunkTable::loadingWindow) and creates the player on
    // the plain-grass square of that area that the seed picks (announced on standard output). Then
    // the loading window of a view of focus's size centred on the player is made too, so that the
    // window's first frame, centred there, shows whole chunks wherever the start lies.
    // frames (how many pictures each texture key has, which picks block variants and the player's
    // animation) and focus must outlive the World; chunks load and go around focus as it moves.
    World(const TextureFrames& frames, const ViewFocus& focus);
    // The same with a chosen terrain seed, so that the terrain is known in advance. The tick and the
    // player's steps read clock, which must outlive the World.
    World(const TextureFrames& frames, const ViewFocus& focus, std::int32_t seed,
          const TimeSource& clock = TimeSource::monotonic());
    // A World kept in storage: its seed's terrain with the changes the storage holds, and the player
    // where it was left with its slots (a new kept world starts as the others do; a kept player whose
    // place cannot be used starts on the start square with its slots). Chunks the player changes are
    // handed to the storage at least every SAVE_PERIOD_NS with save.
    World(const TextureFrames& frames, const ViewFocus& focus, std::unique_ptr<WorldStorage> storage,
          const TimeSource& clock = TimeSource::monotonic());
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // Creates and fills the next square of a loading chunk, row by row. Returns the square when it is
    // plain grass (a possible start square), null for other terrain, for a complete chunk and for
    // squares outside the world (nothing is created then). The 256th square completes the chunk, which
    // reveals the walls its squares expose.
    Square* generateNextSquare(Chunk* chunk);
    // Once per frame. At most every 10 ms: two more squares for each loading chunk, entity ticks,
    // removal of dead entities other than the player, and one complete chunk that has been far from
    // the focus for a while kept compact (its squares and trees go). Every frame: compact chunks near
    // the focus are built again, then the squares that block placements marked are looked at again
    // (which reveals the walls they expose) and published for repainting.
    void update();
    // What the last update changed (and what changed between it and the one before), for a picture of
    // the World to follow; its update number goes up by one with each update.
    const WorldChanges& changes() const { return published; }
    // The chunks held now and what is kept of every chunk place.
    const ChunkTable& chunks() const { return table; }
    ChunkTable& chunks() { return table; }
    // The loading window around the focus now (ChunkTable::loadingWindow, not wide).
    ChunkRange loadingWindow() const;
    // The first entity other than the player, in address order, under the world pixel, or null: the
    // player never strikes itself, a click on its own square reaches what lies under it.
    Entity* entityAt(float px, float py) const;
    // The player strikes entity (one of this World's) for damage; a tree struck counts its chunk as
    // changed. A killed entity leaves at the next tick.
    void strike(Entity& entity, int damage);
    // The player places type (1 breaks) on top of square, with the grid's refusals and outcomes; the
    // drop is what the replaced block hands to the player (the rules see that it finds room first).
    Placement setTopBlock(Square* square, int type, std::vector<float> data);
    // Turns the visible block of square a quarter turn forwards or backwards (the grid's rotation):
    // Missed for a null square, Refused when the grid refuses the turn.
    Outcome rotateBlock(Square* square, bool forward);
    // The chunks held now whose squares or trees the player has changed: what differs from the
    // terrain the seed makes, and so what must be kept when they go. A changed chunk that has gone
    // is represented by its record alone, and counts again once it is back.
    std::set<GridPoint> changedChunks() const;
    // A look at a square of a chunk held now (the player's pointer marking it, an action on it):
    // reveals the wall it holds when open ground lies next to it, and publishes the square with the
    // next update's changes, since it may look different.
    void lookAt(Square* square);
    // The square under a world pixel, or null where none exists.
    Square* squareAt(float px, float py) const;
    // Rebuilds the wide loading window around the view from the same seed: every square, chunk and entity but
    // the player is destroyed first; the player keeps its position and slots.
    void regenerate();

    // Kept worlds only: whether the next save is due, and the save of every chunk changed since the
    // last one and of the player, its slots and selected toolbar cell with it.
    bool saveDue() const;
    void save();
    // Kept worlds only: hands every change over with a save, and has the storage write it and copy
    // itself whole to its backup; why that could not be done, or nothing. Nothing changes in the map.
    std::optional<std::string> backUp();
    // Writes everything handed over; false when the storage could not take it (or there is none).
    bool finishSaving();
    // The storage the World is kept in, or null for a world that no file keeps (its records stay in
    // memory).
    WorldStorage* storage() const { return persistent ? records.get() : nullptr; }

    Player* getPlayer() const { return player; }
    SquareGrid& getGrid() { return grid; }
    const SquareGrid& getGrid() const { return grid; }
    // Every entity, the player included, ordered by address.
    const std::map<Entity*, std::unique_ptr<Entity>>& getEntities() const { return entities; }

    static constexpr std::uint32_t TICK_PERIOD_NS = 10000000;
    static constexpr int SQUARES_PER_TICK = 2;
    // Complete chunks further than this (in chunks) from the visible ones, and out of the loading
    // window, go (a zoomed-out view widens the margin by an eighth of its width)...
    static constexpr std::int32_t LIVE_MARGIN = 3;
    // ...once they have been that far for this many ticks (3 s). The loading window makes them again
    // when the view comes back: from the seed, or from their record when the player changed them.
    static constexpr std::int64_t FAR_TICKS = 300;
    // Kept worlds hand their changes over this often: a crash loses at most this much play, and the
    // write that follows takes a moment more.
    static constexpr std::uint32_t SAVE_PERIOD_NS = 4000000000U;

private:
    // Construction after the generator exists: the starting area and the player.
    void build();
    // The player's record kept in storage, or nothing for a new one; says on standard error when the
    // record cannot be read, or when its slots can be kept but not its place.
    std::optional<PlayerRecord> keptPlayerRecord() const;
    // Creates the player where the record left it, facing as it did.
    void placeKeptPlayer(const PlayerRecord& record);
    // Kept chunks of the loading chunks are asked for instead of made from the seed; true when chunk
    // is one of them and must wait for its record.
    bool awaitsRecord(Chunk& chunk);
    // Fills the chunks whose records have come.
    void takeArrivedRecords();
    // Fills an empty chunk with the squares and trees of its record at once; false when the record
    // is not sound (the chunk is then made from the seed, and the storage keeps what it had).
    bool fillFromRecord(Chunk& chunk, const std::vector<std::uint8_t>& record);
    // The record of a changed chunk as its live squares and trees are now; empty when it is not live
    // and complete.
    std::vector<std::uint8_t> recordOf(const GridPoint& at) const;
    // Takes ownership of an entity and publishes its coming.
    Entity* adopt(std::unique_ptr<Entity> entity);
    // Destroys an entity other than the player and publishes its going.
    void dismiss(Entity* entity);
    // Applies the map's reveal rule to the given squares of the map: a look at them, as drawing them
    // would take.
    void reveal(const std::vector<Square*>& squares);
    // The wide loading window around the focus now: the area made at once on construction and rebuilt.
    ChunkRange wideWindow() const;
    // Fills every chunk that loading window hands out (and any still loading) at once, kept ones from
    // their records; returns the plain-grass squares made from the seed, in order.
    std::vector<Square*> fillArea(const ChunkRange& window);
    // Puts the terrain of (sx, sy) into its new square, sticks turned as the square draws; may plant a
    // tree.
    void fillSquare(Square* square, const TerrainSample& sample);
    // Reveals what the row of a loading chunk that just settled (see Chunk::settledSquares) exposes.
    void revealSettledRow(Chunk& chunk);
    // Reveals what a chunk's squares expose now that it is whole, and drops the redraw marks of those
    // beyond the first settledBefore (the ones that had settled before, which a picture may have
    // painted already): a picture of a chunk made whole paints them anyway.
    void completed(Chunk& chunk, std::size_t settledBefore);
    void placePlayer(const std::vector<Square*>& candidates);
    // The candidate whose start draw is lowest: the seed alone picks it, whatever the order in which
    // the squares were made. candidates must not be empty.
    const Square& startSquare(const std::vector<Square*>& candidates) const;
    // Ticks every entity, then destroys the dead ones other than the player.
    void tickEntities();
    // The world pixels the focus shows.
    sf::FloatRect focusRect() const;
    // The chunks around the visible ones with margin, widened for a wide view.
    ChunkRange around(std::int32_t margin) const;
    // Lets go of the first complete chunk found that has been far from the view for FAR_TICKS.
    void releaseFarChunk();
    // Destroys the squares, trees and record of a complete chunk; a changed one leaves its record (in
    // memory until the next save of a kept world, in the memory storage for good without one).
    void release(Chunk& chunk);
    // A loading chunk the player changed comes back as it was left: at once from a record kept in
    // memory, or once storage has read it. True when it is one of those (filled, or waiting).
    bool comesBackKept(Chunk& chunk);
    // Makes what changed since the last publication the World's published changes, numbered.
    void publish();
    // Hands the records of every chunk let go since the last save to the storage.
    void storeAwayRecords(WorldSave& batch);
    // Counts the chunks of square (sx, sy) and of its eight neighbours as changed by the player.
    void noteChange(std::int32_t sx, std::int32_t sy);
    // The chunks a felled tree's sticks may change.
    void noteFelled(const Tree& tree);

    const TextureFrames* frames = nullptr;
    Generator generator;
    SquareDraws draws; // from the generator's seed: the start, the sticks' turns, the texture variants
    SquareGrid grid;
    Player* player = nullptr;
    std::map<Entity*, std::unique_ptr<Entity>> entities;
    const TimeSource* clock = nullptr; // not owned
    FrameTimer tickTimer;
    const ViewFocus* focus = nullptr;      // not owned
    std::int64_t ticks = 0;                // world ticks since construction
    ChunkTable table;                      // every chunk held, and what is kept of every place
    bool persistent = false;               // the storage is a file's, saved to now and then
    std::unique_ptr<WorldStorage> records; // where the records of changed chunks go when they are let go
    bool forgetStored = false;             // the next save drops every kept chunk
    FrameTimer saveTimer;
    WorldChanges pending;                 // since the last update
    WorldChanges published;               // what the last update changed
    std::unique_ptr<RecordPacker> packer; // packs the records of changed chunks
};

} // namespace trevalon
