// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <vector>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "data/GridPoint.hpp"
#include "view/MarkKind.hpp"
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
// shaded, a hidden top as the one picture of unknown rock (whatever it is) and a revealed solid grey, and the
// outline toward solid neighbours when the top is open. Looks at the squares only: painting changes nothing
// in the map.
class SquarePainter {
public:
    // A painter without pictures: its sprites have no texture and draw nothing.
    SquarePainter() = default;
    // Takes every block's frames and the 256 outlines from resources, which must outlive the painter.
    explicit SquarePainter(const Resources& resources);

    // The sprites of the square at its place inside its chunk's 256x256 picture.
    SquareSprites sprites(const Square& square) const;
    // Marks the square at (x, y) from now on, or none: the pointer's square, which the player acts on,
    // with the look of kind. It is known by its place, so that a square made again there shows the
    // mark too.
    void setHover(std::optional<GridPoint> at, MarkKind kind = MarkKind::Acts) {
        hoverAt = at;
        hoverKind = kind;
    }
    std::optional<GridPoint> hover() const { return hoverAt; }
    MarkKind markKind() const { return hoverKind; }
    bool isHovered(const Square& square) const;
    // Draws the square into its chunk's picture: its sprites, then the hover mark when hovered.
    // Draws nothing for a square that no chunk adopted.
    void draw(const Square& square, sf::RenderTarget& target) const;
    // The mark drawn over the hovered square, in the look of the kind set with it.
    sf::RectangleShape hoverMark(const Square& square) const { return hoverMark(square, hoverKind); }
    // The mark of kind over square: a light wash where the button acts, a dim frame around a darkened
    // square where it would do nothing.
    static sf::RectangleShape hoverMark(const Square& square, MarkKind kind);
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
    // A hidden top shows the unknown rock, drawn as painted, whatever block it is.
    void applyHidden(sf::Sprite& sprite) const;

    std::optional<GridPoint> hoverAt;
    MarkKind hoverKind = MarkKind::Acts;
    std::vector<TextureSet> blockFrames; // by block type
    TextureSet unknownRock;
    TextureSet borders;
};

} // namespace trevalon
