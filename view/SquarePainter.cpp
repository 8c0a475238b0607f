// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/SquarePainter.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include "data/GameData.hpp"
#include "map/Square.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

const sf::Color WALL_SHADE(170, 170, 170, 255);
const sf::Color HOVER_FILL(255, 255, 255, 100);
// Where a click would do nothing the square is dimmed inside a thin grey frame: it reads as "not
// here" beside the light wash of a square the button acts on.
const sf::Color IDLE_FILL(0, 0, 0, 70);
const sf::Color IDLE_FRAME(200, 200, 200, 150);
constexpr float IDLE_FRAME_THICKNESS = 1.0f;
constexpr unsigned MASK_BITS = 0xFF;
constexpr unsigned VARIANT_MASK = 0xFF;
constexpr float QUARTER_TURN_DEGREES = 90.0f;
constexpr float SIDE = static_cast<float>(SQUARE_PIXELS);
constexpr std::uint8_t WHITE_SHADE = 255;

// Position inside the chunk; the remainder keeps the dividend's sign, as valid squares never need.
float cellOffset(std::int32_t coordinate) {
    return static_cast<float>((coordinate % CHUNK_SQUARES) * SQUARE_PIXELS);
}

// Origin that keeps a sprite turned by rotation quarter turns on its own 16x16 cell.
sf::Vector2f rotationOrigin(int rotation) {
    switch (rotation) {
    case 1:
        return {0.0f, SIDE};
    case 2:
        return {SIDE, SIDE};
    case 3:
        return {SIDE, 0.0f};
    default:
        return {0.0f, 0.0f};
    }
}

} // namespace

SquarePainter::SquarePainter(const Resources& resources)
    : blockFrames(BlockType::Count), unknownRock(resources.textures("unknown_rock")),
      borders(resources.textures("border")) {
    for (int type = 0; type < BlockType::Count; ++type) {
        const BlockInfo& info = blockTable[type];
        if (!info.name.empty()) {
            blockFrames[type] = resources.textures(info.name);
        }
    }
}

sf::Vector2f SquarePainter::cornerInChunk(const Square& square) {
    return {cellOffset(square.x), cellOffset(square.y)};
}

void SquarePainter::applyBlock(const Block& block, sf::Sprite& sprite) const {
    const int rotation = block.getRotation();
    sprite.setRotation(static_cast<float>(rotation) * QUARTER_TURN_DEGREES);
    sprite.setOrigin(rotationOrigin(rotation));
    const int type = block.getType();
    if (type >= 0 && static_cast<std::size_t>(type) < blockFrames.size()) {
        const sf::Texture* texture =
            blockFrames[type].frameOrFallback(static_cast<unsigned>(block.getVariant()) & VARIANT_MASK);
        if (texture != nullptr) {
            // A fresh sprite has no rectangle yet, so it takes the whole texture without a reset.
            sprite.setTexture(*texture, false);
        }
    }
    if (block.getShade() != WHITE_SHADE) {
        sprite.setColor(tintOf(block));
    }
}

void SquarePainter::applyHidden(sf::Sprite& sprite) const {
    // Neither its type nor its variant nor its turn: any of them would tell what the rock is.
    if (const sf::Texture* texture = unknownRock.frameOrFallback(0)) {
        sprite.setTexture(*texture, false);
    }
}

sf::Color SquarePainter::tintOf(const Block& block) {
    const std::uint8_t shade = block.getShade();
    return sf::Color(255, shade, shade, 255);
}

SquareSprites SquarePainter::sprites(const Square& square) const {
    SquareSprites result;
    const sf::Vector2f corner = cornerInChunk(square);

    result.floor.setPosition(corner);
    applyBlock(*square.floor(), result.floor);

    const Block& top = *square.top();
    result.top.setPosition(corner);
    const bool topSolid = top.isSolid();
    if (topSolid && top.isHidden()) {
        applyHidden(result.top);
    } else {
        if (topSolid) {
            result.top.setColor(WALL_SHADE);
        }
        applyBlock(top, result.top);
    }

    if (!topSolid) {
        result.hasBorder = true;
        result.border.setPosition(corner);
        const unsigned mask = static_cast<unsigned>(top.solidNeighbourMask()) & MASK_BITS;
        const sf::Texture* outline = borders.frameOrFallback(mask);
        if (outline != nullptr) {
            result.border.setTexture(*outline, false);
        }
    }
    return result;
}

void SquarePainter::draw(const Square& square, sf::RenderTarget& target) const {
    if (!square.isInChunk()) {
        return;
    }
    const SquareSprites pictures = sprites(square);
    target.draw(pictures.floor);
    target.draw(pictures.top);
    if (pictures.hasBorder) {
        target.draw(pictures.border);
    }
    if (isHovered(square)) {
        target.draw(hoverMark(square));
    }
}

bool SquarePainter::isHovered(const Square& square) const {
    return hoverAt && hoverAt->x == square.x && hoverAt->y == square.y;
}

sf::RectangleShape SquarePainter::hoverMark(const Square& square, MarkKind kind) {
    sf::RectangleShape mark(sf::Vector2f(SQUARE_PIXELS, SQUARE_PIXELS));
    mark.setPosition(cornerInChunk(square));
    if (kind == MarkKind::Idle) {
        mark.setFillColor(IDLE_FILL);
        mark.setOutlineColor(IDLE_FRAME);
        mark.setOutlineThickness(-IDLE_FRAME_THICKNESS); // inside the square, never over a neighbour
    } else {
        mark.setFillColor(HOVER_FILL);
    }
    return mark;
}

} // namespace trevalon
