// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include <SFML/Graphics/RenderTexture.hpp>

namespace trevalon {

// Chunk pictures (256x256 render textures) kept for reuse. Creating one costs more than a frame can
// spare and a walk needs a new one every few seconds, so pictures that chunks give back wait here for
// the next chunk. The pool has a size, which follows the view: more pictures may be handed out while
// they are needed, and spare ones beyond the size are destroyed again, a few at a time.
class PicturePool {
public:
    // Makes a new cleared picture, or null when it cannot (out of graphics memory, for example).
    using Factory = std::function<std::unique_ptr<sf::RenderTexture>()>;

    explicit PicturePool(std::size_t size, Factory factory = createPicture);
    PicturePool(const PicturePool&) = delete;
    PicturePool& operator=(const PicturePool&) = delete;

    // A spare picture, or a new one when none is spare; null when a new one cannot be made. The
    // picture may hold an old chunk: the taker clears it.
    std::unique_ptr<sf::RenderTexture> take();
    // Takes a picture back for reuse; null is ignored.
    void give(std::unique_ptr<sf::RenderTexture> picture);
    // Destroys up to count spare pictures while there are more pictures than the size.
    void shrink(std::size_t count);
    // A new size, for a view that grew or shrank; pictures beyond it go with the next shrinks.
    void resize(std::size_t size) { poolSize = size; }

    // Pictures handed out and not given back.
    std::size_t inUse() const { return handedOut; }
    // Pictures that exist: in use and spare.
    std::size_t live() const { return handedOut + spare.size(); }
    std::size_t spareCount() const { return spare.size(); }
    std::size_t size() const { return poolSize; }
    // True when taking one more picture keeps the pool within its size.
    bool hasRoom() const { return !spare.empty() || live() < poolSize; }

    // The game's factory: a 256x256 render texture, cleared to transparent.
    static std::unique_ptr<sf::RenderTexture> createPicture();

private:
    std::size_t poolSize = 0;
    Factory factory;
    std::vector<std::unique_ptr<sf::RenderTexture>> spare;
    std::size_t handedOut = 0;
};

} // namespace trevalon
