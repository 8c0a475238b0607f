// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/Generator.hpp"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace trevalon {

namespace {

struct Octave {
    double scale; // squares per noise unit
    int exponent; // sharpens the octave: n × (n + 0.5)^exponent
};

// Broad, sharply peaked landforms first, then ever finer and flatter detail.
constexpr std::array<Octave, 4> OCTAVES = {{{210.0, 7}, {75.0, 3}, {30.0, 0}, {20.0, 0}}};

constexpr double OCTAVE_WEIGHT = 0.25;
// Squares with two even coordinates fall on lattice points, where the noise is 0.5 and grass stays
// plain; sticks and trees need an odd coordinate.
constexpr double VEGETATION_SCALE = 0.5;
constexpr double PLANE_Z = 1.0;
constexpr double EXPONENT_BIAS = 0.5;

std::int32_t calendarSeconds() {
    return static_cast<std::int32_t>(std::time(nullptr));
}

double octaveTerm(const GradientNoise& source, const Octave& octave, double x, double y) {
    const double n = source.noise(x / octave.scale, y / octave.scale, PLANE_Z);
    // x^0 is 1, so flat octaves add n unchanged; skipping pow there changes no bit.
    return octave.exponent == 0 ? n : n * std::pow(n + EXPONENT_BIAS, octave.exponent);
}

GradientNoise sourceFromRand() {
    return GradientNoise(static_cast<std::uint32_t>(std::rand()));
}

} // namespace

Generator::Generator() : Generator(calendarSeconds()) {}

Generator::Generator(std::int32_t terrainSeed) : seed(terrainSeed) {
    std::srand(static_cast<unsigned>(seed));
    std::cout << "\nGenerator created with random seed : " << seed << "\n";
    // The order of the draws fixes the terrain: heights first, vegetation last.
    for (GradientNoise& source : heightSources) {
        source = sourceFromRand();
    }
    vegetation = sourceFromRand();
}

double Generator::heightAt(std::int32_t sx, std::int32_t sy) const {
    const double x = sx;
    const double y = sy;
    double sum = 0.0;
    for (int i = 0; i < HEIGHT_SOURCES; ++i) {
        sum += octaveTerm(heightSources[i], OCTAVES[i], x, y);
    }
    // Square (0, 0) is a lattice point of each octave, so n is 0.5 four times and the height is
    // 0.25 × 2 = 0.5, stone floor for any seed.
    return OCTAVE_WEIGHT * sum;
}

TerrainSample Generator::classify(std::int32_t sx, std::int32_t sy) const {
    const double height = heightAt(sx, sy);
    const TerrainKind kind = kindFor(
        height, [&] { return vegetation.noise(sx * VEGETATION_SCALE, sy * VEGETATION_SCALE, PLANE_Z); });
    return {kind, height};
}

TerrainKind Generator::vegetationKind(double m) {
    if (m < STICKS_BELOW) {
        return TerrainKind::GrassWithSticks;
    }
    if (m >= TREE_FROM) {
        return TerrainKind::GrassWithTree;
    }
    return TerrainKind::PlainGrass;
}

} // namespace trevalon
