// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "entities/Entity.hpp"

#include <algorithm>
#include <cmath>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "data/GameData.hpp"
#include "map/SquareGrid.hpp"

namespace {

constexpr double MIDDLE = 0.5;
constexpr double PI = 3.14159265358979323846;
constexpr double RADIANS_PER_DEGREE = PI / 180.0;
constexpr float BAR_WIDTH = 20.0f;
constexpr float BAR_HEIGHT = 2.0f;
const sf::Color BAR_BACK(127, 127, 127, 255);
const sf::Color BAR_HEALTH(0, 255, 0, 255);

// A missing link blocks like a wall, so that nothing walks off the generated map.
bool blocks(const Block* neighbour) {
    return neighbour == nullptr || neighbour->getInfo().solid;
}

} // namespace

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
    const Block& top = *square->top;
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

void Entity::updateSprite() {
    float px = static_cast<float>(x - WORLD_ORIGIN) * SQUARE_PIXELS;
    float py = static_cast<float>(y - WORLD_ORIGIN) * SQUARE_PIXELS;
    // The sprite turns about its top-left corner: step back from the centre along the turned diagonal.
    const double theta = sprite.getRotation() * RADIANS_PER_DEGREE + PI * 0.25;
    const sf::FloatRect local = sprite.getLocalBounds();
    const double radius =
        std::sqrt((local.height * 0.5) * (local.height * 0.5) + (local.width * 0.5) * (local.width * 0.5));
    px -= static_cast<float>(std::cos(theta) * radius);
    py -= static_cast<float>(std::sin(theta) * radius);
    sprite.setPosition(px, py);
    // Only a bare entity has no texture at all; it keeps an untextured sprite.
    if (const sf::Texture* texture = animation.currentTexture()) {
        sprite.setTexture(*texture, false);
    }
}

void Entity::onDeath() {}

void Entity::tick() {}

void Entity::hit(Entity* /*attacker*/, int damage) {
    health -= damage;
    if (health <= 0) {
        onDeath();
    }
}

void Entity::draw(sf::RenderTarget& /*target*/) {}

void Entity::drawSeeThrough(sf::RenderTarget& target, sf::Uint8 alpha) const {
    sf::Sprite faded(sprite);
    sf::Color colour = sprite.getColor();
    colour.a = static_cast<sf::Uint8>(colour.a * alpha / 255);
    faded.setColor(colour);
    target.draw(faded);
}

void Entity::drawHealthBar(sf::RenderTarget& target) {
    if (health == maxHealth) {
        return;
    }
    const sf::FloatRect bounds = sprite.getGlobalBounds();
    const sf::Vector2f corner(bounds.left + bounds.width * 0.5f - BAR_WIDTH * 0.5f,
                              bounds.top + bounds.height * 0.5f - BAR_HEIGHT * 0.5f);
    sf::RectangleShape back(sf::Vector2f(BAR_WIDTH, BAR_HEIGHT));
    back.setPosition(corner);
    back.setFillColor(BAR_BACK);
    // Integer division, as the bar is measured in whole pixels; a dead entity shows an empty bar
    // rather than one growing out to the left, and a health above the most shows a full one. The
    // product is taken in 64 bits: no health, however large, can overflow it.
    const long long shown = std::clamp(health, 0, std::max(0, maxHealth));
    const int width =
        maxHealth > 0 ? static_cast<int>(shown * static_cast<long long>(BAR_WIDTH) / maxHealth) : 0;
    sf::RectangleShape front(sf::Vector2f(static_cast<float>(width), BAR_HEIGHT));
    front.setPosition(corner);
    front.setFillColor(BAR_HEALTH);
    target.draw(back);
    target.draw(front);
}

sf::Vector2<double> Entity::getPosition() const {
    return {x, y};
}

bool Entity::contains(float px, float py) const {
    const sf::FloatRect b = sprite.getGlobalBounds();
    const float left = std::min(b.left, b.left + b.width);
    const float right = std::max(b.left, b.left + b.width);
    const float top = std::min(b.top, b.top + b.height);
    const float bottom = std::max(b.top, b.top + b.height);
    return left <= px && px < right && top <= py && py < bottom;
}

bool Entity::intersects(sf::FloatRect rect) const {
    return sprite.getGlobalBounds().intersects(rect);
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
