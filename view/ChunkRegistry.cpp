// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/ChunkRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/GameData.hpp"
#include "data/Signature.hpp"
#include "map/Square.hpp"

namespace trevalon {

// Keeps a map from chunk address to the picture lent to that chunk, and moves render textures
// between the map and the pool. Once per frame preparePictures catches up with the table through
// follow, takes back far pictures, lends pictures to complete chunks and trims the pool;
// drawChunks then only reads the result. Lookups go through validPicture, which accepts an entry
// only while address, serial and place all still match. The lent pictures share one squarePainter,
// so a changed mark shows once the affected squares are repainted.
ChunkRegistry::ChunkRegistry(const ChunkTable& table, PicturePool::Factory pictures)
    : chunkTable(&table), pool(POOL_SIZE, std::move(pictures)) {}

void ChunkRegistry::follow() {
    for (auto it = pictured.begin(); it != pictured.end();) {
        Lent& lent = it->second;
        // The key may point at a chunk that no longer exists, so the table is asked by the stored
        // place and the key is only compared, not dereferenced.
        const Chunk* now = chunkTable->findChunk(lent.at.x, lent.at.y);
        // Keys are never null, so a missing chunk already differs here and serial() is not
        // reached. The serial catches a new chunk that got the same place and the same address.
        if (now != it->first || now->serial() != lent.serial) {
            pool.give(lent.picture->detachPicture()); // its chunk went
            it = pictured.erase(it);
            continue;
        }
        if (!now->isComplete()) {
            static_cast<void>(lent.picture->renderSettledRows());
        } else if (!lent.picture->isWhole()) {
            // The rows painted while it loaded stay: painting them again over themselves would double
            // what is see-through in them.
            static_cast<void>(lent.picture->renderRemainingSquares());
        }
        ++it;
    }
}

// A null chunk is never a key, so the search fails before chunk is dereferenced; any other
// argument must point at a live chunk.
ChunkPicture* ChunkRegistry::validPicture(const Chunk* chunk) const {
    const auto found = pictured.find(chunk);
    if (found == pictured.end() || found->second.serial != chunk->serial() ||
        !(found->second.at == GridPoint{chunk->cx, chunk->cy})) {
        return nullptr;
    }
    return found->second.picture.get();
}

const ChunkPicture* ChunkRegistry::pictureOf(const Chunk& chunk) const {
    return validPicture(&chunk);
}

ChunkPicture* ChunkRegistry::pictureOf(const Chunk& chunk) {
    return validPicture(&chunk);
}

void ChunkRegistry::paintWith(const Resources& resources) {
    // Assigned in place: lendPicture hands out this member's address, so the pictures already lent
    // keep a valid pointer. Nothing is repainted here.
    squarePainter = SquarePainter(resources);
}

void ChunkRegistry::redrawSquare(Square* square) {
    if (square == nullptr || !square->isInChunk()) {
        return;
    }
    if (const Chunk* chunk = chunkTable->findChunk(square->chunk().x, square->chunk().y)) {
        if (ChunkPicture* picture = validPicture(chunk)) {
            picture->renderSquare(*square);
        }
    }
}

void ChunkRegistry::showHover(std::optional<GridPoint> at, MarkKind kind) {
    const std::optional<GridPoint> before = squarePainter.hover();
    // With no mark before or after, the kind makes no difference. At an unchanged place, a new
    // kind still has to be painted.
    if (before == at && (!at || squarePainter.markKind() == kind)) {
        return;
    }
    // Set before the repaints below, which draw with this shared painter: the old square must lose
    // the mark and the new one gain it.
    squarePainter.setHover(at, kind);
    // Found again by place: the square that had the mark may be gone since.
    for (const std::optional<GridPoint>& place : {before, at}) {
        if (place) {
            redrawSquare(squareAt(*place));
        }
    }
}

Square* ChunkRegistry::squareAt(const GridPoint& at) const {
    const Chunk* chunk = chunkTable->findChunk(at.x / CHUNK_SQUARES, at.y / CHUNK_SQUARES);
    if (chunk == nullptr || !chunk->area.contains(at.x, at.y)) {
        return nullptr;
    }
    // Squares lie row by row: a place 3 right of and 2 below the area's corner has index 2 *
    // CHUNK_SQUARES + 3. The area check above keeps both offsets from being negative, and the size
    // check below covers a chunk that holds fewer squares than its area.
    const auto index =
        static_cast<std::size_t>((at.y - chunk->area.top) * CHUNK_SQUARES + at.x - chunk->area.left);
    return index < chunk->squares().size() ? chunk->squares()[index] : nullptr;
}

void ChunkRegistry::redrawSquares(const std::set<Square*>& squares) {
    std::map<ChunkPicture*, std::vector<Square*>> byChunk;
    const Chunk* chunk = nullptr; // neighbours in the set mostly share a chunk
    for (Square* square : squares) {
        if (square == nullptr || !square->isInChunk()) {
            continue;
        }
        const GridPoint home = square->chunk();
        // After a failed lookup chunk is null, so the next square asks the table again instead of
        // reusing the failure.
        if (chunk == nullptr || chunk->cx != home.x || chunk->cy != home.y) {
            chunk = chunkTable->findChunk(home.x, home.y);
        }
        if (chunk == nullptr) {
            continue;
        }
        ChunkPicture* picture = validPicture(chunk);
        if (picture != nullptr && (chunk->isComplete() || picture->isPainted(*square))) {
            byChunk[picture].push_back(square);
        }
    }
    for (const auto& [target, list] : byChunk) {
        target->renderSquares(list);
    }
}

void ChunkRegistry::clear() {
    for (auto& [chunk, lent] : pictured) {
        pool.give(lent.picture->detachPicture());
    }
    pictured.clear();
    textureAlpha.clear(); // the textures may go with the World
}

void ChunkRegistry::preparePictures(const sf::FloatRect& r) {
    // Must come first: the steps below use the pictures and their chunks, so entries of chunks
    // that went have to be gone by then.
    follow();
    pool.resize(poolSizeFor(sf::Vector2f(r.width, r.height)));
    const ChunkRange visible = ChunkRange::covering(r);
    const ChunkRange keep = visible.grown(KEEP_PICTURE_MARGIN);
    for (auto it = pictured.begin(); it != pictured.end();) {
        const Chunk* chunk = it->first;
        const GridPoint at = it->second.at;
        // Advanced before returnPicture erases the entry; erasing from a std::map leaves iterators
        // to other entries valid.
        ++it;
        if (!keep.contains(at.x, at.y)) {
            returnPicture(chunk);
        }
    }
    const auto needsPicture = [this](const Chunk* chunk) {
        return validPicture(chunk) == nullptr && chunk->isComplete();
    };
    // Everything on screen shows in this very frame. A failure stops this frame's attempts; the
    // chunk tries again in the next one.
    for (const Chunk* chunk : chunkTable->chunksIn(visible.grown(1))) {
        if (needsPicture(chunk) && ChunkPicture::isVisible(*chunk, r) && !lendPicture(*chunk)) {
            return;
        }
    }
    int ahead = PAINTS_AHEAD_PER_FRAME;
    const ChunkRange near = visible.grown(PAINT_AHEAD_MARGIN);
    for (const Chunk* chunk : chunkTable->chunksIn(near)) {
        // Painting ahead does not grow a full pool: a chunk outside near must give its picture
        // back first, and the loop ends when none can. Pictures more than two rings out have
        // already gone, so what is taken here lies in the second ring.
        if (ahead == 0 || (!pool.hasRoom() && !returnPictureOutside(near))) {
            break;
        }
        if (needsPicture(chunk)) {
            if (!lendPicture(*chunk)) {
                return;
            }
            --ahead;
        }
    }
    // A pool grown for a wide view gives back what is out of sight, then shrinks a few at a time.
    for (auto it = pictured.begin(); it != pictured.end() && pool.live() > pool.size();) {
        const Chunk* chunk = it->first;
        // Asked before the entry can be erased, since the picture goes with it.
        const bool seen = it->second.picture->isVisible(r);
        ++it;
        if (!seen) {
            returnPicture(chunk);
        }
    }
    pool.shrink(SHRINK_PER_FRAME);
}

std::size_t ChunkRegistry::poolSizeFor(sf::Vector2f size) {
    // A side s long touches at most ceil(s / 256) + 1 chunks; the rings kept go around them.
    const auto across = [](float side) {
        // For 1920x1080, the width gives ceil(7.5) = 8, plus 1, plus 2 * 2 rings = 13, and the
        // height gives 5 + 1 + 4 = 10, so 130 pictures. The clamp turns a negative side into 0 and
        // keeps a huge one from overflowing the conversion.
        const double chunks = std::ceil(std::clamp(static_cast<double>(side) / CHUNK_PIXELS, 0.0, 1000.0));
        return static_cast<std::size_t>(chunks) + 1 + 2 * KEEP_PICTURE_MARGIN;
    };
    return std::max(POOL_SIZE, across(size.x) * across(size.y));
}

void ChunkRegistry::drawChunks(sf::RenderTarget& target, const sf::FloatRect& r) const {
    // One ring more than the rectangle covers, in case a far sprite's float position rounds over.
    for (const Chunk* chunk : chunkTable->chunksIn(ChunkRange::covering(r).grown(1))) {
        const ChunkPicture* picture = validPicture(chunk);
        // A chunk that is still loading may hold a partly painted picture, which stays undrawn
        // until the chunk is complete.
        if (picture != nullptr && picture->hasPicture() && chunk->isComplete() && picture->isVisible(r)) {
            target.draw(picture->sprite(), sf::RenderStates::Default);
        }
    }
}

bool ChunkRegistry::lendPicture(const Chunk& chunk) {
    if (validPicture(&chunk) != nullptr) {
        return true;
    }
    // An entry that validPicture refused still owns a texture. It goes back to the pool before the
    // key is used again, and may be the very one taken below.
    if (pictured.count(&chunk) != 0) {
        returnPicture(&chunk); // lent to a chunk that stood at that address before
    }
    std::unique_ptr<sf::RenderTexture> texture = pool.take();
    // Nothing has been entered in the map yet, so a failure leaves the chunk without a picture and
    // the caller free to try again.
    if (texture == nullptr) {
        return false;
    }
    // The place and serial are copied now, so that follow can later judge the entry without
    // touching the chunk.
    Lent lent{std::make_unique<ChunkPicture>(chunk, &textureAlpha, &squarePainter),
              GridPoint{chunk.cx, chunk.cy}, chunk.serial()};
    lent.picture->attachPicture(std::move(texture));
    pictured[&chunk] = std::move(lent);
    return true;
}

bool ChunkRegistry::returnPictureOutside(const ChunkRange& range) {
    for (const auto& [chunk, lent] : pictured) {
        if (!range.contains(lent.at.x, lent.at.y)) {
            returnPicture(chunk);
            // Has to leave at once: returnPicture erased the entry this loop stands on, so
            // stepping further would use an invalid iterator.
            return true;
        }
    }
    return false;
}

void ChunkRegistry::returnPicture(const Chunk* chunk) {
    const auto found = pictured.find(chunk);
    if (found != pictured.end()) {
        pool.give(found->second.picture->detachPicture());
        pictured.erase(found);
    }
}

std::uint64_t ChunkRegistry::signature() const {
    Signature signature;
    signature.add(chunkTable->createdCount())
        .add(chunkTable->chunks().size())
        .add(chunkTable->chunksLoading());
    // A chunk without a picture shows nothing, but its new squares may soon earn it one.
    const std::set<Chunk*>& live = chunkTable->liveChunks();
    // Each list is preceded by its length, so that entries moving from one list to the other
    // cannot read as the same sequence.
    signature.add(live.size());
    for (const Chunk* chunk : live) {
        signature.add(chunk).add(chunk->cx).add(chunk->cy).add(chunk->serial()).add(chunk->squares().size());
    }
    signature.add(pictured.size());
    for (const auto& [chunk, lent] : pictured) {
        signature.add(chunk).add(lent.at.x).add(lent.at.y).add(lent.serial).add(lent.picture->revision());
        // The texture is added by address, so a chunk that got another texture changes the value
        // too.
        signature.add(lent.picture->sprite().getPosition()).add(lent.picture->sprite().getTexture());
    }
    return signature.value();
}

} // namespace trevalon
