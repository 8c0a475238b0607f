// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "map/Square.hpp"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include "data/GameData.hpp"

namespace {

const sf::Color HIDDEN_SHADE(0, 0, 0, 255);
const sf::Color WALL_SHADE(170, 170, 170, 255);
const sf::Color HOVER_FILL(255, 255, 255, 100);
constexpr unsigned MASK_BITS = 0xFF;

// Position inside the chunk; the remainder keeps the dividend's sign, as valid squares never need.
float cellOffset(std::int32_t coordinate) {
    return static_cast<float>((coordinate % CHUNK_SQUARES) * SQUARE_PIXELS);
}

} // namespace

Square::Square(std::int32_t squareX, std::int32_t squareY, TextureSet borderSet)
    : Square(squareX, squareY, std::make_shared<const TextureSet>(std::move(borderSet))) {}

Square::Square(std::int32_t squareX, std::int32_t squareY, std::shared_ptr<const TextureSet> borderSet)
    : x(squareX), y(squareY), pixelX(cellOffset(squareX)), pixelY(cellOffset(squareY)),
      top(std::make_unique<Block>()), floor(std::make_unique<Block>()),
      borders(borderSet ? std::move(borderSet) : std::make_shared<const TextureSet>()) {}

void Square::draw(sf::RenderTarget& target) {
    if (!inChunk) {
        return;
    }
    const SquareSprites pictures = sprites();
    target.draw(pictures.floor);
    target.draw(pictures.top);
    if (pictures.hasBorder) {
        target.draw(pictures.border);
    }
    if (hovered) {
        target.draw(hoverMark());
    }
}

SquareSprites Square::sprites() {
    SquareSprites result;
    const sf::Vector2f corner(pixelX, pixelY);

    result.floor.setPosition(corner);
    floor->applyToSprite(result.floor);

    result.top.setPosition(corner);
    const bool topSolid = top->isSolid();
    if (topSolid) {
        result.top.setColor(top->isHidden() ? HIDDEN_SHADE : WALL_SHADE);
    }
    top->applyToSprite(result.top);

    if (!topSolid) {
        result.hasBorder = true;
        result.border.setPosition(corner);
        const unsigned mask = static_cast<unsigned>(top->solidNeighbourMask()) & MASK_BITS;
        const sf::Texture* outline = borders->frameOrFallback(mask);
        if (outline != nullptr) {
            result.border.setTexture(*outline, false);
        }
    }
    return result;
}

sf::RectangleShape Square::hoverMark() const {
    sf::RectangleShape mark(sf::Vector2f(SQUARE_PIXELS, SQUARE_PIXELS));
    mark.setPosition(pixelX, pixelY);
    mark.setFillColor(HOVER_FILL);
    return mark;
}
