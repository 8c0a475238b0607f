// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <vector>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "data/GridPoint.hpp"
#include "view/TextureSet.hpp"

namespace sf {
class RenderTarget;
}

namespace trevalon {

class Block;
class Resources;
class Square;

// The sprites a square is drawn with, in drawing order: floor, top, then the outline when the top is
// open. A sprite without a texture draws nothing.
struct SquareSprites {
    sf::Sprite floor;
    sf::Sprite top;
    sf::Sprite border;
    bool hasBorder = false;
};

// Turns squares into the sprites of their chunk's picture: each block's texture frame, turned and
// shaded, the top black while hidden and grey when a revealed solid, and the outline toward solid
// neighbours when the top is open. Looks at the squares only: painting changes nothing in the map.
class SquarePainter {
public:
    // A painter without pictures: its sprites have no texture and draw nothing.
    SquarePainter() = default;
    // Takes every block's frames and the 256 outlines from resources, which must outlive the painter.
    explicit SquarePainter(const Resources& resources);

    // The sprites of the square at its place inside its chunk's 256x256 picture.
    SquareSprites sprites(const Square& square) const;
    // Marks the square at (x, y) from now on, or none: the pointer's square, which the player acts on.
    // It is known by its place, so that a square made again there shows the mark too.
    void setHover(std::optional<GridPoint> at) { hoverAt = at; }
    std::optional<GridPoint> hover() const { return hoverAt; }
    bool isHovered(const Square& square) const;
    // Draws the square into its chunk's picture: its sprites, then the hover mark when hovered.
    // Draws nothing for a square that no chunk adopted.
    void draw(const Square& square, sf::RenderTarget& target) const;
    // The translucent mark drawn over a hovered square.
    static sf::RectangleShape hoverMark(const Square& square);
    // Gives the sprite (already at the square's corner) the block's texture frame, turned by the
    // block's rotation on the same 16x16 cell, and multiplies a grass shade into it unless white.
    // Types without a texture name set no texture.
    void applyBlock(const Block& block, sf::Sprite& sprite) const;
    // The colour multiplied into a block's picture: its shade in green and blue, red and opacity full
    // (white for every block but shaded grass).
    static sf::Color tintOf(const Block& block);
    // Top-left corner of the square inside its chunk's picture.
    static sf::Vector2f cornerInChunk(const Square& square);

private:
    std::optional<GridPoint> hoverAt;
    std::vector<TextureSet> blockFrames; // by block type
    TextureSet borders;
};

} // namespace trevalon
