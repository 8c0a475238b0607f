// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/EntityPainter.hpp"

#include <algorithm>
#include <utility>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "data/GameData.hpp"
#include "entities/Entity.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {
constexpr float BAR_WIDTH = 20.0f;
constexpr float BAR_HEIGHT = 2.0f;
constexpr int FULL_ALPHA = 255;
const sf::Color BAR_BACK(127, 127, 127, 255);
const sf::Color BAR_HEALTH(0, 255, 0, 255);
} // namespace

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
