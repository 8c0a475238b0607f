// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/ChunkRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/GameData.hpp"
#include "data/Signature.hpp"
#include "map/Square.hpp"
#include "map/SquareGrid.hpp"

namespace {

constexpr std::int32_t LOADING_RADIUS = 4;      // the narrow window's least reach before the centre chunk
constexpr std::int32_t WIDE_LOADING_RADIUS = 6; // the wide window's: twelve chunks across
constexpr float PIXELS_TO_SQUARES = 1.0f / static_cast<float>(SQUARE_PIXELS);
constexpr float SQUARES_TO_CHUNKS = 1.0f / static_cast<float>(CHUNK_SQUARES);

// Chunk under a view-centre coordinate. Kept in single precision on purpose: near the world origin
// a float only resolves 2 squares, and the loading window must follow exactly that rounding.
std::int32_t centreChunk(float pixel) {
    const float squares = pixel * PIXELS_TO_SQUARES + static_cast<float>(WORLD_ORIGIN);
    const float chunks = squares * SQUARES_TO_CHUNKS;
    return static_cast<std::int32_t>(std::floor(static_cast<double>(chunks)));
}

// How far the loading window reaches along one axis of a view side long: it runs from reach chunks
// before the centre chunk to reach - 1 after it. Whatever the centre's place inside its chunk, the
// view's edge and the margin beyond it end at most ceil((side / 2 + margin) / 256) chunks from the
// centre chunk, and the shorter side after it needs one more. Never less than least, so that a small
// view keeps the window it always had.
std::int64_t reach(float side, std::int32_t least) {
    const double half = std::max(0.0, static_cast<double>(side) * 0.5); // NaN counts as nothing
    const double beyond = (half + ChunkRegistry::LOADING_MARGIN_PIXELS) / CHUNK_PIXELS;
    const double chunks = std::ceil(std::min(beyond, static_cast<double>(WORLD_CHUNKS)));
    return std::max<std::int64_t>(least, static_cast<std::int64_t>(chunks) + 1);
}

// The chunks from first to last along one axis that lie in the world, as a pair; first > last when none.
std::pair<std::int32_t, std::int32_t> inWorld(std::int64_t first, std::int64_t last) {
    return {static_cast<std::int32_t>(std::clamp<std::int64_t>(first, 0, WORLD_CHUNKS)),
            static_cast<std::int32_t>(std::clamp<std::int64_t>(last, -1, WORLD_CHUNKS - 1))};
}

} // namespace

ChunkRegistry::ChunkRegistry(const sf::View& followed, PicturePool::Factory pictures)
    : view(&followed), pool(POOL_SIZE, std::move(pictures)) {}

std::vector<Chunk*> ChunkRegistry::chunksToLoad(bool wide) {
    // Only the chunks created since they were last seen loading can still be loading.
    loading.erase(std::remove_if(loading.begin(), loading.end(),
                                 [](const Chunk* chunk) { return chunk->isComplete(); }),
                  loading.end());
    std::vector<Chunk*> result = loading;
    const ChunkRange window = loadingWindow(view->getCenter(), view->getSize(), wide);
    for (std::int32_t y = window.top; y <= window.bottom; ++y) {
        for (std::int32_t x = window.left; x <= window.right; ++x) {
            if (chunkMap.find(GridPoint{x, y}) == chunkMap.end()) {
                result.push_back(createChunk(x, y));
            }
        }
    }
    loadingCount = static_cast<int>(result.size());
    return result;
}

ChunkRange ChunkRegistry::loadingWindow() const {
    return loadingWindow(view->getCenter(), view->getSize(), false);
}

ChunkRange ChunkRegistry::loadingWindow(sf::Vector2f centre, sf::Vector2f size, bool wide) {
    const std::int32_t least = wide ? WIDE_LOADING_RADIUS : LOADING_RADIUS;
    const std::int64_t x = centreChunk(centre.x);
    const std::int64_t y = centreChunk(centre.y);
    const std::int64_t reachX = reach(size.x, least);
    const std::int64_t reachY = reach(size.y, least);
    const auto [left, right] = inWorld(x - reachX, x + reachX - 1);
    const auto [top, bottom] = inWorld(y - reachY, y + reachY - 1);
    return ChunkRange{left, top, right, bottom};
}

Chunk* ChunkRegistry::createChunk(std::int32_t x, std::int32_t y) {
    chunkList.push_back(std::make_unique<Chunk>(x, y, &textureAlpha, &squarePainter));
    ++created;
    Chunk* chunk = chunkList.back().get();
    chunkMap[GridPoint{x, y}] = chunk;
    loading.push_back(chunk);
    live.insert(chunk);
    return chunk;
}

Chunk* ChunkRegistry::findChunk(std::int32_t x, std::int32_t y) const {
    const auto found = chunkMap.find(GridPoint{x, y});
    return found == chunkMap.end() ? nullptr : found->second;
}

void ChunkRegistry::paintWith(const Resources& resources) {
    squarePainter = SquarePainter(resources);
}

void ChunkRegistry::redrawSquare(Square* square) {
    if (square == nullptr || !square->isInChunk()) {
        return;
    }
    if (Chunk* chunk = findChunk(square->chunk().x, square->chunk().y)) {
        chunk->renderSquare(*square);
    }
}

