#include "world/Chunk.hpp"

#include <algorithm>

#include "data/GameData.hpp"
#include "map/Square.hpp"

namespace {

// Left or top world pixel of a chunk: the square offset is exact in integers, the product in float.
float chunkPixel(std::int32_t chunk) {
    return static_cast<float>(chunk * CHUNK_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS;
}

} // namespace

Chunk::Chunk(std::int32_t x, std::int32_t y)
    : cx(x), cy(y), area(x * CHUNK_SQUARES, y * CHUNK_SQUARES, CHUNK_SQUARES, CHUNK_SQUARES) {
    // A failed creation only leaves the chunk blank; nothing else depends on it.
    static_cast<void>(texture.create(CHUNK_PIXELS, CHUNK_PIXELS));
    texture.clear(sf::Color::Transparent);
    sprite.setPosition(chunkPixel(x), chunkPixel(y));
    squares.reserve(SQUARES_PER_CHUNK);
}

bool Chunk::addSquare(Square* square) {
    if (square == nullptr || !area.contains(square->x, square->y)) {
        return false;
    }
    square->chunkX = cx;
    square->chunkY = cy;
    square->inChunk = true;
    squares.push_back(square);
    return true;
}

bool Chunk::isVisible(const sf::FloatRect& rect) const {
    const sf::FloatRect bounds = sprite.getGlobalBounds();
    const auto overlap = [](float aStart, float aSize, float bStart, float bSize) {
        const float low = std::max(std::min(aStart, aStart + aSize), std::min(bStart, bStart + bSize));
        const float high = std::min(std::max(aStart, aStart + aSize), std::max(bStart, bStart + bSize));
        return low < high;
    };
    return overlap(bounds.left, bounds.width, rect.left, rect.width) &&
           overlap(bounds.top, bounds.height, rect.top, rect.height);
}

void Chunk::renderAllSquares() {
    for (Square* square : squares) {
        square->draw(texture);
    }
    showTexture();
}

void Chunk::renderSquare(Square& square) {
    square.draw(texture);
    showTexture();
}

bool Chunk::isComplete() const {
    return squares.size() == static_cast<std::size_t>(SQUARES_PER_CHUNK);
}

void Chunk::showTexture() {
    texture.display();
    sprite.setTexture(texture.getTexture(), false);
}
