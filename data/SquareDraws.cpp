// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/SquareDraws.hpp"

namespace trevalon {

namespace {

constexpr std::uint64_t GOLDEN_GAMMA = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t FIRST_MULTIPLIER = 0xBF58476D1CE4E5B9ULL;
constexpr std::uint64_t SECOND_MULTIPLIER = 0x94D049BB133111EBULL;
constexpr unsigned HALF = 32;

// One step of splitmix64: a bijection of 64-bit numbers whose every input bit reaches every output bit,
// so nearby squares and seeds draw unrelated numbers.
std::uint64_t mix(std::uint64_t value) {
    value += GOLDEN_GAMMA;
    value = (value ^ (value >> 30U)) * FIRST_MULTIPLIER;
    value = (value ^ (value >> 27U)) * SECOND_MULTIPLIER;
    return value ^ (value >> 31U);
}

// Two 32-bit values side by side, so that no two pairs share a number.
std::uint64_t pair(std::uint32_t high, std::uint32_t low) {
    return (static_cast<std::uint64_t>(high) << HALF) | low;
}

} // namespace

std::uint64_t SquareDraws::draw(std::int32_t sx, std::int32_t sy, Purpose purpose,
                                std::uint32_t detail) const {
    // Each input goes through a bijection of its own: different squares keep different numbers.
    const std::uint64_t seeded = mix(static_cast<std::uint32_t>(worldSeed));
    const std::uint64_t placed =
        mix(seeded ^ pair(static_cast<std::uint32_t>(sx), static_cast<std::uint32_t>(sy)));
    return mix(placed ^ pair(static_cast<std::uint32_t>(purpose), detail));
}

int SquareDraws::pick(std::int32_t sx, std::int32_t sy, int count, Purpose purpose,
                      std::uint32_t detail) const {
    if (count <= 0) {
        return 0;
    }
    return static_cast<int>(draw(sx, sy, purpose, detail) % static_cast<std::uint64_t>(count));
}

} // namespace trevalon
