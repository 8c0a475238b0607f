// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "map/Grass.hpp"

#include <cmath>

#include <SFML/Graphics/Sprite.hpp>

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
        return; // not a height at all (NaN or far out of range): keep the tint
    }
    const int value = static_cast<int>(scaled);
    const auto component = static_cast<sf::Uint8>(value & LOW_BYTE);
    tint.g = component;
    tint.b = component;
}

void Grass::applyToSprite(sf::Sprite& sprite) const {
    Block::applyToSprite(sprite);
    if (tint != sf::Color::White) {
        sprite.setColor(tint);
    }
}

BlockState Grass::state() const {
    BlockState saved = Block::state();
    saved.shade = tint.g;
    return saved;
}

void Grass::restore(const BlockState& saved, const Resources& resources, const BlockNeighbours& neighbours) {
    Block::restore(saved, resources, neighbours);
    tint.g = saved.shade;
    tint.b = saved.shade;
}

std::vector<float> Grass::getData() const {
    // The height whose tint this is: green and blue are the low byte of trunc(height * 511).
    if (tint == sf::Color::White) {
        return {};
    }
    return {(static_cast<float>(tint.g) + 0.5f) / TINT_SCALE};
}
