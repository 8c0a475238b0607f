// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <type_traits>
#include <utility>
#include <vector>

#include "world/GradientNoise.hpp"

namespace trevalon {

namespace {

using Table = GradientNoise::PermutationTable;

// Plain transcription of improved noise over the whole cube, kept apart from the game's code so that the
// game's shortcuts are checked against it bit for bit.
double fadeReference(double t) {
    // This maps 0 to 0, 0.5 to 0.5 and 1 to 1; at 0.25 it gives 0.015625 * 6.625 = 0.103515625.
    // Results are compared exactly, so a rearranged but algebraically equal formula could differ
    // in the last bit and break the tests.
    return t * t * t * (t * (t * 6 - 15) + 10);
}
// With t = 0 the result equals a, so a sample lying on a lattice plane takes nothing from the far
// face.
double lerpReference(double t, double a, double b) {
    return a + t * (b - a);
}
// The low four bits of the hash choose two of the three offsets and a sign for each. Hash 151 has
// low bits 7, so u = x, v = z and both are negated, giving -x - z; hash 12 gives y + x.
double gradReference(int hash, double x, double y, double z) {
    const int h = hash & 15;
    const double u = h < 8 ? x : y;
    const double v = h < 4 ? y : h == 12 || h == 14 ? x : z;
    return ((h & 1) == 0 ? u : -u) + ((h & 2) == 0 ? v : -v);
}
// The table must hold the permutation twice, 512 entries in all, because the lookups below run
// past index 255. An empty table is not handled here.
double referenceNoise(const Table& p, double x, double y, double z) {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double fz = std::floor(z);
    // Masking after the floor wraps negative cells too: -1 & 255 is 255. The cast needs a floor
    // that fits 32 bits, so callers keep coordinates within that range.
    const int X = static_cast<std::int32_t>(fx) & 255;
    const int Y = static_cast<std::int32_t>(fy) & 255;
    const int Z = static_cast<std::int32_t>(fz) & 255;
    // The offsets lie between 0 and 1, with 1 itself reachable by rounding: for x = -1e-300 the
    // floor is -1 and the difference rounds to 1.0.
    x -= fx;
    y -= fy;
    z -= fz;
    const double u = fadeReference(x);
    const double v = fadeReference(y);
    const double w = fadeReference(z);
    // A is at most 255 + 255 = 510, so A + 1 reaches 511, the last entry of the doubled table,
    // without further masking. The same bound holds for AA, AB, BA and BB.
    const int A = p[X] + Y, AA = p[A] + Z, AB = p[A + 1] + Z;
    const int B = p[X + 1] + Y, BA = p[B] + Z, BB = p[B + 1] + Z;
    // Blending goes along x first, then y, then z. The nesting is part of the exact result, since
    // another order may round differently.
    const double result = lerpReference(
        w,
        lerpReference(
            v, lerpReference(u, gradReference(p[AA], x, y, z), gradReference(p[BA], x - 1, y, z)),
            lerpReference(u, gradReference(p[AB], x, y - 1, z), gradReference(p[BB], x - 1, y - 1, z))),
        lerpReference(v,
                      lerpReference(u, gradReference(p[AA + 1], x, y, z - 1),
                                    gradReference(p[BA + 1], x - 1, y, z - 1)),
                      lerpReference(u, gradReference(p[AB + 1], x, y - 1, z - 1),
                                    gradReference(p[BB + 1], x - 1, y - 1, z - 1))));
    // The signed sum is shifted and halved, so a gradient sum of 0 becomes 0.5 and one of -0.25
    // becomes 0.375.
    return (result + 1.0) * 0.5;
}

// The seeded shuffle written again on the standard engine, to cross-check the hand-written one.
Table shuffledWithStandardEngine(std::uint32_t seed) {
    Table table(256);
    for (int i = 0; i < 256; ++i) {
        table[i] = i;
    }
    std::mt19937 engine(seed);
    const std::uint32_t maxOutput = 4294967295u;
    // Position 0 has nothing to swap with, so the loop starts at 1 and no engine output is spent
    // on it. Each later position i swaps with one of 0 to i, itself included.
    for (std::uint32_t i = 1; i < 256; ++i) {
        const std::uint32_t n = i + 1;
        std::uint32_t r = static_cast<std::uint32_t>(engine());
        // Outputs in the last, incomplete group of n are redrawn so that each remainder is equally
        // likely. For n = 3, 4294967295 / 3 is 1431655765 with remainder 0, so just the output
        // 4294967295 is rejected; for n = 256 the remainder is 255 = n - 1 and nothing is.
        while (!(r / n < maxOutput / n || maxOutput % n == n - 1)) {
            r = static_cast<std::uint32_t>(engine());
        }
        std::swap(table[i], table[r % n]);
    }
    table.insert(table.end(), table.begin(), table.begin() + 256);
    return table;
}

void expectDoubledPermutation(const Table& table) {
    // A wrong size leaves this helper at once, so the indexing below stays inside the table. The
    // calling test still goes on.
    ASSERT_EQ(table.size(), 512u);
    std::vector<std::int32_t> firstHalf(table.begin(), table.begin() + 256);
    // Once sorted, a permutation of 0 to 255 has each value at its own index; a duplicate or a
    // missing value shifts some entry away from it.
    std::sort(firstHalf.begin(), firstHalf.end());
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(firstHalf[i], i);
        EXPECT_EQ(table[i + 256], table[i]) << "entry " << i;
    }
}

// Both ends of the 32-bit range are included, along with 5489, the default seed of std::mt19937.
const std::uint32_t SEEDS[] = {0u, 1u, 42u, 5489u, 1700000000u, 4294967295u};

} // namespace

