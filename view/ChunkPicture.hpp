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

namespace trevalon {

class Chunk;
class SquarePainter;
class TextureAlpha;
class Square;

// The picture of one chunk of the map: its squares painted into a 256x256 texture so that a frame
// draws one sprite per chunk. Made from a chunk the World holds, which must outlive it; it only reads
// the chunk and its squares.
class ChunkPicture {
public:
    // The picture of chunk, its sprite placed at the chunk's top-left world pixel, without a texture.
    // Painting skips the textures that alpha knows to be fully transparent and draws fully opaque ones
    // without blending; alpha may be null and must outlive the picture. Squares are painted with
    // painter (which must outlive the picture); without one they paint nothing.
    explicit ChunkPicture(const Chunk& chunk, TextureAlpha* alpha = nullptr,
                          const SquarePainter* painter = nullptr);
    ChunkPicture(const ChunkPicture&) = delete;
    ChunkPicture& operator=(const ChunkPicture&) = delete;

    const Chunk& chunk() const { return *source; }
    // True when the chunk's 256x256 pixels (where the sprite shows the picture) and the world-pixel
    // rectangle overlap; touching edges do not count.
    bool isVisible(const sf::FloatRect& rect) const;
    // The same for a chunk that has no picture yet.
    static bool isVisible(const Chunk& chunk, const sf::FloatRect& rect);
    // Gives the picture a texture (null is ignored): it is cleared, every square of a complete chunk
    // is painted into it and shown. A loading chunk paints its rows as they settle.
    void attachPicture(std::unique_ptr<sf::RenderTexture> picture);
    // Takes the texture back; the chunk shows nothing until it gets one again.
    std::unique_ptr<sf::RenderTexture> detachPicture();
    // The texture the squares are painted into, or null.
    const sf::RenderTexture* picture() const { return texture.get(); }
    bool hasPicture() const { return texture != nullptr; }

    // Paints every square into the texture and shows it on the sprite; nothing without a texture.
    void renderAllSquares();
    // While the chunk loads: paints, without showing them yet, the rows not painted so far whose
    // neighbours inside the chunk all exist (every complete row but the last). Spreading the painting
    // over the loading ticks keeps chunks that complete together from all painting in one frame.
    // Returns the squares painted.
    std::vector<Square*> renderSettledRows();
    // Paints the squares not painted yet and shows the picture: what completing the chunk paints.
    // Returns the squares painted.
    std::vector<Square*> renderRemainingSquares();
    // True when the square belongs to the rows already painted into the texture, which later changes
    // must then repaint even while the chunk loads.
    bool isPainted(const Square& square) const;
    // Whether every square of the chunk is in the texture and shown.
    bool isWhole() const;
    // Paints one square into the texture and shows it on the sprite.
    void renderSquare(Square& square);
    // Paints several squares of this chunk into the texture and shows it once. The result is the
    // same as painting them one by one: squares never overlap, so each layer (floors, tops, outlines,
    // hover marks) is drawn for all of them at once, one draw per texture.
    void renderSquares(const std::vector<Square*>& list);

    // Goes up with every change to what the picture may show: a texture attached or taken back,
    // squares painted or shown. The window draws again when it moved.
    std::uint64_t revision() const { return changes; }
    // What a frame draws of the chunk: the picture at the chunk's place once shown.
    const sf::Sprite& sprite() const { return shown; }

private:
    // Draws the squares into the texture without showing it; nothing without a texture.
    void paint(const std::vector<Square*>& list);
    // Makes the painted texture visible and gives it to the sprite.
    void showTexture();

    sf::Sprite shown;
    const Chunk* source = nullptr;
    std::unique_ptr<sf::RenderTexture> texture;
    std::uint64_t changes = 0;
    TextureAlpha* textureAlpha = nullptr;
    const SquarePainter* squarePainter = nullptr; // never null
    std::size_t paintedSquares = 0;               // squares[0 .. paintedSquares) are in the texture
};

} // namespace trevalon
