#include "world/ChunkRegistry.hpp"

#include <cmath>

#include "data/GameData.hpp"
#include "map/Square.hpp"

namespace {

constexpr float LOADING_RADIUS = 4.0f;      // chunks before the centre chunk in the narrow window
constexpr float WIDE_LOADING_FACTOR = 1.5f; // the wide window reaches six chunks
constexpr float PIXELS_TO_SQUARES = 1.0f / static_cast<float>(SQUARE_PIXELS);
constexpr float SQUARES_TO_CHUNKS = 1.0f / static_cast<float>(CHUNK_SQUARES);

// Chunk under a view-centre coordinate. Kept in single precision on purpose: near the world origin
// a float only resolves 2 squares, and the loading window must follow exactly that rounding.
std::int32_t centreChunk(float pixel) {
    const float squares = pixel * PIXELS_TO_SQUARES + static_cast<float>(WORLD_ORIGIN);
    const float chunks = squares * SQUARES_TO_CHUNKS;
    return static_cast<std::int32_t>(std::floor(static_cast<double>(chunks)));
}

bool chunkInWorld(std::int32_t x, std::int32_t y) {
    return x >= 0 && x < WORLD_CHUNKS && y >= 0 && y < WORLD_CHUNKS;
}

} // namespace

ChunkRegistry::ChunkRegistry(const sf::View& followed) : view(&followed) {}

std::vector<Chunk*> ChunkRegistry::chunksToLoad(bool wide) {
    const sf::Vector2f centre = view->getCenter();
    const std::int32_t centreX = centreChunk(centre.x);
    const std::int32_t centreY = centreChunk(centre.y);

    std::vector<Chunk*> result;
    for (const auto& chunk : chunkList) {
        if (!chunk->isComplete()) {
            result.push_back(chunk.get());
        }
    }
    const int radius = static_cast<int>((wide ? WIDE_LOADING_FACTOR : 1.0f) * LOADING_RADIUS);
    for (std::int32_t y = centreY - radius; y < centreY + radius; ++y) {
        for (std::int32_t x = centreX - radius; x < centreX + radius; ++x) {
            if (chunkInWorld(x, y) && chunkMap.find(GridPoint{x, y}) == chunkMap.end()) {
                result.push_back(createChunk(x, y));
            }
        }
    }
    loadingCount = static_cast<int>(result.size());
    return result;
}

Chunk* ChunkRegistry::createChunk(std::int32_t x, std::int32_t y) {
    chunkList.push_back(std::make_unique<Chunk>(x, y, &textureAlpha));
    Chunk* chunk = chunkList.back().get();
    chunkMap[GridPoint{x, y}] = chunk;
    return chunk;
}

Chunk* ChunkRegistry::findChunk(std::int32_t x, std::int32_t y) const {
    const auto found = chunkMap.find(GridPoint{x, y});
    return found == chunkMap.end() ? nullptr : found->second;
}

void ChunkRegistry::redrawSquare(Square* square) {
    if (square == nullptr || !square->inChunk) {
        return;
    }
    if (Chunk* chunk = findChunk(square->chunkX, square->chunkY)) {
        chunk->renderSquare(*square);
    }
}

void ChunkRegistry::redrawSquares(const std::set<Square*>& squares) {
    std::map<Chunk*, std::vector<Square*>> byChunk;
    Chunk* chunk = nullptr; // neighbours in the set mostly share a chunk
    for (Square* square : squares) {
        if (square == nullptr || !square->inChunk) {
            continue;
        }
        if (chunk == nullptr || chunk->cx != square->chunkX || chunk->cy != square->chunkY) {
            chunk = findChunk(square->chunkX, square->chunkY);
        }
        if (chunk == nullptr) {
            continue;
        }
        if (chunk->isComplete() || chunk->isPainted(*square)) {
            byChunk[chunk].push_back(square);
        } else {
            static_cast<void>(square->sprites());
        }
    }
    for (const auto& [target, list] : byChunk) {
        target->renderSquares(list);
    }
}

void ChunkRegistry::clear() {
    chunkMap.clear();
    chunkList.clear();
    textureAlpha.clear(); // the textures may go with the World
}

void ChunkRegistry::drawChunks(sf::RenderTarget& target, const sf::FloatRect& r) const {
    for (const auto& chunk : chunkList) {
        if (chunk->isVisible(r) && chunk->isComplete()) {
            target.draw(chunk->sprite, sf::RenderStates::Default);
        }
    }
}