TEST(GradientNoiseTwister, TenThousandthOutputMatchesTheStandardCheckValue) {
    // The C++ standard fixes the 10000th output of a default-seeded std::mt19937, so this check
    // rests on a constant and not on the library's engine.
    GradientNoise::Twister twister(5489u);
    std::uint32_t output = 0;
    for (int i = 0; i < 10000; ++i) {
        output = twister.next();
    }
    EXPECT_EQ(output, 4123659995u);
}

TEST(GradientNoiseTwister, AgreesWithTheStandardEngine) {
    for (std::uint32_t seed : SEEDS) {
        GradientNoise::Twister twister(seed);
        std::mt19937 standard(seed);
        // The generator's state is 624 words, so 2000 outputs pass through more than three refills
        // of it and not just the first block.
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(twister.next(), standard()) << "seed " << seed << " output " << i;
        }
    }
}

TEST(GradientNoiseTwister, BelowRejectsOnlyOutputsOfTheIncompleteBucket) {
    // Draws of the standard engine under the same rule, for bounds where rejection is common (2^31 + 1,
    // 3e9), rare (3, 256), impossible (1, 2^31: 2^32 - 1 mod bound is bound - 1) or hits one output only.
    const std::uint32_t bounds[] = {1u, 3u, 256u, 2147483648u, 2147483649u, 3000000000u, 4294967295u};
    for (std::uint32_t bound : bounds) {
        GradientNoise::Twister twister(2718u);
        std::mt19937 standard(2718u);
        // Both generators start from the same seed and must stay in step. If below() used up one
        // output more or less than the rule here, the draws after it would no longer match.
        const std::uint32_t maxOutput = 4294967295u;
        int draws = 0;
        int outputs = 0;
        for (; draws < 3000; ++draws) {
            std::uint32_t r = static_cast<std::uint32_t>(standard());
            ++outputs;
            // For the bound 3000000000 the quotient maxOutput / bound is 1, so an r of 3000000000
            // or more is redrawn while a smaller one is taken as it is.
            while (!(r / bound < maxOutput / bound || maxOutput % bound == bound - 1)) {
                r = static_cast<std::uint32_t>(standard());
                ++outputs;
            }
            const std::uint32_t drawn = twister.below(bound);
            ASSERT_LT(drawn, bound);
            ASSERT_EQ(drawn, r % bound) << "bound " << bound << " draw " << draws;
        }
        // Without this count the loop could pass with hardly a rejection exercised. Around 6000
        // outputs are expected for the 3000 draws, so the margin of 1000 is wide.
        if (bound == 2147483649u) {
            EXPECT_GT(outputs, draws + 1000); // about half of the outputs were rejected
        }
        // For these bounds maxOutput % bound equals bound - 1 (2147483647 and 0), so the second
        // half of the condition accepts any output.
        if (bound == 2147483648u || bound == 1u) {
            EXPECT_EQ(outputs, draws);
        }
    }
}

