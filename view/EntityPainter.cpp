// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/EntityPainter.hpp"

#include <algorithm>
#include <utility>

#include <SFML/Graphics/CircleShape.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "data/GameData.hpp"
#include "entities/Entity.hpp"
#include "entities/Player.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {
constexpr float BAR_WIDTH = 20.0f;
constexpr float BAR_HEIGHT = 2.0f;
constexpr int FULL_ALPHA = 255;
const sf::Color BAR_BACK(127, 127, 127, 255);
const sf::Color BAR_HEALTH(0, 255, 0, 255);
// The ring is 2 window pixels wide in a 1-pixel dark rim, so that it reads on sand and on grass alike.
constexpr float MARKER_SCREEN_WIDTH = 2.0f;
constexpr float MARKER_SCREEN_RIM = 1.0f;
const sf::Color MARKER_RIM(20, 16, 8, 170);
constexpr std::size_t MARKER_POINTS = 40;

// World pixels per window pixel in the target's view: above 1 once zoomed out.
float worldPerScreenPixel(const sf::RenderTarget& target) {
    const float across = static_cast<float>(target.getSize().x);
    return across > 0.0f ? target.getView().getSize().x / across : 1.0f;
}

// A ring of that radius and width (world pixels) around centre, its width inside the radius.
sf::CircleShape ring(sf::Vector2f centre, float radius, float width, sf::Color colour) {
    sf::CircleShape shape(radius, MARKER_POINTS);
    shape.setOrigin(radius, radius);
    shape.setPosition(centre);
    shape.setFillColor(sf::Color::Transparent);
    shape.setOutlineColor(colour);
    shape.setOutlineThickness(-width);
    return shape;
}
} // namespace

const sf::Color EntityPainter::MARKER_COLOUR(255, 228, 96, 235);

namespace {

// Every entity picture of the texture table, by key: a new kind of entity is drawn by its key alone.
EntityPainter::FrameSets entityFrames(const Resources& resources) {
    EntityPainter::FrameSets frames;
    for (const TextureEntry& entry : textureTable) {
        if (entry.folder == "entities") {
            frames.emplace(std::string(entry.key), resources.textures(entry.key));
        }
    }
    return frames;
}

} // namespace

EntityPainter::EntityPainter(const Resources& resources) : EntityPainter(entityFrames(resources)) {}

EntityPainter::EntityPainter(FrameSets frames) : framesByKey(std::move(frames)) {}

sf::Sprite EntityPainter::sprite(const Entity& entity) const {
    sf::Sprite picture;
    const auto found = framesByKey.find(entity.pictureKey());
    if (found != framesByKey.end()) {
        if (const sf::Texture* texture = frameOf(found->second, entity.getAnimation())) {
            picture.setTexture(*texture, false);
        }
    }
    picture.setPosition(entity.pictureCorner());
    picture.setRotation(entity.facing());
    return picture;
}

const sf::Texture* EntityPainter::frameOf(const TextureSet& frames, const Animation& animation) {
    return frames.frameOrFallback(animation.shownFrame());
}

void EntityPainter::draw(const Entity& entity, sf::RenderTarget& target) const {
    target.draw(sprite(entity));
}

void EntityPainter::drawSeeThrough(const Entity& entity, sf::RenderTarget& target, sf::Uint8 alpha) const {
    sf::Sprite faded = sprite(entity);
    sf::Color colour = faded.getColor();
    colour.a = static_cast<sf::Uint8>(colour.a * alpha / FULL_ALPHA);
    faded.setColor(colour);
    target.draw(faded);
}

void EntityPainter::drawMarker(const Entity& entity, sf::RenderTarget& target) const {
    if (dynamic_cast<const Player*>(&entity) == nullptr) {
        return;
    }
    const float perPixel = worldPerScreenPixel(target);
    const float width = MARKER_SCREEN_WIDTH * perPixel;
    const float rim = MARKER_SCREEN_RIM * perPixel;
    const float radius = std::max(MARKER_RADIUS, MARKER_SCREEN_RADIUS * perPixel);
    const sf::FloatRect box = entity.hitBox();
    const sf::Vector2f centre(box.left + box.width * 0.5f, box.top + box.height * 0.5f);
    target.draw(ring(centre, radius + rim, width + 2.0f * rim, MARKER_RIM));
    target.draw(ring(centre, radius, width, MARKER_COLOUR));
}

void EntityPainter::drawHealthBar(const Entity& entity, sf::RenderTarget& target) const {
    const int health = entity.getHealth();
    const int maxHealth = entity.getMaxHealth();
    if (health == maxHealth) {
        return;
    }
    const sf::FloatRect bounds = entity.hitBox();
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

} // namespace trevalon
