// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/ChunkPicture.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Vertex.hpp>

#include "data/GameData.hpp"
#include "map/Square.hpp"
#include "view/SquarePainter.hpp"
#include "view/TextureAlpha.hpp"
#include "world/Chunk.hpp"

namespace trevalon {

namespace {

// Left or top world pixel of a chunk: the square offset is exact in integers, the product in float.
float chunkPixel(std::int32_t chunk) {
    return static_cast<float>(chunk * CHUNK_SQUARES - WORLD_ORIGIN) * SQUARE_PIXELS;
}

constexpr sf::Uint8 OPAQUE_ALPHA = 255;

// What a picture given no painter paints with: sprites without textures, which draw nothing.
const SquarePainter& blankPainter() {
    static const SquarePainter blank;
    return blank;
}

// The sprites of one layer of many squares, grouped by texture: drawing each group at once gives the
// pixels that drawing the sprites one by one gives, because the squares' cells never overlap.
class LayerBatch {
public:
    explicit LayerBatch(TextureAlpha* textureAlpha) : alpha(textureAlpha) {}

    void add(const sf::Sprite& sprite) {
        const sf::Texture* texture = sprite.getTexture();
        if (texture == nullptr) {
            return; // a sprite without a texture draws nothing
        }
        Group& group = groupOf(*texture);
        if (group.invisible) {
            return;
        }
        const sf::Color colour = sprite.getColor();
        group.replaces = group.replaces && colour.a == OPAQUE_ALPHA;
        // The corners and texture coordinates sf::Sprite uses, transformed as the target transforms a
        // single sprite: the triangles and their arithmetic are the same.
        const sf::FloatRect bounds = sprite.getLocalBounds();
        const sf::IntRect rect = sprite.getTextureRect();
        const float left = static_cast<float>(rect.left);
        const float right = left + static_cast<float>(rect.width);
        const float top = static_cast<float>(rect.top);
        const float bottom = top + static_cast<float>(rect.height);
        const sf::Transform& transform = sprite.getTransform();
        const sf::Vertex corners[] = {
            {transform.transformPoint(0.0f, 0.0f), colour, {left, top}},
            {transform.transformPoint(0.0f, bounds.height), colour, {left, bottom}},
            {transform.transformPoint(bounds.width, 0.0f), colour, {right, top}},
            {transform.transformPoint(bounds.width, bounds.height), colour, {right, bottom}},
        };
        for (int corner : {0, 1, 2, 2, 1, 3}) { // the strip 0 1 2 3 as two triangles
            group.vertices.push_back(corners[corner]);
        }
    }

    void draw(sf::RenderTarget& target) const {
        for (const Group& group : groups) {
            if (!group.vertices.empty()) {
                // Opaque pixels over anything give themselves: blending would change nothing.
                sf::RenderStates states(group.texture);
                if (group.replaces) {
                    states.blendMode = sf::BlendNone;
                }
                target.draw(group.vertices.data(), group.vertices.size(), sf::Triangles, states);
            }
        }
    }

private:
    struct Group {
        const sf::Texture* texture = nullptr;
        bool invisible = false; // fully transparent: drawing it would change no pixel
        bool replaces = false;  // fully opaque, in opaque colours: it replaces what it covers
        std::vector<sf::Vertex> vertices;
    };

    Group& groupOf(const sf::Texture& texture) {
        const auto found = std::find_if(groups.begin(), groups.end(),
                                        [&texture](const Group& group) { return group.texture == &texture; });
        if (found != groups.end()) {
            return *found;
        }
        const bool invisible = alpha != nullptr && alpha->isBlank(texture);
        const bool opaque = alpha != nullptr && alpha->isOpaque(texture);
        groups.push_back(Group{&texture, invisible, opaque, {}});
        return groups.back();
    }

