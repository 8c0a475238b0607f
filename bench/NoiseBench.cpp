// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Cost of one noise sample, ours against libnoise's gradient coherent noise (best quality, one octave) on the
// same points, and of classifying one square.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <vector>

#include <libnoise/noise.h>

#include "world/Generator.hpp"
#include "world/GradientNoise.hpp"

namespace trevalon {

namespace {

constexpr std::size_t POINT_COUNT = 4096; // a power of two, so cycling through them is a mask
constexpr std::int32_t AREA_START = 20000000;
constexpr std::int32_t AREA_SIDE = 64;
constexpr std::uint32_t NOISE_SEED = 12345;

struct Point {
    double x;
    double y;
};

// Squares of a block of chunks seen through the broadest octave, as the generator samples them.
std::vector<Point> gamePoints() {
    std::vector<Point> points;
    points.reserve(POINT_COUNT);
    for (std::size_t i = 0; i < POINT_COUNT; ++i) {
        const double sx = AREA_START + static_cast<double>(i % AREA_SIDE) * 3.0;
        const double sy = AREA_START + static_cast<double>(i / AREA_SIDE) * 5.0;
        points.push_back({sx / 30.0, sy / 30.0});
    }
    return points;
}

template <typename Sample> void runOverPoints(benchmark::State& state, Sample sample) {
    const std::vector<Point> points = gamePoints();
    std::size_t i = 0;
    for (auto _ : state) {
        const Point& p = points[i++ & (POINT_COUNT - 1)];
        benchmark::DoNotOptimize(sample(p));
    }
}

void BM_NoiseOnGamePlane(benchmark::State& state) {
    const GradientNoise source(NOISE_SEED);
    runOverPoints(state, [&](const Point& p) { return source.noise(p.x, p.y, 1.0); });
}
BENCHMARK(BM_NoiseOnGamePlane);

void BM_NoiseInSpace(benchmark::State& state) {
    const GradientNoise source(NOISE_SEED);
    runOverPoints(state, [&](const Point& p) { return source.noise(p.x, p.y, 1.375); });
}
BENCHMARK(BM_NoiseInSpace);

void BM_LibnoiseGradientCoherentBest(benchmark::State& state) {
    runOverPoints(state, [](const Point& p) {
        return noise::GradientCoherentNoise3D(p.x, p.y, 1.0, static_cast<int>(NOISE_SEED),
                                              noise::QUALITY_BEST);
    });
}
BENCHMARK(BM_LibnoiseGradientCoherentBest);

void BM_LibnoisePerlinOneOctaveBest(benchmark::State& state) {
    noise::module::Perlin perlin;
    perlin.SetOctaveCount(1);
    perlin.SetNoiseQuality(noise::QUALITY_BEST);
    perlin.SetSeed(static_cast<int>(NOISE_SEED));
    runOverPoints(state, [&](const Point& p) { return perlin.GetValue(p.x, p.y, 1.0); });
}
BENCHMARK(BM_LibnoisePerlinOneOctaveBest);

// The generator announces its seed on construction; keep that out of the benchmark table.
std::unique_ptr<Generator> quietGenerator(std::int32_t seed) {
    std::streambuf* console = std::cout.rdbuf(nullptr);
    auto generator = std::make_unique<Generator>(seed);
    std::cout.rdbuf(console); // also clears the failure state left by the missing buffer
    return generator;
}

void BM_Classify(benchmark::State& state) {
    const std::unique_ptr<Generator> generator = quietGenerator(static_cast<std::int32_t>(NOISE_SEED));
    std::int32_t i = 0;
    for (auto _ : state) {
        // Walk a 256-square-wide strip row by row, as chunks are filled.
        const std::int32_t sx = AREA_START + (i & 255);
        const std::int32_t sy = AREA_START + ((i >> 8) & 1023);
        benchmark::DoNotOptimize(generator->classify(sx, sy));
        ++i;
    }
}
BENCHMARK(BM_Classify);

} // namespace

} // namespace trevalon
