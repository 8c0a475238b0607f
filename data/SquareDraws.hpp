// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace trevalon {

// The numbers a world draws for its squares: the sticks' turns, the blocks' texture variants and the
// start square. Each number is a function of the world seed, the square's coordinates and what it is
// drawn for alone, so a square draws the same whenever and in whatever order it is made: on every
// visit, after a rebuild and in every run of the seed.
class SquareDraws {
public:
    // What a number is drawn for; the numbers of different purposes are unrelated.
    enum class Purpose : std::uint32_t {
        SticksTurn = 1,
        TextureVariant = 2,
        StartSquare = 3,
    };

    // The draws of the world with this seed.
    explicit SquareDraws(std::int32_t seed = 0) : worldSeed(seed) {}

    // A well-mixed 64-bit number for square (sx, sy). detail tells draws of one purpose apart (the
    // block type a texture variant is drawn for). For one seed, purpose and detail, no two squares
    // share a number.
    std::uint64_t draw(std::int32_t sx, std::int32_t sy, Purpose purpose, std::uint32_t detail = 0) const;
    // The same number brought down to 0 .. count - 1; 0 when count is not positive.
    int pick(std::int32_t sx, std::int32_t sy, int count, Purpose purpose, std::uint32_t detail = 0) const;

    std::int32_t seed() const { return worldSeed; }

private:
    std::int32_t worldSeed;
};

} // namespace trevalon
