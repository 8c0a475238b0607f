// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Camera.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/GameData.hpp"

namespace trevalon {

namespace {

// Raised to -|steps|: steps down (< 0) shrink the area by 0.95 each, steps up enlarge it by 1 / 0.95.
constexpr double STEP_DOWN_BASE = 1.0526316165924072; // 1 / 0.95 in single precision
constexpr double STEP_UP_BASE = 0.949999988079071;    // 0.95 in single precision

} // namespace

void Camera::centreOn(double squareX, double squareY) {
    // The offset is exact in double; only the result is rounded to float before scaling.
    cameraCentre.x = static_cast<float>(squareX - WORLD_ORIGIN) * static_cast<float>(SQUARE_PIXELS);
    cameraCentre.y = static_cast<float>(squareY - WORLD_ORIGIN) * static_cast<float>(SQUARE_PIXELS);
    worldView.setCenter(cameraCentre);
}

void Camera::zoom(int steps) {
    const sf::Vector2f size = worldView.getSize();
    const float side = std::max(size.x, size.y);
    if ((size.x < MIN_ZOOM_WIDTH && steps < 0) || (side >= widestSide() && steps > 0)) {
        return;
    }
    const double base = steps < 0 ? STEP_DOWN_BASE : STEP_UP_BASE;
    const auto factor = static_cast<float>(std::pow(base, -std::abs(steps)));
    const float widest = widestSide();
    if (steps > 0 && side * factor >= widest) {
        // The last step ends at the limit exactly, the larger side on it, the other one in proportion.
        const float scale = widest / side;
        worldView.setSize(size.x == side ? widest : size.x * scale, size.y == side ? widest : size.y * scale);
        return;
    }
    worldView.zoom(factor);
}

void Camera::resize(sf::Vector2u client) {
    if (client.x == 0 || client.y == 0) {
        return;
    }
    clientSize = sf::Vector2f(static_cast<float>(client.x), static_cast<float>(client.y));
    worldView.setSize(clientSize);
}

float Camera::widestSide() const {
    return std::max({MAX_ZOOM_SIDE, clientSize.x, clientSize.y});
}

sf::FloatRect Camera::visibleRect() const {
    const sf::Vector2f c = worldView.getCenter();
    const sf::Vector2f s = worldView.getSize();
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}

} // namespace trevalon
