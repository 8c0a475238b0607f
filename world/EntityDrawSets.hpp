#pragma once

#include <cstdint>
#include <set>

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
    // then health bars in the same order, so that every bar lies over every sprite.
    void draw(sf::RenderTarget& target, const sf::FloatRect& r) const;

    // Fingerprint of what draw would show of every entity: its sprite's place, turn, scale, picture,
    // part of the picture and colour, and its health (the bar). Unchanged, the entities look the same.
    std::uint64_t signature() const;

    // Foreground entities (trees), by address.
    const std::set<Entity*>& upperEntities() const { return upper; }
    // The others (the player), by address.
    const std::set<Entity*>& lowerEntities() const { return lower; }

private:
    std::set<Entity*> upper;
    std::set<Entity*> lower;
};
