// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TerrainModel.hpp"

#include <gtest/gtest.h>

#include "data/GameData.hpp"
#include "support/ScreenLayout.hpp"

namespace trevalon {

namespace e2e {

// Answers terrain queries by offset from the start square, asking the generator on first use and
// the samples map afterwards, and turns offsets into window pixels.
TerrainModel::TerrainModel(const Start& start) : start(start) {
    testing::internal::CaptureStdout(); // the generator announces its seed
    generator = std::make_unique<Generator>(start.seed);
    testing::internal::GetCapturedStdout();
}

TerrainSample TerrainModel::sample(Offset o) const {
    // One lookup serves both cases: a new key gets an empty sample, filled in below, and a known
    // key keeps its value.
    const auto [known, added] = samples.try_emplace({o.dx, o.dy});
    if (added) {
        known->second = generator->classify(start.x + o.dx, start.y + o.dy);
    }
    return known->second;
}

sf::IntRect squareArea(Offset o, sf::Vector2i camera) {
    return {CENTRE + o.dx * SQUARE_PIXELS - camera.x, CENTRE + o.dy * SQUARE_PIXELS - camera.y, SQUARE_PIXELS,
            SQUARE_PIXELS};
}

} // namespace e2e

} // namespace trevalon
