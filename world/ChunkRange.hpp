// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include <SFML/Graphics/Rect.hpp>

namespace trevalon {

// A rectangle of chunk coordinates, bounds included. Empty when right < left or bottom < top.
struct ChunkRange {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = -1;
    std::int32_t bottom = -1;

    bool contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
    // The range with margin more chunks on every side (not clamped to the world).
    ChunkRange grown(std::int32_t margin) const {
        return {left - margin, top - margin, right + margin, bottom + margin};
    }
    // Chunks across, at least 0.
    std::int32_t width() const { return right >= left ? right - left + 1 : 0; }

    // Every chunk that a rectangle of world pixels covers in part, clamped to the world. Empty for a
    // rectangle without a finite positive size.
    static ChunkRange covering(const sf::FloatRect& pixels);
};

} // namespace trevalon
