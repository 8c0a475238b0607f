// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace trevalon {

// One seeded source of Ken Perlin's improved noise over 3-D space, in double precision, mapped to 0 … 1.
// The terrain generator owns several and samples them for every square it classifies.
class GradientNoise {
public:
    // Entries 0 … 255 are a permutation of 0 … 255; entries 256 … 511 repeat them so that every hash step
    // can index up to 511 without wrapping.
    using PermutationTable = std::vector<std::int32_t>;

    // The 32-bit Mersenne Twister that draws the seeded shuffle. Written out here because the standard
    // library's shuffle and distributions differ between implementations and the world must not.
    class Twister {
    public:
        // Standard single-seed initialisation.
        explicit Twister(std::uint32_t seed);
        // Next tempered 32-bit output.
        std::uint32_t next();
        // Uniform index in 0 … bound - 1 (bound > 0), drawn by rejecting outputs from the incomplete
        // last bucket of 2^32 - 1.
        std::uint32_t below(std::uint32_t bound);

    private:
        void twist();

        static constexpr int STATE_WORDS = 624;
        std::array<std::uint32_t, STATE_WORDS> state{};
        int index = STATE_WORDS;
    };

    static constexpr int PERMUTATION_SIZE = 256;
    static constexpr int TABLE_SIZE = 2 * PERMUTATION_SIZE;

    // Holds the reference permutation of improved noise (151, 160, 137, …), doubled. It only lets owners
    // exist before their seed is known; the generator replaces it before sampling.
    GradientNoise();
    // Holds 0 … 255 shuffled by a Twister seeded with seed, doubled.
    explicit GradientNoise(std::uint32_t seed);

    GradientNoise(const GradientNoise&) = delete;
    GradientNoise& operator=(const GradientNoise&) = delete;
    // Moves transfer the table and leave the source empty; an empty source samples 0.5 everywhere.
    GradientNoise(GradientNoise&& other) noexcept;
    GradientNoise& operator=(GradientNoise&& other) noexcept;
    ~GradientNoise() = default;

    // Improved noise at (x, y, z) mapped from -1 … 1 to 0 … 1; exactly 0.5 at lattice points, repeating every
    // 256 units on each axis. Coordinates must lie within the 32-bit integer range.
    double noise(double x, double y, double z) const;

    // The doubled permutation (empty after being moved from).
    const PermutationTable& table() const { return permutation; }

private:
    // The whole cube when z has a fractional part.
    double noiseInSpace(double x, double y, double z) const;
    // The cube's near face when z lies on a lattice plane: its far face is then weighted by exactly 0, so
    // skipping it yields the same bits as the whole cube.
    double noiseOnPlane(double x, double y, std::int32_t zCell) const;

    void appendCopy();

    PermutationTable permutation;
};

} // namespace trevalon