void ChunkRegistry::redrawSquares(const std::set<Square*>& squares) {
    std::map<Chunk*, std::vector<Square*>> byChunk;
    Chunk* chunk = nullptr; // neighbours in the set mostly share a chunk
    for (Square* square : squares) {
        if (square == nullptr || !square->isInChunk()) {
            continue;
        }
        const GridPoint home = square->chunk();
        if (chunk == nullptr || chunk->cx != home.x || chunk->cy != home.y) {
            chunk = findChunk(home.x, home.y);
        }
        if (chunk == nullptr) {
            continue;
        }
        if (chunk->isComplete() || chunk->isPainted(*square)) {
            byChunk[chunk].push_back(square);
        } else {
            SquareGrid::reveal(*square);
        }
    }
    for (const auto& [target, list] : byChunk) {
        target->renderSquares(list);
    }
}

void ChunkRegistry::clear() {
    for (Chunk* chunk : pictured) {
        pool.give(chunk->detachPicture());
    }
    pictured.clear();
    live.clear();
    loading.clear();
    chunkMap.clear();
    chunkList.clear();
    textureAlpha.clear(); // the textures may go with the World
}

void ChunkRegistry::preparePictures(const sf::FloatRect& r) {
    pool.resize(poolSizeFor(sf::Vector2f(r.width, r.height)));
    const ChunkRange visible = ChunkRange::covering(r);
    const ChunkRange keep = visible.grown(KEEP_PICTURE_MARGIN);
    for (auto it = pictured.begin(); it != pictured.end();) {
        Chunk* chunk = *it;
        ++it;
        if (!keep.contains(chunk->cx, chunk->cy)) {
            returnPicture(*chunk);
        }
    }
    const auto needsPicture = [](const Chunk* chunk) { return !chunk->hasPicture() && chunk->isComplete(); };
    // Everything on screen shows in this very frame. A failure stops this frame's attempts; the
    // chunk tries again in the next one.
    for (Chunk* chunk : chunksIn(visible.grown(1))) {
        if (needsPicture(chunk) && chunk->isVisible(r) && !lendPicture(*chunk)) {
            return;
        }
    }
    int ahead = PAINTS_AHEAD_PER_FRAME;
    const ChunkRange near = visible.grown(PAINT_AHEAD_MARGIN);
    for (Chunk* chunk : chunksIn(near)) {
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
        Chunk* chunk = *it;
        ++it;
        if (!chunk->isVisible(r)) {
            returnPicture(*chunk);
        }
    }
    pool.shrink(SHRINK_PER_FRAME);
}

std::size_t ChunkRegistry::poolSizeFor(sf::Vector2f size) {
    // A side s long touches at most ceil(s / 256) + 1 chunks; the rings kept go around them.
    const auto across = [](float side) {
        const double chunks = std::ceil(std::clamp(static_cast<double>(side) / CHUNK_PIXELS, 0.0, 1000.0));
        return static_cast<std::size_t>(chunks) + 1 + 2 * KEEP_PICTURE_MARGIN;
    };
    return std::max(POOL_SIZE, across(size.x) * across(size.y));
}

void ChunkRegistry::drawChunks(sf::RenderTarget& target, const sf::FloatRect& r) const {
    // One ring more than the rectangle covers, in case a far sprite's float position rounds over.
    for (const Chunk* chunk : chunksIn(ChunkRange::covering(r).grown(1))) {
        if (chunk->hasPicture() && chunk->isComplete() && chunk->isVisible(r)) {
            target.draw(chunk->sprite, sf::RenderStates::Default);
        }
    }
}

bool ChunkRegistry::lendPicture(Chunk& chunk) {
    if (chunk.hasPicture()) {
        return true;
    }
    std::unique_ptr<sf::RenderTexture> picture = pool.take();
    if (picture == nullptr) {
        return false;
    }
    chunk.attachPicture(std::move(picture));
    pictured.insert(&chunk);
    return true;
}

bool ChunkRegistry::returnPictureOutside(const ChunkRange& range) {
    for (Chunk* chunk : pictured) {
        if (!range.contains(chunk->cx, chunk->cy)) {
            returnPicture(*chunk);
            return true;
        }
    }
    return false;
}

void ChunkRegistry::returnPicture(Chunk& chunk) {
    pool.give(chunk.detachPicture());
    pictured.erase(&chunk);
}

void ChunkRegistry::removeChunk(Chunk& chunk) {
    if (chunk.hasPicture()) {
        returnPicture(chunk);
    }
    live.erase(&chunk);
    loading.erase(std::remove(loading.begin(), loading.end(), &chunk), loading.end());
    chunkMap.erase(GridPoint{chunk.cx, chunk.cy});
    chunkList.remove_if([&](const std::unique_ptr<Chunk>& each) { return each.get() == &chunk; });
}

std::vector<Chunk*> ChunkRegistry::chunksIn(const ChunkRange& range) const {
    std::vector<Chunk*> found;
    for (std::int32_t y = std::max(range.top, 0); y <= range.bottom && y < WORLD_CHUNKS; ++y) {
        for (auto it = chunkMap.lower_bound(GridPoint{range.left, y});
             it != chunkMap.end() && it->first.y == y && it->first.x <= range.right; ++it) {
            found.push_back(it->second);
        }
    }
    return found;
}

sf::FloatRect ChunkRegistry::viewRect() const {
    const sf::Vector2f centre = view->getCenter();
    const sf::Vector2f size = view->getSize();
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

std::uint64_t ChunkRegistry::signature() const {
    Signature signature;
    signature.add(created).add(chunkList.size()).add(loadingCount);
    // A chunk without a picture shows nothing, but its new squares may soon earn it one.
    for (const std::set<Chunk*>* chunks : {&live, &pictured}) {
        signature.add(chunks->size());
        for (const Chunk* chunk : *chunks) {
            signature.add(chunk).add(chunk->cx).add(chunk->cy).add(chunk->revision());
            signature.add(chunk->sprite.getPosition()).add(chunk->sprite.getTexture());
        }
    }
    return signature.value();
}
