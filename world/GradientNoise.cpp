// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/GradientNoise.hpp"

#include <limits>
#include <utility>

namespace trevalon {

namespace {

// Ken Perlin's published permutation for improved noise.
constexpr std::array<std::int32_t, GradientNoise::PERMUTATION_SIZE> REFERENCE_PERMUTATION = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

constexpr std::int32_t CELL_MASK = 255;
constexpr std::int32_t GRADIENT_MASK = 15; // twelve cube-edge gradients, four of them twice

// Mersenne Twister constants (MT19937).
constexpr std::uint32_t INIT_MULTIPLIER = 1812433253u;
constexpr int SHIFT_PERIOD = 397;
constexpr std::uint32_t MATRIX_A = 0x9908b0dfu;
constexpr std::uint32_t UPPER_MASK = 0x80000000u;
constexpr std::uint32_t LOWER_MASK = 0x7fffffffu;
constexpr std::uint32_t TEMPER_B = 0x9d2c5680u;
constexpr std::uint32_t TEMPER_C = 0xefc60000u;

double fade(double t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}

double lerp(double t, double a, double b) {
    return a + t * (b - a);
}

double grad(std::int32_t hash, double x, double y, double z) {
    const std::int32_t h = hash & GRADIENT_MASK;
    const double first = h < 8 ? x : y;
    const double second = h < 4 ? y : (h == 12 || h == 14 ? x : z);
    return ((hash & 1) == 0 ? first : -first) + ((hash & 2) == 0 ? second : -second);
}

// grad() with a zero z offset, as x × GRADIENT_X[h] + y × GRADIENT_Y[h]. Each row takes the x and y terms
// that grad() takes, with the same signs, so a sum of two terms rounds identically; where grad() adds ±z
// (a zero) this adds 0 × x or 0 × y instead, which can only change the sign of a zero result.
constexpr std::array<double, 16> GRADIENT_X = {1, -1, 1, -1, 1, -1, 1, -1, 0, 0, 0, 0, 1, 0, -1, 0};
constexpr std::array<double, 16> GRADIENT_Y = {1, 1, -1, -1, 0, 0, 0, 0, 1, -1, 1, -1, 1, -1, 1, -1};

double gradOnPlane(std::int32_t hash, double x, double y) {
    const std::size_t h = static_cast<std::size_t>(hash & GRADIENT_MASK);
    return x * GRADIENT_X[h] + y * GRADIENT_Y[h];
}

// A coordinate split into its lattice cell (low 8 bits of the floor) and its offset in the cell. Equal to
// floor() for coordinates in the 32-bit range but without a library call; the one difference, -0 giving
// the offset -0 instead of +0, only flips the sign of zero terms, which the final "+ 1" erases.
struct Cell {
    std::int32_t index;
    double offset;
};

Cell cellOf(double coordinate) {
    std::int32_t floored = static_cast<std::int32_t>(coordinate);
    if (coordinate < floored) {
        --floored; // truncation rounded a negative coordinate up
    }
    return {floored & CELL_MASK, coordinate - floored};
}

double toUnitRange(double signedNoise) {
    return (signedNoise + 1.0) * 0.5;
}

} // namespace

GradientNoise::Twister::Twister(std::uint32_t seed) {
    state[0] = seed;
    for (int i = 1; i < STATE_WORDS; ++i) {
        const std::uint32_t previous = state[i - 1];
        state[i] = INIT_MULTIPLIER * (previous ^ (previous >> 30)) + static_cast<std::uint32_t>(i);
    }
}

void GradientNoise::Twister::twist() {
    for (int i = 0; i < STATE_WORDS; ++i) {
        const std::uint32_t y = (state[i] & UPPER_MASK) | (state[(i + 1) % STATE_WORDS] & LOWER_MASK);
        state[i] = state[(i + SHIFT_PERIOD) % STATE_WORDS] ^ (y >> 1) ^ ((y & 1u) != 0 ? MATRIX_A : 0u);
    }
    index = 0;
}

std::uint32_t GradientNoise::Twister::next() {
    if (index >= STATE_WORDS) {
        twist();
    }
    std::uint32_t y = state[index++];
    y ^= y >> 11;
    y ^= (y << 7) & TEMPER_B;
    y ^= (y << 15) & TEMPER_C;
    y ^= y >> 18;
    return y;
}

std::uint32_t GradientNoise::Twister::below(std::uint32_t bound) {
    constexpr std::uint32_t maxOutput = std::numeric_limits<std::uint32_t>::max();
    const std::uint32_t fullBuckets = maxOutput / bound;
    const bool noPartialBucket = maxOutput % bound == bound - 1;
    std::uint32_t r = next();
    while (r / bound >= fullBuckets && !noPartialBucket) {
        r = next();
    }
    return r % bound;
}

GradientNoise::GradientNoise() : permutation(REFERENCE_PERMUTATION.begin(), REFERENCE_PERMUTATION.end()) {
    appendCopy();
}

GradientNoise::GradientNoise(std::uint32_t seed) : permutation(PERMUTATION_SIZE) {
    for (int i = 0; i < PERMUTATION_SIZE; ++i) {
        permutation[i] = i;
    }
    // Forward shuffle: entry i swaps with an index drawn from 0 … i.
    Twister twister(seed);
    for (int i = 1; i < PERMUTATION_SIZE; ++i) {
        const std::uint32_t j = twister.below(static_cast<std::uint32_t>(i + 1));
        if (j != static_cast<std::uint32_t>(i)) {
            std::swap(permutation[i], permutation[j]);
        }
    }
    appendCopy();
}

GradientNoise::GradientNoise(GradientNoise&& other) noexcept : permutation(std::move(other.permutation)) {
    other.permutation.clear();
}

GradientNoise& GradientNoise::operator=(GradientNoise&& other) noexcept {
    if (this != &other) {
        permutation = std::move(other.permutation);
        other.permutation.clear();
    }
    return *this;
}

void GradientNoise::appendCopy() {
    permutation.reserve(TABLE_SIZE);
    for (int i = 0; i < PERMUTATION_SIZE; ++i) {
        permutation.push_back(permutation[i]);
    }
}

double GradientNoise::noise(double x, double y, double z) const {
    if (permutation.size() != TABLE_SIZE) {
        return toUnitRange(0.0);
    }
    // On a lattice plane the far face's weight is fade(0) = 0, and near + 0 × (far - near) is near itself
    // because far is finite: the near face alone gives the whole cube's bits (up to a zero's sign, which
    // the "+ 1" of the mapping erases). The game always samples the plane z = 1.
    const Cell cz = cellOf(z);
    if (cz.offset == 0.0) {
        return noiseOnPlane(x, y, cz.index);
    }
    return noiseInSpace(x, y, z);
}

double GradientNoise::noiseOnPlane(double x, double y, std::int32_t zCell) const {
    const std::int32_t* p = permutation.data();
    const Cell cx = cellOf(x);
    const Cell cy = cellOf(y);
    const double xf = cx.offset;
    const double yf = cy.offset;
    const double u = fade(xf);
    const double v = fade(yf);

    const std::int32_t a = p[cx.index] + cy.index;
    const std::int32_t b = p[cx.index + 1] + cy.index;
    const double g00 = gradOnPlane(p[p[a] + zCell], xf, yf);
    const double g10 = gradOnPlane(p[p[b] + zCell], xf - 1, yf);
    const double g01 = gradOnPlane(p[p[a + 1] + zCell], xf, yf - 1);
    const double g11 = gradOnPlane(p[p[b + 1] + zCell], xf - 1, yf - 1);
    return toUnitRange(lerp(v, lerp(u, g00, g10), lerp(u, g01, g11)));
}

double GradientNoise::noiseInSpace(double x, double y, double z) const {
    const std::int32_t* p = permutation.data();
    const Cell cx = cellOf(x);
    const Cell cy = cellOf(y);
    const Cell cz = cellOf(z);
    const double xf = cx.offset;
    const double yf = cy.offset;
    const double zf = cz.offset;
    const double u = fade(xf);
    const double v = fade(yf);
    const double w = fade(zf);

    const std::int32_t a = p[cx.index] + cy.index;
    const std::int32_t aa = p[a] + cz.index;
    const std::int32_t ab = p[a + 1] + cz.index;
    const std::int32_t b = p[cx.index + 1] + cy.index;
    const std::int32_t ba = p[b] + cz.index;
    const std::int32_t bb = p[b + 1] + cz.index;
    const double nearFace = lerp(v, lerp(u, grad(p[aa], xf, yf, zf), grad(p[ba], xf - 1, yf, zf)),
                                 lerp(u, grad(p[ab], xf, yf - 1, zf), grad(p[bb], xf - 1, yf - 1, zf)));
    const double farFace =
        lerp(v, lerp(u, grad(p[aa + 1], xf, yf, zf - 1), grad(p[ba + 1], xf - 1, yf, zf - 1)),
             lerp(u, grad(p[ab + 1], xf, yf - 1, zf - 1), grad(p[bb + 1], xf - 1, yf - 1, zf - 1)));
    return toUnitRange(lerp(w, nearFace, farFace));
}

} // namespace trevalon
