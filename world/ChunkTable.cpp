// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/ChunkTable.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/GameData.hpp"

namespace trevalon {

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
    const double beyond = (half + ChunkTable::LOADING_MARGIN_PIXELS) / CHUNK_PIXELS;
    const double chunks = std::ceil(std::min(beyond, static_cast<double>(WORLD_CHUNKS)));
    return std::max<std::int64_t>(least, static_cast<std::int64_t>(chunks) + 1);
}

// The chunks from first to last along one axis that lie in the world, as a pair; first > last when none.
std::pair<std::int32_t, std::int32_t> inWorld(std::int64_t first, std::int64_t last) {
    return {static_cast<std::int32_t>(std::clamp<std::int64_t>(first, 0, WORLD_CHUNKS)),
            static_cast<std::int32_t>(std::clamp<std::int64_t>(last, -1, WORLD_CHUNKS - 1))};
}

} // namespace

std::vector<Chunk*> ChunkTable::chunksToLoad(const ChunkRange& window) {
    // Only the chunks created since they were last seen loading can still be loading.
    loading.erase(std::remove_if(loading.begin(), loading.end(),
                                 [](const Chunk* chunk) { return chunk->isComplete(); }),
                  loading.end());
    std::vector<Chunk*> result = loading;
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

ChunkRange ChunkTable::loadingWindow(sf::Vector2f centre, sf::Vector2f size, bool wide) {
    const std::int32_t least = wide ? WIDE_LOADING_RADIUS : LOADING_RADIUS;
    const std::int64_t x = centreChunk(centre.x);
    const std::int64_t y = centreChunk(centre.y);
    const std::int64_t reachX = reach(size.x, least);
    const std::int64_t reachY = reach(size.y, least);
    const auto [left, right] = inWorld(x - reachX, x + reachX - 1);
    const auto [top, bottom] = inWorld(y - reachY, y + reachY - 1);
    return ChunkRange{left, top, right, bottom};
}

Chunk* ChunkTable::createChunk(std::int32_t x, std::int32_t y) {
    ++created;
    chunkList.push_back(std::make_unique<Chunk>(x, y, created));
    Chunk* chunk = chunkList.back().get();
    chunkMap[GridPoint{x, y}] = chunk;
    loading.push_back(chunk);
    live.insert(chunk);
    return chunk;
}

Chunk* ChunkTable::findChunk(std::int32_t x, std::int32_t y) const {
    const auto found = chunkMap.find(GridPoint{x, y});
    return found == chunkMap.end() ? nullptr : found->second;
}

void ChunkTable::removeChunk(Chunk& chunk) {
    live.erase(&chunk);
    loading.erase(std::remove(loading.begin(), loading.end(), &chunk), loading.end());
    chunkMap.erase(GridPoint{chunk.cx, chunk.cy});
    chunkList.remove_if([&](const std::unique_ptr<Chunk>& each) { return each.get() == &chunk; });
}

void ChunkTable::clear() {
    live.clear();
    loading.clear();
    chunkMap.clear();
    chunkList.clear();
    kept.clear();
}

std::vector<Chunk*> ChunkTable::chunksIn(const ChunkRange& range) const {
    std::vector<Chunk*> found;
    for (std::int32_t y = std::max(range.top, 0); y <= range.bottom && y < WORLD_CHUNKS; ++y) {
        for (auto it = chunkMap.lower_bound(GridPoint{range.left, y});
             it != chunkMap.end() && it->first.y == y && it->first.x <= range.right; ++it) {
            found.push_back(it->second);
        }
    }
    return found;
}

const ChunkKeeping* ChunkTable::keepingOf(const GridPoint& at) const {
    const auto found = kept.find(at);
    return found == kept.end() ? nullptr : &found->second;
}

ChunkKeeping& ChunkTable::keep(const GridPoint& at) {
    return kept[at];
}

void ChunkTable::forget(const GridPoint& at) {
    const auto found = kept.find(at);
    if (found != kept.end() && found->second.empty()) {
        kept.erase(found);
    }
}

} // namespace trevalon
