// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>

class TextureAlpha;
class Square;
class SquarePainter;

// A 16x16 block of squares: the unit of loading and of drawing. Its squares are painted into a
// 256x256 picture so that a frame draws one sprite per chunk. The registry owns chunks and lends them
// pictures while they are near the view; a chunk only points at its squares, which belong to the
// square grid.
class Chunk {
public:
    // The empty chunk (x, y) in chunk coordinates, its sprite placed at the chunk's top-left world
    // pixel, without a picture. Painting skips the textures that alpha knows to be fully transparent
    // and draws fully opaque ones without blending; alpha may be null and must outlive the chunk.
    // Squares are painted by painter, which must outlive the chunk; without one, pictures stay blank.
    Chunk(std::int32_t x, std::int32_t y, TextureAlpha* alpha = nullptr,
          const SquarePainter* painter = nullptr);
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;

    // Adopts a square that lies inside the chunk: records the chunk in the square and appends it.
    // Returns false and changes nothing for a square outside the chunk.
    bool addSquare(Square* square);
    // True when the chunk's 256x256 pixels (where the sprite shows the picture) and the world-pixel
    // rectangle overlap; touching edges do not count.
    bool isVisible(const sf::FloatRect& rect) const;
    // Gives the chunk a picture (null is ignored): it is cleared, every square painted so far by a
    // complete chunk is painted into it and shown. A loading chunk paints its rows as they settle.
    void attachPicture(std::unique_ptr<sf::RenderTexture> picture);
    // Takes the picture back; the chunk shows nothing until it gets one again.
    std::unique_ptr<sf::RenderTexture> detachPicture();
    // The picture the squares are painted into, or null.
    const sf::RenderTexture* picture() const { return texture.get(); }
    bool hasPicture() const { return texture != nullptr; }

    // Paints every square into the picture and shows the picture on the sprite. Without a picture
    // the squares are only prepared (the wall-reveal rule is applied to them, as painting does).
    void renderAllSquares();
    // While the chunk loads: paints, without showing them yet, the rows not painted so far whose
    // neighbours inside the chunk all exist (every complete row but the last). Spreading the painting
    // over the loading ticks keeps chunks that complete together from all painting in one frame.
    // Returns the squares painted.
    std::vector<Square*> renderSettledRows();
    // Paints the squares not painted yet and shows the picture: what completing the chunk paints.
    // Returns the squares painted.
    std::vector<Square*> renderRemainingSquares();
    // True when the square belongs to the rows already painted into the picture, which later changes
    // must then repaint even while the chunk loads.
    bool isPainted(const Square& square) const;
    // Paints one square into the picture and shows the picture on the sprite.
    void renderSquare(Square& square);
    // Paints several squares of this chunk into the picture and shows it once. The result is the
    // same as painting them one by one: squares never overlap, so each layer (floors, tops, outlines,
    // hover marks) is drawn for all of them at once, one draw per texture.
    void renderSquares(const std::vector<Square*>& list);

    // Loading until it holds all 256 squares; only complete chunks are drawn.
    bool isComplete() const;
    // Goes up with every change to what the chunk may show: a square added, a picture attached or
    // taken back, squares painted or shown. The window draws again when it moved.
    std::uint64_t revision() const { return changes; }

    std::int32_t cx = 0;
    std::int32_t cy = 0;
    sf::Sprite sprite;
    sf::IntRect area;               // in squares: (cx * 16, cy * 16, 16, 16)
    std::vector<Square*> squares;   // row by row, as generated; not owned
    std::int64_t lastNearTick = -1; // the last world tick at which it was near the view; -1 unknown

private:
    // Draws the squares into the picture without showing it; without a picture, only prepares them.
    void paint(const std::vector<Square*>& list);
    // Makes the painted picture visible and gives it to the sprite.
    void showTexture();

    std::unique_ptr<sf::RenderTexture> texture;
    std::uint64_t changes = 0;
    TextureAlpha* textureAlpha = nullptr;
    const SquarePainter* squarePainter = nullptr;
    std::size_t paintedSquares = 0; // squares[0 .. paintedSquares) are in the picture
};
