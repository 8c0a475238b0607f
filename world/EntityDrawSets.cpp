#include "world/EntityDrawSets.hpp"

#include "entities/Entity.hpp"

void EntityDrawSets::addEntity(Entity* entity) {
    if (entity == nullptr) {
        return;
    }
    (entity->isForeground() ? upper : lower).insert(entity);
}

void EntityDrawSets::removeEntity(Entity* entity) {
    upper.erase(entity);
    lower.erase(entity);
}

void EntityDrawSets::clear() {
    upper.clear();
    lower.clear();
}

void EntityDrawSets::draw(sf::RenderTarget& target, const sf::FloatRect& r) const {
    // Each entity is looked at once: a zoomed-out view keeps thousands of trees live, and walking
    // the sets again for every pass cost more than drawing the visible ones.
    const std::vector<Entity*> lowerShown = visibleIn(lower, r);
    const std::vector<Entity*> upperShown = visibleIn(upper, r);
    for (Entity* entity : lowerShown) {
        entity->draw(target);
    }
    for (Entity* entity : upperShown) {
        if (coversLower(*entity)) {
            entity->drawSeeThrough(target, CANOPY_ALPHA);
        } else {
            entity->draw(target);
        }
    }
    for (const std::vector<Entity*>* shown : {&lowerShown, &upperShown}) {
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
