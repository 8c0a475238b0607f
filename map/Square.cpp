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
    : x(squareX), y(squareY), pixelX(cellOffset(squareX)), pixelY(cellOffset(squareY)),
      top(std::make_unique<Block>()), floor(std::make_unique<Block>()), borders(std::move(borderSet)) {}

void Square::draw(sf::RenderTarget& target) {
    if (!inChunk) {
        return;
    }
    const sf::Vector2f corner(pixelX, pixelY);

    sf::Sprite floorSprite;
    floorSprite.setPosition(corner);
    floor->applyToSprite(floorSprite);

    sf::Sprite topSprite;
    topSprite.setPosition(corner);
    const bool topSolid = top->getInfo().solid;
    if (topSolid) {
        topSprite.setColor(top->isHidden() ? HIDDEN_SHADE : WALL_SHADE);
    }
    top->applyToSprite(topSprite);

    target.draw(floorSprite);
    target.draw(topSprite);

    if (!topSolid) {
        sf::Sprite border;
        border.setPosition(corner);
        const unsigned mask = static_cast<unsigned>(top->solidNeighbourMask()) & MASK_BITS;
        const sf::Texture* outline = borders.frameOrFallback(mask);
        if (outline != nullptr) {
            border.setTexture(*outline, false);
        }
        target.draw(border);
    }

    if (hovered) {
        sf::RectangleShape mark(sf::Vector2f(SQUARE_PIXELS, SQUARE_PIXELS));
        mark.setPosition(corner);
        mark.setFillColor(HOVER_FILL);
        target.draw(mark);
    }
}
