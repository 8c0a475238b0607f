#pragma once

#include <cstdint>
#include <memory>

#include "data/TextureSet.hpp"
#include "map/Block.hpp"

namespace sf {
class RenderTarget;
}

// One 16x16 cell of the map: a floor block and a top block, its place inside its chunk's picture,
// the hover mark and the border outlines. Block placement, chunk adoption, the player actions and
// the entities read and write its fields directly.
class Square {
public:
    // A square at (x, y) holding two placeholder blocks; borders are the 256 outline textures indexed
    // by solid-neighbour mask, with the store's fallback.
    Square(std::int32_t x, std::int32_t y, TextureSet borders);
    Square(const Square&) = delete;
    Square& operator=(const Square&) = delete;

    // Draws the square at (pixelX, pixelY) into its chunk's picture: floor, top (black while hidden,
    // grey when a revealed solid), outlines toward solid neighbours when the top is open, then the
    // hover mark. Draws nothing until a chunk adopts it. May reveal the top block.
    void draw(sf::RenderTarget& target);

    std::int32_t x = 0;
    std::int32_t y = 0;
    float pixelX = 0.0f; // top-left corner inside the chunk's 256x256 picture
    float pixelY = 0.0f;
    std::int32_t chunkX = 0; // chunk that adopted the square
    std::int32_t chunkY = 0;
    std::unique_ptr<Block> top;
    std::unique_ptr<Block> floor;
    bool hovered = false;
    bool inChunk = false;
    TextureSet borders;
};
