#include "app/Camera.hpp"

#include <cmath>
#include <cstdlib>

#include "data/GameData.hpp"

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
    const float width = worldView.getSize().x;
    if ((width < MIN_ZOOM_WIDTH && steps < 0) || (width > MAX_ZOOM_WIDTH && steps > 0)) {
        return;
    }
    const double base = steps < 0 ? STEP_DOWN_BASE : STEP_UP_BASE;
    worldView.zoom(static_cast<float>(std::pow(base, -std::abs(steps))));
}

void Camera::resize(sf::Vector2u clientSize) {
    if (clientSize.x == 0 || clientSize.y == 0) {
        return;
    }
    worldView.setSize(static_cast<float>(clientSize.x), static_cast<float>(clientSize.y));
}

sf::FloatRect Camera::visibleRect() const {
    const sf::Vector2f c = worldView.getCenter();
    const sf::Vector2f s = worldView.getSize();
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
}
