// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "data/TextureSet.hpp"
#include "map/Block.hpp"

namespace sf {
class RenderTarget;
}

// The sprites a square is drawn with, in drawing order: floor, top, then the outline when the top is
// open. A sprite without a texture draws nothing.
struct SquareSprites {
    sf::Sprite floor;
    sf::Sprite top;
    sf::Sprite border;
    bool hasBorder = false;
};

// One 16x16 cell of the map: a floor block and a top block, its place inside its chunk's picture,
// the hover mark and the border outlines. Block placement, chunk adoption, the player actions and
// the entities read and write its fields directly.
class Square {
public:
    // A square at (x, y) holding two placeholder blocks; borders are the 256 outline textures indexed
    // by solid-neighbour mask, with the store's fallback.
    Square(std::int32_t x, std::int32_t y, TextureSet borders);
    // The same with outline textures shared by many squares (the 256 of them are not copied).
    Square(std::int32_t x, std::int32_t y, std::shared_ptr<const TextureSet> borders);
    Square(const Square&) = delete;
    Square& operator=(const Square&) = delete;

    // Draws the square at (pixelX, pixelY) into its chunk's picture: floor, top (black while hidden,
    // grey when a revealed solid), outlines toward solid neighbours when the top is open, then the
    // hover mark. Draws nothing until a chunk adopts it. May reveal the top block.
    void draw(sf::RenderTarget& target);
    // The sprites draw() draws before the hover mark, placed at (pixelX, pixelY). May reveal the top
    // block, as draw() does.
    SquareSprites sprites();
    // The translucent mark draw() puts over a hovered square.
    sf::RectangleShape hoverMark() const;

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
    std::shared_ptr<const TextureSet> borders; // never null
};
