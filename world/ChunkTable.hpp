// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include <SFML/System/Vector2.hpp>

#include "data/GridPoint.hpp"
#include "world/Chunk.hpp"
#include "world/ChunkRange.hpp"

namespace trevalon {

// Where the record of a chunk that the player changed is while the chunk is not in memory.
enum class AwayRecord {
    None,      // the chunk is in memory, or nothing of it is kept
    InMemory,  // let go since the last save: the record waits here for the next one
    InStorage, // kept in storage, read back when the chunk comes again
    Asked,     // kept in storage and asked for
};

// What is kept of one chunk place beyond its squares: whether the player changed it (it differs from
// the terrain the seed makes, and must be kept when it goes), whether the change is not saved yet, and
// where its record is while the chunk is away. A place may be marked before its chunk exists: a
// change next to it may reveal its walls.
struct ChunkKeeping {
    bool changed = false;
    bool unsaved = false;
    AwayRecord away = AwayRecord::None;
    std::vector<std::uint8_t> record; // while away InMemory

    bool empty() const { return !changed && !unsaved && away == AwayRecord::None; }
};

// Every chunk of the World: the chunks held in memory (loading, waiting for their record, complete) in
// creation order, and what is kept of each chunk place. Creates the chunks of a loading window, finds
// them by place or range, and lets them go.
class ChunkTable {
public:
    // World pixels the loading window reaches beyond the view's edges at least, so that walking finds
    // the land ahead loaded: a new chunk comes this far ahead of the view's edge, 4.8 s of walking,
    // and takes 128 loading ticks (1.28 s at 100 frames per second, 4.3 s at 30). A 700x700 view
    // keeps its 8x8 window with it.
    static constexpr float LOADING_MARGIN_PIXELS = 384.0f;

    ChunkTable() = default;
    ChunkTable(const ChunkTable&) = delete;
    ChunkTable& operator=(const ChunkTable&) = delete;

    // Every chunk still loading (in creation order), then a new chunk for each free position of
    // window, row by row. Remembers how many it returned (chunksLoading).
    std::vector<Chunk*> chunksToLoad(const ChunkRange& window);
    // The loading window of a view of that centre and size (world pixels), clamped to the world: the
    // chunks of the whole view and of LOADING_MARGIN_PIXELS beyond each edge, and at least 8x8 chunks
    // (12x12 when wide) around the centre chunk, one more before it than after it on each axis. The
    // centre chunk is found in single precision, as the view holds it. A 700x700 view gets its 8x8
    // chunks, 1920x1080 14x10, the widest zoom (1600 pixels across) 12 chunks across.
    static ChunkRange loadingWindow(sf::Vector2f centre, sf::Vector2f size, bool wide);
    // Creates and registers the empty chunk (x, y); the table owns it.
    Chunk* createChunk(std::int32_t x, std::int32_t y);
    // The registered chunk (x, y), or null.
    Chunk* findChunk(std::int32_t x, std::int32_t y) const;
    // Destroys the chunk, which must be registered. The caller removes its squares from the grid first.
    void removeChunk(Chunk& chunk);
    // Destroys every chunk (not their squares) and forgets what was kept of every place.
    void clear();

    // The registered chunks whose coordinates lie in range, row by row; found through the map, so
    // the cost follows the range, not the number of chunks.
    std::vector<Chunk*> chunksIn(const ChunkRange& range) const;
    // The chunks in memory, by address.
    const std::set<Chunk*>& liveChunks() const { return live; }
    // Every chunk, in creation order.
    const std::list<std::unique_ptr<Chunk>>& chunks() const { return chunkList; }
    // Chunks created since the table began, removed ones included.
    std::size_t createdCount() const { return created; }
    // How many chunks the last chunksToLoad returned; the overlay shows it.
    int chunksLoading() const { return loadingCount; }

    // What is kept of the place at, or null when nothing is.
    const ChunkKeeping* keepingOf(const GridPoint& at) const;
    // The same, made when missing; the caller changes it (forget drops it once it holds nothing).
    ChunkKeeping& keep(const GridPoint& at);
    void forget(const GridPoint& at);
    // Every place something is kept of, by place (y first, then x).
    const std::map<GridPoint, ChunkKeeping>& keeping() const { return kept; }
    std::map<GridPoint, ChunkKeeping>& keeping() { return kept; }

private:
    std::list<std::unique_ptr<Chunk>> chunkList; // every chunk, in creation order
    std::map<GridPoint, Chunk*> chunkMap;        // chunk coordinates to chunk
    std::vector<Chunk*> loading;                 // chunks that may still need squares, in creation order
    std::set<Chunk*> live;                       // chunks held in memory
    std::map<GridPoint, ChunkKeeping> kept;      // places with something kept
    int loadingCount = 0;
    std::size_t created = 0;
};

} // namespace trevalon
