// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <tuple>

namespace trevalon {

// Integer coordinates of a square or a chunk; maps order it by y first, then x.
struct GridPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;

    bool operator<(const GridPoint& other) const { return std::tie(y, x) < std::tie(other.y, other.x); }
    bool operator==(const GridPoint& other) const { return x == other.x && y == other.y; }
};

// Hash of a GridPoint for unordered containers: both coordinates side by side in 64 bits.
struct GridPointHash {
    std::size_t operator()(const GridPoint& point) const {
        const std::uint64_t packed =
            (static_cast<std::uint64_t>(static_cast<std::uint32_t>(point.x)) << 32U) |
            static_cast<std::uint32_t>(point.y);
        return std::hash<std::uint64_t>()(packed);
    }
};

// Neighbour numbers clockwise from the upper left, y growing downwards.
namespace Direction {
constexpr int NW = 0;
constexpr int N = 1;
constexpr int NE = 2;
constexpr int E = 3;
constexpr int SE = 4;
constexpr int S = 5;
constexpr int SW = 6;
constexpr int W = 7;
constexpr int Count = 8;

constexpr int opposite(int direction) {
    return (direction + 4) % Count;
}
constexpr int offsetX(int direction) {
    constexpr int dx[Count] = {-1, 0, 1, 1, 1, 0, -1, -1};
    return dx[direction];
}
constexpr int offsetY(int direction) {
    constexpr int dy[Count] = {-1, -1, -1, 0, 1, 1, 1, 0};
    return dy[direction];
}
} // namespace Direction

} // namespace trevalon
