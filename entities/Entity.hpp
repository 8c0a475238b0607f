// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include "data/ItemStack.hpp"
#include "entities/Animation.hpp"

namespace sf {
class RenderTarget;
}
class SquareGrid;

// Anything on the map that is not a block: a free position in square units, a sprite centred on it
// and turned to its facing, a frame animation, health and a drop. Player and Tree derive from it.
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Keeps the centre from crossing the middle line of its square toward a solid or missing side
    // neighbour (W, N, E, S; corners are never tested). No square under it, or no grid: no change.
    virtual void resolveCollisions();
    // Puts the sprite so that its centre sits on the position whatever its rotation, and gives it the
    // texture of the current frame. Bounds are taken before the texture is set, so the very first call
    // on a fresh sprite leaves its top-left corner on the position.
    virtual void updateSprite();
    // Hook run by hit when health falls to 0 or below; does nothing here.
    virtual void onDeath();
    // Called once per world tick; does nothing here.
    virtual void tick();
    virtual ~Entity() = default;
    // Takes damage; runs onDeath when health is then 0 or below, even if it already was. The attacker
    // is not used.
    virtual void hit(Entity* attacker, int damage);
    // Draws the entity; nothing here.
    virtual void draw(sf::RenderTarget& target);
    // Draws the sprite as it stands with its opacity lowered to alpha (0-255), so that what lies
    // under it shows through.
    void drawSeeThrough(sf::RenderTarget& target, sf::Uint8 alpha) const;
    // Draws a 20x2 grey bar over the sprite's centre with a green part in proportion to health (none
    // at 0 or below, the whole bar above the most); nothing at full health.
    virtual void drawHealthBar(sf::RenderTarget& target);
    // Centre in square units.
    virtual sf::Vector2<double> getPosition() const;
    // True when the world pixel lies in the sprite's bounds (left and top edges in, right and bottom
    // edges out).
    virtual bool contains(float px, float py) const;
    // True when the sprite's bounds and rect overlap with a non-empty intersection.
    virtual bool intersects(sf::FloatRect rect) const;
    // What the player receives when this entity is killed.
    virtual ItemStack getDrop() const;
    // Health at 0 or below.
    virtual bool isDead() const;
    // Belongs to the second draw set, drawn over the others.
    virtual bool isForeground() const;

    int getHealth() const { return health; }
    // Gives an entity built again the health it had; runs no hook.
    void setHealth(int value) { health = value; }
    int getMaxHealth() const { return maxHealth; }
    const Animation& getAnimation() const { return animation; }
    const sf::Sprite& getSprite() const { return sprite; }

protected:
    static constexpr int DEFAULT_HEALTH = 200;

    Animation animation;
    sf::Sprite sprite;
    double x = 0.0; // centre in square units (world offset included)
    double y = 0.0;
    bool foreground = false;
    SquareGrid* grid = nullptr;
    ItemStack drop;
    int maxHealth = DEFAULT_HEALTH;
    int health = DEFAULT_HEALTH;
};
