// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/EntityDrawSets.hpp"

#include <algorithm>

#include "data/Signature.hpp"
#include "entities/Entity.hpp"

void EntityDrawSets::addEntity(Entity* entity) {
    if (entity == nullptr) {
        return;
    }
    if ((entity->isForeground() ? upper : lower).insert(entity).second) {
        ++changes;
    }
}

void EntityDrawSets::removeEntity(Entity* entity) {
    if (upper.erase(entity) + lower.erase(entity) > 0) {
        ++changes;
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
    // Each entity is looked at once: a zoomed-out view keeps thousands of trees live, and walking
    // the sets again for every pass cost more than drawing the visible ones.
    std::vector<Entity*> lowerShown = visibleIn(lower, r);
    drawnUpper = visibleIn(upper, r);
    for (Entity* entity : lowerShown) {
        entity->draw(target);
    }
    for (Entity* entity : drawnUpper) {
        if (coversLower(*entity)) {
            entity->drawSeeThrough(target, CANOPY_ALPHA);
        } else {
            entity->draw(target);
        }
    }
    for (const std::vector<Entity*>* shown : {&lowerShown, &drawnUpper}) {
        for (Entity* entity : *shown) {
            entity->drawHealthBar(target);
        }
    }
}

std::vector<Entity*> EntityDrawSets::visibleIn(const std::set<Entity*>& entities, const sf::FloatRect& r) {
    std::vector<Entity*> shown;
    for (Entity* entity : entities) {
        if (entity->intersects(r)) {
            shown.push_back(entity);
        }
    }
    return shown;
}

bool EntityDrawSets::coversLower(const Entity& entity) const {
    const sf::FloatRect bounds = entity.getSprite().getGlobalBounds();
    for (const Entity* under : lower) {
        if (bounds.intersects(under->getSprite().getGlobalBounds())) {
            return true;
        }
    }
    return false;
}

std::uint64_t EntityDrawSets::signature() const {
    Signature signature;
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
