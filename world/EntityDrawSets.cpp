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
    const auto pass = [&r](const std::set<Entity*>& entities, auto&& step) {
        for (Entity* entity : entities) {
            if (entity->intersects(r)) {
                step(*entity);
            }
        }
    };
    const auto drawSprite = [&target](Entity& entity) { entity.draw(target); };
    const auto drawUpper = [this, &target](Entity& entity) {
        if (coversLower(entity)) {
            entity.drawSeeThrough(target, CANOPY_ALPHA);
        } else {
            entity.draw(target);
        }
    };
    const auto drawBar = [&target](Entity& entity) { entity.drawHealthBar(target); };
    pass(lower, drawSprite);
    pass(upper, drawUpper);
    pass(lower, drawBar);
    pass(upper, drawBar);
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
