// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>

#include "world/GradientNoise.hpp"

namespace trevalon {

// What the world builds on a square.
enum class TerrainKind : std::int32_t {
    PlainGrass = 0,
    GrassWithTree = 1,
    GrassWithSticks = 2,
    Sand = 3,
    Water = 4,
    StoneWall = 5,
    StoneFloor = 6,
};

struct TerrainSample {
    TerrainKind kind = TerrainKind::PlainGrass;
    double height = 0.0; // blended height, also tints grass
};

// Decides the terrain of every square from four height sources and one vegetation source. The answer
// depends only on the square and the seed, so rebuilt squares come back the same.
class Generator {
public:
    // Seeds from the calendar clock, as every run of the game does.
    Generator();
    // Seeds the C library generator with seed, announces it on standard output and draws the five
    // source seeds from rand: what a run started in that very second gets. Nothing else of the game
    // draws from rand; what the squares draw (the start square, the sticks' turns, the blocks' texture
    // variants) comes from getSeed().
    explicit Generator(std::int32_t seed);

    Generator(const Generator&) = delete;
    Generator& operator=(const Generator&) = delete;
    Generator(Generator&&) noexcept = default;
    Generator& operator=(Generator&&) noexcept = default;
    ~Generator() = default;

    // Kind and height of square (sx, sy); the same square always gives the same sample. Leaves rand alone.
    TerrainSample classify(std::int32_t sx, std::int32_t sy) const;

    // Blended height of square (sx, sy): the mean of the four octave terms.
    double heightAt(std::int32_t sx, std::int32_t sy) const;

    // The seed the terrain comes from, as announced.
    std::int32_t getSeed() const { return seed; }

    // Kind for a height; vegetation() is called for the vegetation sample only inside the grass band
    // 0.295 <= height < 0.41, so the vegetation source is never sampled elsewhere.
    template <typename VegetationSample>
    static TerrainKind kindFor(double height, VegetationSample&& vegetation);

    // Kind inside the grass band for vegetation sample m: sticks below 0.35, a tree from 0.75, else plain.
    static TerrainKind vegetationKind(double m);

    static constexpr double WATER_BELOW = 0.28;
    static constexpr double SAND_BELOW = 0.295;
    static constexpr double VEGETATION_BELOW = 0.41;
    static constexpr double GRASS_BELOW = 0.5;
    static constexpr double STONE_FLOOR_BELOW = 0.51;
    static constexpr double STICKS_BELOW = 0.35;
    static constexpr double TREE_FROM = 0.75;

private:
    static constexpr int HEIGHT_SOURCES = 4;

    std::int32_t seed = 0;
    std::array<GradientNoise, HEIGHT_SOURCES> heightSources;
    GradientNoise vegetation;
};

template <typename VegetationSample>
TerrainKind Generator::kindFor(double height, VegetationSample&& vegetation) {
    if (height < WATER_BELOW) {
        return TerrainKind::Water;
    }
    if (height < SAND_BELOW) {
        return TerrainKind::Sand;
    }
    if (height < VEGETATION_BELOW) {
        return vegetationKind(vegetation());
    }
    if (height < GRASS_BELOW) {
        return TerrainKind::PlainGrass;
    }
    if (height < STONE_FLOOR_BELOW) {
        return TerrainKind::StoneFloor;
    }
    return TerrainKind::StoneWall;
}

} // namespace trevalon
