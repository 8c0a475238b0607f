// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include "data/GridPoint.hpp"
#include "view/ChunkPicture.hpp"
#include "view/PicturePool.hpp"
#include "view/SquarePainter.hpp"
#include "view/TextureAlpha.hpp"
#include "world/Chunk.hpp"
#include "world/ChunkRange.hpp"
#include "world/ChunkTable.hpp"

namespace trevalon {

class Resources;
class Square;

// The pictures of the World's chunks: lends pictures from a pool to the complete chunks near the view,
// repaints squares into their chunk's picture and draws the complete chunks that can be seen. It only
// reads the chunk table, and follows it: the picture of a chunk that went goes back to the pool.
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
    // Spare pictures destroyed per frame while the pool holds more than its size.
    static constexpr std::size_t SHRINK_PER_FRAME = 4;

    // Pictures of the chunks of table, which must outlive the registry. Pictures come from pictures
    // (the game's render textures unless a test says otherwise).
    explicit ChunkRegistry(const ChunkTable& table,
                           PicturePool::Factory pictures = PicturePool::createPicture);
    ChunkRegistry(const ChunkRegistry&) = delete;
    ChunkRegistry& operator=(const ChunkRegistry&) = delete;

    // Catches up with the table: the pictures of chunks that went go back to the pool, a pictured
    // chunk still loading paints the rows that have settled, and one made whole since paints them all.
    void follow();
    // Paints squares with the pictures of resources from now on (which must outlive the registry);
    // until then pictures stay blank.
    void paintWith(const Resources& resources);
    // Repaints one square into its chunk's picture; squares without a registered chunk or without a
    // picture are ignored.
    void redrawSquare(Square* square);
    // Marks the square at that place as the one under the pointer (none: no mark) with the look of
    // kind, repainting the square that had the mark and the one that gets it where they have pictures.
    void showHover(std::optional<GridPoint> at, MarkKind kind = MarkKind::Acts);
    // Whether the square carries the pointer's mark.
    bool isHovered(const Square& square) const { return squarePainter.isHovered(square); }
    // The look the pointer's mark is drawn with.
    MarkKind markKind() const { return squarePainter.markKind(); }
    // Repaints many squares with the result of redrawSquare on each: they are gathered by chunk and
    // each chunk paints its own at once. A chunk still loading repaints only the rows it has already
    // painted, since it paints the others later.
    void redrawSquares(const std::set<Square*>& squares);
    // Every picture goes back to the pool.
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
    // Lends the chunk (one of the table's) a picture from the pool and paints it; false when no
    // picture could be made.
    bool lendPicture(const Chunk& chunk);
    // The picture of a chunk of the table, or null while it has none.
    const ChunkPicture* pictureOf(const Chunk& chunk) const;
    ChunkPicture* pictureOf(const Chunk& chunk);

    // The chunks followed.
    const ChunkTable& table() const { return *chunkTable; }
    // How many chunks are loading; the overlay shows it.
    int chunksLoading() const { return chunkTable->chunksLoading(); }
    const PicturePool& pictures() const { return pool; }
    // Chunks that hold a picture now.
    std::size_t picturedCount() const { return pictured.size(); }
    // Fingerprint of everything the chunks may show: which chunks live and hold pictures, where they
    // are, how many squares they hold, what was painted into them (their revisions) and how many are
    // loading. Unchanged between
    // two frames, the chunks draw the same picture.
    std::uint64_t signature() const;

private:
    // A picture lent to a chunk, with what tells that chunk apart from one made later at its place.
    struct Lent {
        std::unique_ptr<ChunkPicture> picture;
        GridPoint at;
        std::uint64_t serial = 0;
    };
    // The picture of chunk when it is lent to that very chunk, or null.
    ChunkPicture* validPicture(const Chunk* chunk) const;
    // The square of a chunk held now at that place, or null.
    Square* squareAt(const GridPoint& at) const;
    // Gives back the picture of a chunk that holds one.
    void returnPicture(const Chunk* chunk);
    // Gives back the picture of one chunk outside range; false when every pictured chunk is inside.
    bool returnPictureOutside(const ChunkRange& range);

    const ChunkTable* chunkTable = nullptr;
    std::map<const Chunk*, Lent> pictured; // chunks holding a picture, by address
    TextureAlpha textureAlpha;             // lets chunk painting skip invisible outlines and blending
    SquarePainter squarePainter;           // shared by every picture
    PicturePool pool;
};

} // namespace trevalon