    TextureAlpha* alpha = nullptr;
    std::vector<Group> groups; // a chunk uses a few textures per layer
};

} // namespace

ChunkPicture::ChunkPicture(const Chunk& chunk, TextureAlpha* alpha, const SquarePainter* painter)
    : source(&chunk), textureAlpha(alpha), squarePainter(painter != nullptr ? painter : &blankPainter()) {
    shown.setPosition(chunkPixel(chunk.cx), chunkPixel(chunk.cy));
}

void ChunkPicture::attachPicture(std::unique_ptr<sf::RenderTexture> picture) {
    if (picture == nullptr) {
        return;
    }
    texture = std::move(picture);
    ++changes;
    texture->clear(sf::Color::Transparent);
    paintedSquares = 0;
    if (source->isComplete()) {
        renderAllSquares();
    } else {
        static_cast<void>(renderSettledRows());
    }
}

std::unique_ptr<sf::RenderTexture> ChunkPicture::detachPicture() {
    // The sprite must not show a picture that another chunk paints next.
    const sf::Vector2f corner = shown.getPosition();
    shown = sf::Sprite();
    shown.setPosition(corner);
    paintedSquares = 0;
    ++changes;
    return std::move(texture);
}

bool ChunkPicture::isVisible(const sf::FloatRect& rect) const {
    return isVisible(*source, rect);
}

bool ChunkPicture::isVisible(const Chunk& chunk, const sf::FloatRect& rect) {
    // The bounds the sprite has once it shows a picture, so that a chunk waiting for one is found
    // visible too.
    const sf::FloatRect bounds(sf::Vector2f(chunkPixel(chunk.cx), chunkPixel(chunk.cy)),
                               sf::Vector2f(CHUNK_PIXELS, CHUNK_PIXELS));
    const auto overlap = [](float aStart, float aSize, float bStart, float bSize) {
        const float low = std::max(std::min(aStart, aStart + aSize), std::min(bStart, bStart + bSize));
        const float high = std::min(std::max(aStart, aStart + aSize), std::max(bStart, bStart + bSize));
        return low < high;
    };
    return overlap(bounds.left, bounds.width, rect.left, rect.width) &&
           overlap(bounds.top, bounds.height, rect.top, rect.height);
}

void ChunkPicture::renderAllSquares() {
    renderSquares(source->squares());
    if (texture != nullptr) {
        paintedSquares = source->squares().size();
    }
}

std::vector<Square*> ChunkPicture::renderSettledRows() {
    // Squares come row by row, so a row has all its neighbours inside the chunk once the next row is
    // complete; neighbours in other chunks arrive later and mark it for a repaint as usual.
    const std::vector<Square*>& squares = source->squares();
    const std::size_t settled = source->settledSquares();
    if (texture == nullptr || settled <= paintedSquares) {
        return {};
    }
    std::vector<Square*> rows(squares.begin() + static_cast<std::ptrdiff_t>(paintedSquares),
                              squares.begin() + static_cast<std::ptrdiff_t>(settled));
    paint(rows);
    paintedSquares = settled;
    return rows;
}

std::vector<Square*> ChunkPicture::renderRemainingSquares() {
    const std::vector<Square*>& squares = source->squares();
    std::vector<Square*> rest(squares.begin() + static_cast<std::ptrdiff_t>(paintedSquares), squares.end());
    renderSquares(rest);
    if (texture != nullptr) {
        paintedSquares = squares.size();
    }
    return rest;
}

bool ChunkPicture::isWhole() const {
    return texture != nullptr && source->isComplete() && paintedSquares == source->squares().size();
}

bool ChunkPicture::isPainted(const Square& square) const {
    const sf::IntRect& area = source->area;
    if (!area.contains(square.x, square.y)) {
        return false;
    }
    const std::size_t index =
        static_cast<std::size_t>((square.y - area.top) * CHUNK_SQUARES + square.x - area.left);
    return index < paintedSquares;
}

void ChunkPicture::renderSquares(const std::vector<Square*>& list) {
    paint(list);
    showTexture();
}

void ChunkPicture::paint(const std::vector<Square*>& list) {
    if (texture == nullptr) {
        return; // the World has looked at the squares already
    }
    ++changes;
    LayerBatch floors(textureAlpha);
    LayerBatch tops(textureAlpha);
    LayerBatch outlines(textureAlpha);
    std::vector<sf::RectangleShape> marks;
    for (Square* square : list) {
        if (square == nullptr || !square->isInChunk()) {
            continue;
        }
        const SquareSprites sprites = squarePainter->sprites(*square);
        floors.add(sprites.floor);
        tops.add(sprites.top);
        if (sprites.hasBorder) {
            outlines.add(sprites.border);
        }
        if (squarePainter->isHovered(*square)) {
            marks.push_back(squarePainter->hoverMark(*square));
        }
    }
    floors.draw(*texture);
    tops.draw(*texture);
    outlines.draw(*texture);
    for (const sf::RectangleShape& mark : marks) {
        texture->draw(mark);
    }
}

void ChunkPicture::renderSquare(Square& square) {
    if (texture == nullptr) {
        return;
    }
    squarePainter->draw(square, *texture);
    ++changes;
    showTexture();
}

void ChunkPicture::showTexture() {
    if (texture == nullptr) {
        return;
    }
    texture->display();
    ++changes;
    shown.setTexture(texture->getTexture(), false);
}

} // namespace trevalon
