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

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include "data/GridPoint.hpp"
#include "view/SquarePainter.hpp"
#include "world/Chunk.hpp"
#include "world/ChunkRange.hpp"
#include "world/PicturePool.hpp"
#include "world/TextureAlpha.hpp"

class Resources;
class Square;

// Every chunk record of the map and the policy that creates them around the view: owns the chunks,
// hands out those that still need squares, lends pictures from a pool to the complete chunks near the
// view, repaints squares into their chunk's picture and draws the complete chunks that can be seen.
// Far chunks go when the World lets them go.
class ChunkRegistry {
public:
    // Pictures kept for reuse at least, whatever the view: the view and one ring of chunks around it
    // at the window's first size, with another ring kept before pictures go back. A larger view keeps
    // as many as the same rings around it need (poolSizeFor).
    static constexpr std::size_t POOL_SIZE = 64;
    // Complete chunks this far (in chunks) around the visible ones are painted ahead of being seen.
    static constexpr std::int32_t PAINT_AHEAD_MARGIN = 1;
    // Chunks further than this from the visible ones give their picture back to the pool.
    static constexpr std::int32_t KEEP_PICTURE_MARGIN = 2;
    // Chunks painted ahead per frame: painting one costs about a millisecond.
    static constexpr int PAINTS_AHEAD_PER_FRAME = 1;
    // World pixels the loading window reaches beyond the view's edges at least, so that walking finds
    // the land ahead loaded: a new chunk comes this far ahead of the view's edge, 4.8 s of walking,
    // and takes 128 loading ticks (1.28 s at 100 frames per second, 4.3 s at 30). A 700x700 view
    // keeps its 8x8 window with it.
    static constexpr float LOADING_MARGIN_PIXELS = 384.0f;
    // Spare pictures destroyed per frame while the pool holds more than its size.
    static constexpr std::size_t SHRINK_PER_FRAME = 4;

    // The loading window follows view (its centre and size), which must outlive the registry.
    // Pictures come from pictures (the game's render textures unless a test says otherwise).
    explicit ChunkRegistry(const sf::View& view, PicturePool::Factory pictures = PicturePool::createPicture);
    ChunkRegistry(const ChunkRegistry&) = delete;
    ChunkRegistry& operator=(const ChunkRegistry&) = delete;

    // Every chunk still loading (in creation order), then a new chunk for each free position of the
    // loading window of the followed view (see loadingWindow), row by row. Remembers how many it
    // returned (chunksLoading).
    std::vector<Chunk*> chunksToLoad(bool wide);
    // The positions the narrow loading window covers around the followed view now.
    ChunkRange loadingWindow() const;
    // The loading window of a view of that centre and size (world pixels), clamped to the world: the
    // chunks of the whole view and of LOADING_MARGIN_PIXELS beyond each edge, and at least 8x8 chunks
    // (12x12 when wide) around the centre chunk, one more before it than after it on each axis. The
    // centre chunk is found in single precision, as the view holds it. A 700x700 view gets its 8x8
    // chunks, 1920x1080 14x10, the widest zoom (1600 pixels across) 12 chunks across.
    static ChunkRange loadingWindow(sf::Vector2f centre, sf::Vector2f size, bool wide);
    // Creates and registers the empty chunk (x, y) without a picture; the registry owns it.
    Chunk* createChunk(std::int32_t x, std::int32_t y);
    // The registered chunk (x, y), or null.
    Chunk* findChunk(std::int32_t x, std::int32_t y) const;
    // Paints squares with the pictures of resources from now on (which must outlive the registry);
    // until then pictures stay blank.
    void paintWith(const Resources& resources);
    // Repaints one square into its chunk's picture; squares without a registered chunk are ignored.
    // A chunk without a picture only prepares the square (which may reveal a hidden wall).
    void redrawSquare(Square* square);
    // Repaints many squares with the result of redrawSquare on each: they are gathered by chunk and
    // each chunk paints its own at once. A chunk still loading repaints only the rows it has already
    // painted, since it paints the others later; the wall-reveal rule is still applied to their
    // squares.
    void redrawSquares(const std::set<Square*>& squares);
    // Destroys every chunk (not their squares); their pictures go back to the pool.
    void clear();

    // Once per frame before drawing r (world pixels): the pool takes the size r needs, every visible
    // complete chunk gets a picture (the pool grows if it must), one more chunk next to the view is
    // painted ahead while the pool has room, and chunks further away give theirs back. A picture that cannot
    // be made leaves its chunk undrawn until a later frame makes one.
    void preparePictures(const sf::FloatRect& r);
    // The pool's size for a view of that size (world pixels): every chunk it can touch and the
    // KEEP_PICTURE_MARGIN rings around them, at least POOL_SIZE (64 for 700x700, 130 for 1920x1080,
    // 441 for 4096x4096).
    static std::size_t poolSizeFor(sf::Vector2f size);
    // Draws the complete chunks with a picture that overlap r (world pixels).
    void drawChunks(sf::RenderTarget& target, const sf::FloatRect& r) const;
    // Lends the chunk a picture from the pool and paints it; false when no picture could be made.
    bool lendPicture(Chunk& chunk);

    // Destroys the chunk record, which must be registered; its picture goes back to the pool. The
    // caller removes its squares from the grid first.
    void removeChunk(Chunk& chunk);

    // The registered chunks whose coordinates lie in range, row by row; found through the map, so
    // the cost follows the range, not the number of chunks.
    std::vector<Chunk*> chunksIn(const ChunkRange& range) const;
    // The chunks that hold their squares (loading or complete).
    const std::set<Chunk*>& liveChunks() const { return live; }
    // The rectangle of world pixels the followed view shows.
    sf::FloatRect viewRect() const;

    // Every chunk, in creation order.
    const std::list<std::unique_ptr<Chunk>>& chunks() const { return chunkList; }
    // Chunk records created since the registry began, removed ones included.
    std::size_t createdCount() const { return created; }
    // How many chunks the last chunksToLoad returned; the overlay shows it.
    int chunksLoading() const { return loadingCount; }
    const PicturePool& pictures() const { return pool; }
    // Chunks that hold a picture now.
    std::size_t picturedCount() const { return pictured.size(); }
    // Fingerprint of everything the chunks may show: which chunks live and hold pictures, where they
    // are, what was painted into them (their revisions) and how many are loading. Unchanged between
    // two frames, the chunks draw the same picture.
    std::uint64_t signature() const;

private:
    // Gives back the picture of a chunk that holds one.
    void returnPicture(Chunk& chunk);
    // Gives back the picture of one chunk outside range; false when every pictured chunk is inside.
    bool returnPictureOutside(const ChunkRange& range);

    const sf::View* view = nullptr;
    std::list<std::unique_ptr<Chunk>> chunkList; // every chunk, in creation order
    std::map<GridPoint, Chunk*> chunkMap;        // chunk coordinates to chunk
    std::vector<Chunk*> loading;                 // chunks that may still need squares, in creation order
    std::set<Chunk*> live;                       // chunks holding their squares
    std::set<Chunk*> pictured;                   // chunks holding a picture
    int loadingCount = 0;
    std::size_t created = 0;
    TextureAlpha textureAlpha;   // lets chunk painting skip invisible outlines and blending
    SquarePainter squarePainter; // shared by every chunk
    PicturePool pool;
};
