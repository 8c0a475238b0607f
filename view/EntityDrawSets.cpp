// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/EntityDrawSets.hpp"

#include <algorithm>
#include <utility>

#include "data/Signature.hpp"
#include "entities/Entity.hpp"

namespace trevalon {

// Sorts entities into an upper and a lower set and draws them in passes: lower pictures, upper
// pictures, markers, then health bars. Each draw leaves the visible upper entities in drawnUpper,
// which signature reads to avoid walking the whole upper set. The changes counter rises with every
// registration, removal, clearing or change of painter, so signature notices those as well.
// Entities are held as plain pointers and must be removed before they are destroyed.
void EntityDrawSets::addEntity(Entity* entity) {
    if (entity == nullptr) {
        return;
    }
    if ((entity->isForeground() ? upper : lower).insert(entity).second) {
        ++changes;
    }
}

void EntityDrawSets::removeEntity(Entity* entity) {
    // Tries both sets by address, so the entity is not dereferenced or asked for isForeground
    // again.
    if (upper.erase(entity) + lower.erase(entity) > 0) {
        ++changes;
        // signature dereferences what the last draw left here, so a removed entity must not stay
        // until the next draw.
        drawnUpper.erase(std::remove(drawnUpper.begin(), drawnUpper.end(), entity), drawnUpper.end());
    }
}

void EntityDrawSets::clear() {
    upper.clear();
    lower.clear();
    drawnUpper.clear();
    ++changes;
}

void EntityDrawSets::paintWith(const Resources& resources) {
    paintWith(std::make_unique<const EntityPainter>(resources));
}

void EntityDrawSets::paintWith(std::unique_ptr<const EntityPainter> entityPainter) {
    painter = entityPainter != nullptr ? std::move(entityPainter) : std::make_unique<const EntityPainter>();
    // Counted although no entity came or went, since the same entities now look different.
    ++changes;
}

void EntityDrawSets::draw(sf::RenderTarget& target, const sf::FloatRect& r) {
    // Each entity is looked at once: a zoomed-out view keeps thousands of trees live, and walking
    // the sets again for every pass cost more than drawing the visible ones.
    std::vector<Entity*> lowerShown = visibleIn(lower, r);
    // Kept in a member rather than a local list, because signature needs it after the draw.
    drawnUpper = visibleIn(upper, r);
    for (const Entity* entity : lowerShown) {
        painter->draw(*entity, target);
    }
    for (const Entity* entity : drawnUpper) {
        if (coversLower(*entity)) {
            painter->drawSeeThrough(*entity, target, CANOPY_ALPHA);
        } else {
            painter->draw(*entity, target);
        }
    }
    // Over every canopy, so that no tree ever hides where the player is.
    for (const Entity* entity : lowerShown) {
        painter->drawMarker(*entity, target);
    }
    for (const std::vector<Entity*>* shown : {&lowerShown, &drawnUpper}) {
        for (const Entity* entity : *shown) {
            painter->drawHealthBar(*entity, target);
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
    const sf::FloatRect bounds = entity.hitBox();
    // Compares with the whole lower set, not just the visible part: a lower entity outside r can
    // still overlap an upper one that reaches into it.
    for (const Entity* under : lower) {
        if (bounds.intersects(under->hitBox())) {
            return true;
        }
    }
    return false;
}

std::uint64_t EntityDrawSets::signature() const {
    Signature signature;
    // The sizes alone would miss one entity leaving and another arriving between two calls;
    // changes rises by 2 then.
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
    signature.add(&entity).add(entity.pictureCorner()).add(entity.facing()).add(entity.placedSize());
    // The key goes in by the address of its characters, not by its text.
    signature.add(entity.getAnimation().shownFrame()).add(entity.pictureKey().data());
    signature.add(entity.getHealth()).add(entity.getMaxHealth());
}

} // namespace trevalon