TEST(GradientNoise, DefaultTableIsTheReferencePermutationDoubled) {
    const GradientNoise source;
    const Table& table = source.table();
    // The first eight entries and the last are pinned by value; the 247 between them are only
    // checked here to complete a permutation.
    const std::int32_t start[] = {151, 160, 137, 91, 90, 15, 131, 13};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(table[i], start[i]);
    }
    EXPECT_EQ(table[255], 180);
    expectDoubledPermutation(table);
}

TEST(GradientNoise, SeededTablesAreDoubledPermutations) {
    for (std::uint32_t seed : SEEDS) {
        SCOPED_TRACE(seed);
        // The temporary lives until the end of the full expression, so its table stays valid
        // throughout the call.
        expectDoubledPermutation(GradientNoise(seed).table());
    }
}

TEST(GradientNoise, SeededTableFollowsTheForwardShuffle) {
    for (std::uint32_t seed : SEEDS) {
        EXPECT_EQ(GradientNoise(seed).table(), shuffledWithStandardEngine(seed)) << "seed " << seed;
    }
}

TEST(GradientNoise, SeededTableAndSampleKeepTheirKnownValues) {
    const GradientNoise source(5489u);
    const std::int32_t start[] = {99, 72, 63, 153, 222, 120, 213, 110};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(source.table()[i], start[i]);
    }
    // The z offset and its fade are 0 and u = v = 0.5, so the result is the mean of the four near
    // gradients: 0.625 means a mean of 0.25.
    EXPECT_EQ(source.noise(0.5, 0.5, 1.0), 0.625);
    EXPECT_EQ(source.noise(12.345, -67.89, 1.0), 0.67997004442197673);
}

TEST(GradientNoise, SameSeedSameTableOtherSeedOtherTable) {
    const GradientNoise first(1234u);
    const GradientNoise again(1234u);
    const GradientNoise other(1235u);
    EXPECT_EQ(first.table(), again.table());
    EXPECT_NE(first.table(), other.table());
    EXPECT_NE(first.table(), GradientNoise().table());
    EXPECT_EQ(first.noise(12.3, 45.6, 1.0), again.noise(12.3, 45.6, 1.0));
    // Different tables do not by themselves imply different values at one point. This holds for
    // these two seeds, so other seeds or coordinates may need another point.
    EXPECT_NE(first.noise(12.3, 45.6, 1.0), other.noise(12.3, 45.6, 1.0));
}

TEST(GradientNoise, MoveTransfersTheTableAndEmptiesTheSource) {
    GradientNoise source(77u);
    // This is a copy, because the table it comes from is emptied by the move below.
    const Table expected = source.table();
    GradientNoise moved(std::move(source));
    EXPECT_EQ(moved.table(), expected);
    EXPECT_TRUE(source.table().empty()); // NOLINT(bugprone-use-after-move): the empty state is the contract

    // The target already owns the default table, so the assignment has to replace a filled table
    // and not just fill an empty one.
    GradientNoise target;
    target = std::move(moved);
    EXPECT_EQ(target.table(), expected);
    EXPECT_TRUE(moved.table().empty()); // NOLINT(bugprone-use-after-move)
    // An emptied source stays safe to sample.
    EXPECT_EQ(moved.noise(0.3, 0.7, 1.0), 0.5);
    // Standard containers such as std::vector fall back to copying elements on reallocation when a
    // copyable type's move constructor may throw.
    EXPECT_TRUE(std::is_nothrow_move_constructible<GradientNoise>::value);
    EXPECT_TRUE(std::is_nothrow_move_assignable<GradientNoise>::value);
}

