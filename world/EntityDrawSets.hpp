#pragma once

#include <set>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

class Entity;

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
    // Draws the entities that overlap r (world pixels): sprites of the lower set, of the upper set,
    // then health bars in the same order, so that every bar lies over every sprite. An upper entity
    // whose sprite overlaps a lower one's is drawn see-through (CANOPY_ALPHA), so that a player
    // under a canopy never disappears.
    void draw(sf::RenderTarget& target, const sf::FloatRect& r) const;

    // Foreground entities (trees), by address.
    const std::set<Entity*>& upperEntities() const { return upper; }
    // The others (the player), by address.
    const std::set<Entity*>& lowerEntities() const { return lower; }

    static constexpr sf::Uint8 CANOPY_ALPHA = 110;

private:
    // The entities of the set that overlap r, in the set's order.
    static std::vector<Entity*> visibleIn(const std::set<Entity*>& entities, const sf::FloatRect& r);
    // Whether entity's sprite overlaps the sprite of an entity of the lower set.
    bool coversLower(const Entity& entity) const;

    std::set<Entity*> upper;
    std::set<Entity*> lower;
};
