// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "map/Grass.hpp"

#include <cmath>

namespace trevalon {

namespace {
constexpr float TINT_SCALE = 511.0f;
constexpr int LOW_BYTE = 0xFF;
constexpr float INT_LIMIT = 2147483648.0f;
} // namespace

void Grass::applyData(const std::vector<float>& data) {
    if (data.empty()) {
        return;
    }
    // Heights of grass lie in [0.295, 0.5), which keeps the components within 150..255; the low byte
    // only matters for heights the generator never gives grass.
    const float scaled = data[0] * TINT_SCALE;
    if (!(std::fabs(scaled) < INT_LIMIT)) {
        return; // not a height at all (NaN or far out of range): keep the shade
    }
    const int value = static_cast<int>(scaled);
    shade = static_cast<std::uint8_t>(value & LOW_BYTE);
}

BlockState Grass::state() const {
    BlockState saved = Block::state();
    saved.shade = shade;
    return saved;
}

void Grass::restore(const BlockState& saved, const BlockNeighbours& neighbours) {
    Block::restore(saved, neighbours);
    shade = saved.shade;
}

std::vector<float> Grass::getData() const {
    // The height whose shade this is: the low byte of trunc(height * 511).
    if (shade == WHITE_SHADE) {
        return {};
    }
    return {(static_cast<float>(shade) + 0.5f) / TINT_SCALE};
}

} // namespace trevalon
