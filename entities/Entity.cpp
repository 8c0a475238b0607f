// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "entities/Entity.hpp"

#include <algorithm>
#include <cmath>

#include "data/GameData.hpp"
#include "map/Square.hpp"
#include "map/SquareGrid.hpp"

namespace trevalon {

namespace {

constexpr double MIDDLE = 0.5;
constexpr double PI = 3.14159265358979323846;
constexpr double RADIANS_PER_DEGREE = PI / 180.0;
constexpr float FULL_TURN = 360.0f;
// The single-precision pi and the arithmetic the drawing library turns pictures with, so that the
// hit box is exactly the bounds the turned picture has on screen.
constexpr float PICTURE_PI = 3.141592654f;
constexpr float HALF_TURN = 180.0f;

// A missing link blocks like a wall, so that nothing walks off the generated map.
bool blocks(const Block* neighbour) {
    return neighbour == nullptr || neighbour->getInfo().solid;
}

// The neighbour direction of a unit step (dx, dy), or -1 for none.
int directionOf(int dx, int dy) {
    for (int d = 0; d < Direction::Count; ++d) {
        if (Direction::offsetX(d) == dx && Direction::offsetY(d) == dy) {
            return d;
        }
    }
    return -1;
}

// Whether the side of square toward (dx, dy) stops an entity, as resolveCollisions has it.
bool sideBlocks(const Square& square, int dx, int dy) {
    const int direction = directionOf(dx, dy);
    return direction < 0 || blocks(square.top()->neighbour(direction));
}

} // namespace

void Entity::slideTowardOpening(int forwardX, int forwardY, double distance) {
    if (grid == nullptr || distance <= 0.0 || (forwardX == 0) == (forwardY == 0)) {
        return;
    }
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y);
    const Square* square = grid->findSquare(cx, cy);
    if (square == nullptr || !sideBlocks(*square, forwardX, forwardY)) {
        return; // nothing stops the walk
    }
    // Across the walk: x when walking up or down, y when walking left or right.
    const bool acrossIsX = forwardX == 0;
    double& across = acrossIsX ? x : y;
    const int cell = acrossIsX ? cx : cy;
    const double within = across - cell;
    const int side = within < OPENING_GUIDE ? -1 : (within > 1.0 - OPENING_GUIDE ? 1 : 0);
    if (side == 0) {
        return; // too far from either edge: blocked as any wall blocks
    }
    const int sideX = acrossIsX ? side : 0;
    const int sideY = acrossIsX ? 0 : side;
    if (sideBlocks(*square, sideX, sideY)) {
        return; // no way along the wall
    }
    const Square* beside = grid->findSquare(cx + sideX, cy + sideY);
    if (beside == nullptr || sideBlocks(*beside, forwardX, forwardY)) {
        return; // no opening there
    }
    const double opening = cell + side + MIDDLE;
    across += side * std::min(distance, std::abs(opening - across));
}

void Entity::resolveCollisions() {
    if (grid == nullptr) {
        return;
    }
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y);
    const Square* square = grid->findSquare(cx, cy);
    if (square == nullptr) {
        return;
    }
    const Block& top = *square->top();
    const double middleX = cx + MIDDLE;
    const double middleY = cy + MIDDLE;
    if (blocks(top.neighbour(Direction::W)) && x < middleX) {
        x = middleX;
    }
    if (blocks(top.neighbour(Direction::N)) && y < middleY) {
        y = middleY;
    }
    if (blocks(top.neighbour(Direction::E)) && x > middleX) {
        x = middleX;
    }
    if (blocks(top.neighbour(Direction::S)) && y > middleY) {
        y = middleY;
    }
}

void Entity::updatePlacement() {
    float px = static_cast<float>(x - WORLD_ORIGIN) * SQUARE_PIXELS;
    float py = static_cast<float>(y - WORLD_ORIGIN) * SQUARE_PIXELS;
    // The picture turns about its top-left corner: step back from the centre along the turned diagonal.
    const double theta = facingDegrees * RADIANS_PER_DEGREE + PI * 0.25;
    const sf::Vector2f size = placedSize();
    const double radius = std::sqrt((size.y * 0.5) * (size.y * 0.5) + (size.x * 0.5) * (size.x * 0.5));
    px -= static_cast<float>(std::cos(theta) * radius);
    py -= static_cast<float>(std::sin(theta) * radius);
    corner = sf::Vector2f(px, py);
    sized = true;
}

void Entity::turnTo(float degrees) {
    facingDegrees = static_cast<float>(std::fmod(degrees, FULL_TURN));
    if (facingDegrees < 0) {
        facingDegrees += FULL_TURN;
    }
}

sf::FloatRect Entity::hitBox() const {
    const float angle = -facingDegrees * PICTURE_PI / HALF_TURN;
    const float cosine = static_cast<float>(std::cos(angle));
    const float sine = static_cast<float>(std::sin(angle));
    const sf::Vector2f size = placedSize();
    const auto turned = [&](float px, float py) {
        return sf::Vector2f(cosine * px + sine * py + corner.x, -sine * px + cosine * py + corner.y);
    };
    const sf::Vector2f points[] = {turned(0.0f, 0.0f), turned(0.0f, size.y), turned(size.x, 0.0f),
                                   turned(size.x, size.y)};
    float left = points[0].x;
    float top = points[0].y;
    float right = points[0].x;
    float bottom = points[0].y;
    for (const sf::Vector2f& point : points) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
    }
    return sf::FloatRect(left, top, right - left, bottom - top);
}

void Entity::onDeath() {}

void Entity::tick() {}

void Entity::hit(Entity* /*attacker*/, int damage) {
    // Health is not clamped and may go below 0, which isDead and drawHealthBar both allow for.
    health -= damage;
    if (health <= 0) {
        onDeath();
    }
}

sf::Vector2<double> Entity::getPosition() const {
    return {x, y};
}

bool Entity::contains(float px, float py) const {
    const sf::FloatRect b = hitBox();
    const float left = std::min(b.left, b.left + b.width);
    const float right = std::max(b.left, b.left + b.width);
    const float top = std::min(b.top, b.top + b.height);
    const float bottom = std::max(b.top, b.top + b.height);
    return left <= px && px < right && top <= py && py < bottom;
}

bool Entity::intersects(sf::FloatRect rect) const {
    return hitBox().intersects(rect);
}

ItemStack Entity::getDrop() const {
    return drop;
}

bool Entity::isDead() const {
    return health <= 0;
}

bool Entity::isForeground() const {
    return foreground;
}

std::string_view Entity::pictureKey() const {
    return {};
}

} // namespace trevalon