TEST(GradientNoise, IsExactlyOneHalfAtLatticePoints) {
    const GradientNoise sources[] = {GradientNoise(), GradientNoise(3u), GradientNoise(4000000000u)};
    // At whole coordinates the offsets and fades are 0, so just the near corner counts, and its
    // gradient is 0 whatever its hash. That gives 0.5 for any table, also for negative cells and
    // cells beyond 255.
    const double coordinates[] = {-300, -256, -1, 0, 1, 2, 17, 255, 256, 1000, 9999999};
    for (const GradientNoise& source : sources) {
        for (double x : coordinates) {
            for (double y : coordinates) {
                EXPECT_EQ(source.noise(x, y, 1.0), 0.5) << x << ", " << y;
                EXPECT_EQ(source.noise(x, y, -7.0), 0.5) << x << ", " << y;
            }
        }
    }
}

TEST(GradientNoise, WrapsEvery256OnEachAxis) {
    const GradientNoise source(2024u);
    // Dyadic fractions keep x + 256 exact, so the fractional part is the same bits.
    const double points[][3] = {
        {0.25, 0.75, 1.0}, {3.125, 100.5, 0.375}, {-5.625, 7.875, 1.0}, {200.5, -0.25, 9.5}};
    for (const auto& p : points) {
        const double base = source.noise(p[0], p[1], p[2]);
        // Cell numbers are taken modulo 256, so a shift by one or two whole periods, either way,
        // lands on the same hashes.
        for (double shift : {256.0, -256.0, 512.0}) {
            EXPECT_EQ(source.noise(p[0] + shift, p[1], p[2]), base);
            EXPECT_EQ(source.noise(p[0], p[1] + shift, p[2]), base);
            EXPECT_EQ(source.noise(p[0], p[1], p[2] + shift), base);
        }
    }
}

TEST(GradientNoise, StaysWithinTheUnitRangeOverADenseGrid) {
    const GradientNoise sources[] = {GradientNoise(), GradientNoise(11u)};
    for (const GradientNoise& source : sources) {
        // The extremes start at the opposite ends of the range, so samples inside it can move
        // both.
        double low = 1.0;
        double high = 0.0;
        for (int i = 0; i < 400; ++i) {
            for (int j = 0; j < 400; ++j) {
                for (double z : {1.0, 0.5, 2.3}) {
                    // The steps give about ten samples per cell along x and fourteen along y, and
                    // the grid spans some 37 by 28 cells.
                    const double value = source.noise(i * 0.0937, j * 0.0713, z);
                    low = std::min(low, value);
                    high = std::max(high, value);
                }
            }
        }
        EXPECT_GE(low, 0.0);
        EXPECT_LE(high, 1.0);
        // A smooth field over 30 cells spreads well beyond its midpoint.
        EXPECT_LT(low, 0.2);
        EXPECT_GT(high, 0.8);
    }
}

// Hand derivations on the default table P (P[0] = 151, P[1] = 160, P[151] = 17, P[152] = 182,
// P[160] = 119, P[161] = 248, P[18] = 103, P[120] = 164, P[183] = 110, P[249] = 195):
// (0.5, 0.5, 1.0): cell (0, 0, 1), offsets (0.5, 0.5, 0), u = v = fade(0.5) = 0.5, w = 0.
//   A = 151, AA = 17 + 1 = 18, AB = 182 + 1 = 183, B = 160, BA = 119 + 1 = 120, BB = 248 + 1 = 249.
//   grad(103 = k 7, .5, .5, 0) = -.5 - 0 = -0.5; grad(164 = k 4, -.5, .5, 0) = -.5 + 0 = -0.5;
//   grad(110 = k 14, .5, -.5, 0) = -.5 - .5 = -1; grad(195 = k 3, -.5, -.5, 0) = .5 + .5 = 1.
//   near = lerp(.5, -.5, 0) = -0.25; far has weight 0; (1 - 0.25) / 2 = 0.375.
// (0.5, 0.5, 0.5): cell (0, 0, 0), u = v = w = 0.5; corner grads 1, -1, 0, -1 (near face: hashes
//   P[17] = 36, P[119] = 86, P[182] = 108, P[248] = 128) and 0, -1, -1, 1 (far face: 103, 164, 110, 195).
//   near = lerp(.5, 0, -.5) = -0.25, far = lerp(.5, -.5, 0) = -0.25, result -0.25 -> 0.375.
// (3.25, 7.5, 1.0): cell (3, 7, 1), u = fade(.25) = 0.103515625, v = 0.5. Hashes 74, 21, 152, 74
//   give grads .5, .75, -.5, -.5; near = lerp(.5, .5 + u × .25, -.5) = 0.012939453125 -> 0.5064697265625.
TEST(GradientNoise, DefaultTableMatchesHandDerivedSamples) {
    // The intermediate values are short sums of powers of two that a double holds exactly, so
    // exact comparison with these decimals is sound.
    const GradientNoise source;
    EXPECT_EQ(source.noise(0.5, 0.5, 1.0), 0.375);
    EXPECT_EQ(source.noise(0.5, 0.5, 0.5), 0.375);
    EXPECT_EQ(source.noise(3.25, 7.5, 1.0), 0.5064697265625);
}

