// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/ChunkRange.hpp"

#include <algorithm>
#include <cmath>

#include "data/GameData.hpp"

namespace trevalon {

namespace {

constexpr double CHUNK_PIXELS_D = CHUNK_PIXELS;
// World pixel 0 lies WORLD_ORIGIN squares into the grid; this is that offset in chunks.
constexpr double ORIGIN_CHUNK = static_cast<double>(WORLD_ORIGIN) / CHUNK_SQUARES;

// Chunk coordinate under a world pixel coordinate, clamped to the world.
std::int32_t chunkUnder(double pixel) {
    const double chunk = std::floor(pixel / CHUNK_PIXELS_D + ORIGIN_CHUNK);
    // Clamping happens while the value is still a double, because casting one outside the int32
    // range is undefined.
    return static_cast<std::int32_t>(std::clamp(chunk, 0.0, static_cast<double>(WORLD_CHUNKS - 1)));
}

} // namespace

ChunkRange ChunkRange::covering(const sf::FloatRect& pixels) {
    // A negative width or height is normalised: left 100 with width -50 spans 50 to 100.
    const double left = std::min(pixels.left, pixels.left + pixels.width);
    const double top = std::min(pixels.top, pixels.top + pixels.height);
    const double right = std::max(pixels.left, pixels.left + pixels.width);
    const double bottom = std::max(pixels.top, pixels.top + pixels.height);
    if (!std::isfinite(left) || !std::isfinite(top) || !std::isfinite(right) || !std::isfinite(bottom) ||
        !(right > left) || !(bottom > top)) {
        return {};
    }
    // A right or bottom edge exactly on a chunk border also takes in the chunk that starts there.
    return ChunkRange{chunkUnder(left), chunkUnder(top), chunkUnder(right), chunkUnder(bottom)};
}

} // namespace trevalon
