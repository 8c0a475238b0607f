// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "view/EntityPainter.hpp"

namespace trevalon {

class Entity;
class Resources;
class Signature;

// The entities drawn over the map, in two sets so that trees (foreground) cover the others. The
// entities belong to the World; the sets only point at them.
class EntityDrawSets {
public:
    // Registers an entity for drawing by its isForeground. Already there or null: no change.
    void addEntity(Entity* entity);
    // Stops drawing an entity; unknown entities are ignored.
    void removeEntity(Entity* entity);
    // Forgets every entity.
    void clear();
    // Draws the entities with the pictures of resources from now on (which must outlive the sets);
    // until then only their health bars show.
    void paintWith(const Resources& resources);
    // The same with a painter of its own (null: the painter without pictures).
    void paintWith(std::unique_ptr<const EntityPainter> entityPainter);
    // Draws the entities whose hit box overlaps r (world pixels): pictures of the lower set, of the
    // upper set, then health bars in the same order, so that every bar lies over every picture. An
    // upper entity whose hit box overlaps a lower one's is drawn see-through (CANOPY_ALPHA), so that a
    // player under a canopy never disappears; then the player's ring over them all (EntityPainter::
    // drawMarker). Remembers the foreground entities it drew.
    void draw(sf::RenderTarget& target, const sf::FloatRect& r);

    // Fingerprint of what draw would show of the entities: which are registered, and the picture's
    // place, turn, frame and key and the health (the bar) of every
    // entity of the lower set (the player, which moves) and of the foreground entities the last draw
    // drew. Foreground entities (trees) stay where they grow, so one that was not drawn can only come
    // into sight when the view moves, which the window follows itself; the thousands of trees out of
    // sight are not visited on every pass of the loop. Whether a tree is drawn see-through follows
    // from the player's place.
    std::uint64_t signature() const;

    // Foreground entities (trees), by address.
    const std::set<Entity*>& upperEntities() const { return upper; }
    // The others (the player), by address.
    const std::set<Entity*>& lowerEntities() const { return lower; }

    static constexpr sf::Uint8 CANOPY_ALPHA = 110;

private:
    // The entities of the set that overlap r, in the set's order.
    static std::vector<Entity*> visibleIn(const std::set<Entity*>& entities, const sf::FloatRect& r);
    // Whether entity's hit box overlaps the hit box of an entity of the lower set.
    bool coversLower(const Entity& entity) const;
    // Feeds what draw shows of entity into signature.
    static void sign(Signature& signature, const Entity& entity);

    std::set<Entity*> upper;
    std::set<Entity*> lower;
    std::vector<Entity*> drawnUpper; // foreground entities of the last draw, in drawing order
    std::uint64_t changes = 0;       // entities registered or let go
    std::unique_ptr<const EntityPainter> painter = std::make_unique<const EntityPainter>();
};

} // namespace trevalon