TEST(GradientNoise, MatchesTheWholeCubeAlgorithmBitForBit) {
    const GradientNoise sources[] = {GradientNoise(), GradientNoise(5u), GradientNoise(3141592653u)};
    // The fixed seed repeats the same engine outputs on each run, though the distributions may
    // turn them into other numbers under another standard library.
    std::mt19937_64 engine(12345u);
    std::uniform_real_distribution<double> small(-300.0, 300.0);
    // Twenty million stays well inside the 32-bit cell range that referenceNoise() needs for its
    // cast.
    std::uniform_real_distribution<double> large(-2.0e7, 2.0e7);
    std::uniform_int_distribution<int> square(0, 39999999);
    for (const GradientNoise& source : sources) {
        const Table& table = source.table();
        for (int i = 0; i < 20000; ++i) {
            // The game's pattern: square coordinates over an octave scale on the plane z = 1.
            const double sx = square(engine);
            const double sy = square(engine);
            for (double scale : {210.0, 75.0, 30.0, 20.0}) {
                ASSERT_EQ(source.noise(sx / scale, sy / scale, 1.0),
                          referenceNoise(table, sx / scale, sy / scale, 1.0))
                    << sx << ", " << sy << " / " << scale;
            }
            // Halving a whole number leaves an offset of exactly 0 or 0.5, so this also lands on
            // lattice lines, where fades are 0.
            ASSERT_EQ(source.noise(sx * 0.5, sy * 0.5, 1.0), referenceNoise(table, sx * 0.5, sy * 0.5, 1.0));
            // Arbitrary points, negative and large, on lattice planes and off them.
            const double x = small(engine);
            const double y = large(engine);
            // The last two planes are drawn afresh for each i. The whole numbers have a z offset
            // of 0; the drawn ones will generally lie between planes.
            for (double z : {1.0, -3.0, 0.0, small(engine), large(engine)}) {
                ASSERT_EQ(source.noise(x, y, z), referenceNoise(table, x, y, z))
                    << x << ", " << y << ", " << z;
                // Swapping the arguments gives x the wide range as well, so both axes see small
                // and large cells.
                ASSERT_EQ(source.noise(y, x, z), referenceNoise(table, y, x, z))
                    << y << ", " << x << ", " << z;
            }
        }
    }
}

TEST(GradientNoise, MatchesTheWholeCubeAlgorithmAtCellEdges) {
    // Signed zeros, values a hair off a lattice line and the ends of the 32-bit range.
    const double edges[] = {0.0,
                            -0.0,
                            1e-300,
                            -1e-300,
                            0.9999999999999999,
                            -0.9999999999999999,
                            -1.0,
                            0.5,
                            255.99999999999997,
                            -256.0,
                            2147483647.5,
                            -2147483648.0,
                            1.0};
    const GradientNoise sources[] = {GradientNoise(), GradientNoise(8u)};
    for (const GradientNoise& source : sources) {
        for (double x : edges) {
            for (double y : edges) {
                for (double z : edges) {
                    // For 2147483647.5 the cell is 2147483647, masked to 255; the neighbour is
                    // found by adding 1 after masking, so nothing overflows. For -1e-300 the
                    // offset rounds to 1.0, which puts the full weight on the next corner.
                    ASSERT_EQ(source.noise(x, y, z), referenceNoise(source.table(), x, y, z))
                        << x << ", " << y << ", " << z;
                }
            }
        }
    }
}

} // namespace trevalon
