#include "world/EntityDrawSets.hpp"

#include "data/Signature.hpp"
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
    const auto drawBar = [&target](Entity& entity) { entity.drawHealthBar(target); };
    pass(lower, drawSprite);
    pass(upper, drawSprite);
    pass(lower, drawBar);
    pass(upper, drawBar);
}

std::uint64_t EntityDrawSets::signature() const {
    Signature signature;
    for (const std::set<Entity*>* entities : {&lower, &upper}) {
        signature.add(entities->size());
        for (const Entity* entity : *entities) {
            const sf::Sprite& sprite = entity->getSprite();
            signature.add(entity).add(sprite.getPosition()).add(sprite.getRotation()).add(sprite.getScale());
            signature.add(sprite.getOrigin()).add(sprite.getTexture()).add(sprite.getTextureRect());
            signature.add(sprite.getColor()).add(entity->getHealth()).add(entity->getMaxHealth());
        }
    }
    return signature.value();
}
