// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "data/SquareDraws.hpp"

namespace trevalon {

namespace {

using Purpose = SquareDraws::Purpose;

constexpr std::int32_t ORIGIN = 20000000;
constexpr std::int32_t PATCH = 64; // squares on each side of the patches drawn
constexpr std::int32_t SEED = 1718000000;

struct Input {
    std::int32_t seed;
    std::int32_t sx;
    std::int32_t sy;
    Purpose purpose;
    std::uint32_t detail;
};

std::uint64_t drawOf(const Input& in) {
    return SquareDraws(in.seed).draw(in.sx, in.sy, in.purpose, in.detail);
}

} // namespace

TEST(SquareDraws, ASquareDrawsTheSameWhateverWasDrawnBefore) {
    // One object draws a patch row by row, another of the same seed from the last square back; the
    // first draws it again after that.
    const SquareDraws forward(SEED);
    const SquareDraws backward(SEED);
    std::map<std::pair<std::int32_t, std::int32_t>, std::uint64_t> first;
    for (std::int32_t sy = ORIGIN; sy < ORIGIN + PATCH; ++sy) {
        for (std::int32_t sx = ORIGIN; sx < ORIGIN + PATCH; ++sx) {
            first[{sx, sy}] = forward.draw(sx, sy, Purpose::TextureVariant, 6);
        }
    }
    for (std::int32_t sx = ORIGIN + PATCH - 1; sx >= ORIGIN; --sx) {
        for (std::int32_t sy = ORIGIN + PATCH - 1; sy >= ORIGIN; --sy) {
            ASSERT_EQ(backward.draw(sx, sy, Purpose::TextureVariant, 6), (first[{sx, sy}]))
                << sx << "," << sy;
            ASSERT_EQ(forward.draw(sx, sy, Purpose::TextureVariant, 6), (first[{sx, sy}])) << sx << "," << sy;
        }
    }
    EXPECT_EQ(forward.seed(), SEED);
}

TEST(SquareDraws, EveryInputChangesTheDraw) {
    const Input base{SEED, ORIGIN, ORIGIN + 7, Purpose::TextureVariant, 6};
    const struct {
        const char* name;
        Input changed;
    } cases[] = {
        {"the next seed", {SEED + 1, ORIGIN, ORIGIN + 7, Purpose::TextureVariant, 6}},
        {"the seed negated", {-SEED, ORIGIN, ORIGIN + 7, Purpose::TextureVariant, 6}},
        {"the square to the east", {SEED, ORIGIN + 1, ORIGIN + 7, Purpose::TextureVariant, 6}},
        {"the square to the south", {SEED, ORIGIN, ORIGIN + 8, Purpose::TextureVariant, 6}},
        {"the coordinates swapped", {SEED, ORIGIN + 7, ORIGIN, Purpose::TextureVariant, 6}},
        {"another purpose", {SEED, ORIGIN, ORIGIN + 7, Purpose::SticksTurn, 6}},
        {"another detail", {SEED, ORIGIN, ORIGIN + 7, Purpose::TextureVariant, 7}},
    };
    for (const auto& c : cases) {
        EXPECT_NE(drawOf(c.changed), drawOf(base)) << c.name;
    }

    // For one seed, purpose and detail, no two squares of a patch share a number, even where the
    // coordinates are negative or at their limits.
    for (const std::int32_t corner : {ORIGIN, -PATCH / 2, std::numeric_limits<std::int32_t>::max() - PATCH}) {
        const SquareDraws draws(SEED);
        std::set<std::uint64_t> seen;
        for (std::int32_t sy = corner; sy < corner + PATCH; ++sy) {
            for (std::int32_t sx = corner; sx < corner + PATCH; ++sx) {
                seen.insert(draws.draw(sx, sy, Purpose::StartSquare));
            }
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(PATCH * PATCH)) << corner;
    }
}

TEST(SquareDraws, PicksCoverTheirRangeEvenly) {
    const SquareDraws draws(SEED);
    for (const int count : {2, 4, 5}) {
        std::vector<int> hits(static_cast<std::size_t>(count), 0);
        for (std::int32_t sy = ORIGIN; sy < ORIGIN + PATCH; ++sy) {
            for (std::int32_t sx = ORIGIN; sx < ORIGIN + PATCH; ++sx) {
                const int picked = draws.pick(sx, sy, count, Purpose::SticksTurn);
                ASSERT_GE(picked, 0) << count;
                ASSERT_LT(picked, count) << count;
                ++hits[static_cast<std::size_t>(picked)];
            }
        }
        const int even = PATCH * PATCH / count;
        for (int value = 0; value < count; ++value) {
            EXPECT_NEAR(hits[static_cast<std::size_t>(value)], even, even / 10) << value << " of " << count;
        }
    }
    for (const int count : {0, -3}) {
        EXPECT_EQ(draws.pick(ORIGIN, ORIGIN, count, Purpose::SticksTurn), 0) << count;
    }
}

// Regression values, worked out apart from the game's code: a change to the mixing changes the look of
// every world and the start of every seed, which players replaying a seed would notice; it must not
// happen unnoticed.
TEST(SquareDraws, FixedInputsGiveKnownDraws) {
    const struct {
        Input in;
        std::uint64_t draw;
    } known[] = {
        {{0, 0, 0, Purpose::SticksTurn, 0}, 11404309428075393901ULL},
        {{SEED, ORIGIN, ORIGIN, Purpose::StartSquare, 0}, 16869268466626203026ULL},
        {{-7, ORIGIN - 3, ORIGIN + 11, Purpose::TextureVariant, 6}, 1461120443723807376ULL},
    };
    for (const auto& k : known) {
        EXPECT_EQ(drawOf(k.in), k.draw) << k.in.seed << ": " << k.in.sx << ", " << k.in.sy;
    }
}

} // namespace trevalon
