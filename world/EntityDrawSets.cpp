/*
 * Keeps the entities to draw in two sets of borrowed pointers, draws those in view in layers, and
 * condenses their look into one number. draw notes the upper entities it found in view in
 * drawnUpper, and signature reads that list, so its answer depends on the last draw. An entity
 * must be removed before it is destroyed, because both follow the pointers.
 */
#include "world/EntityDrawSets.hpp"

#include <algorithm>

#include "data/Signature.hpp"
#include "entities/Entity.hpp"

void EntityDrawSets::addEntity(Entity* entity) {
    if (entity == nullptr) {
        return;
    }
    // Only a real insertion counts as a change.
    if ((entity->isForeground() ? upper : lower).insert(entity).second) {
        ++changes;
    }
}

void EntityDrawSets::removeEntity(Entity* entity) {
    if (upper.erase(entity) + lower.erase(entity) > 0) {
        ++changes;
        // signature would otherwise follow this pointer before the next draw refills the list.
        drawnUpper.erase(std::remove(drawnUpper.begin(), drawnUpper.end(), entity), drawnUpper.end());
    }
}

void EntityDrawSets::clear() {
    upper.clear();
    lower.clear();
    drawnUpper.clear();
    ++changes;
}

void EntityDrawSets::draw(sf::RenderTarget& target, const sf::FloatRect& r) {
    drawnUpper.clear();
    for (Entity* entity : upper) {
        if (entity->intersects(r)) {
            drawnUpper.push_back(entity);
        }
    }
    const auto pass = [&r](const std::set<Entity*>& entities, auto&& step) {
        for (Entity* entity : entities) {
            if (entity->intersects(r)) {
                step(*entity);
            }
        }
    };
    const auto drawSprite = [&target](Entity& entity) { entity.draw(target); };
    const auto drawBar = [&target](Entity& entity) { entity.drawHealthBar(target); };
    const auto drawnPass = [this](auto&& step) {
        for (Entity* entity : drawnUpper) {
            step(*entity);
        }
    };
    pass(lower, drawSprite);
    drawnPass(drawSprite);
    pass(lower, drawBar);
    drawnPass(drawBar);
}

std::uint64_t EntityDrawSets::signature() const {
    Signature signature;
    // changes tells apart what the sizes cannot: one entity removed and another added leaves the
    // sizes equal but raises changes by 2.
    signature.add(changes).add(lower.size()).add(upper.size());
    for (const Entity* entity : lower) {
        sign(signature, *entity);
    }
    for (const Entity* entity : drawnUpper) {
        sign(signature, *entity);
    }
    return signature.value();
}

void EntityDrawSets::sign(Signature& signature, const Entity& entity) {
    const sf::Sprite& sprite = entity.getSprite();
    signature.add(&entity).add(sprite.getPosition()).add(sprite.getRotation()).add(sprite.getScale());
    signature.add(sprite.getOrigin()).add(sprite.getTexture()).add(sprite.getTextureRect());
    signature.add(sprite.getColor()).add(entity.getHealth()).add(entity.getMaxHealth());
}
