// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include "data/ItemStack.hpp"
#include "entities/Animation.hpp"

namespace trevalon {

class SquareGrid;

// Anything on the map that is not a block: a free position in square units, a facing, a picture of
// a known size centred on the position and turned to the facing (which gives its hit box), a frame
// animation, health and a drop. Player and Tree derive from it.
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Keeps the centre from crossing the middle line of its square toward a solid or missing side
    // neighbour (W, N, E, S; corners are never tested). No square under it, or no grid: no change.
    virtual void resolveCollisions();
    // Puts the picture so that its centre sits on the position whatever its facing. The picture only
    // has its size from the first placement on, so the very first call leaves its top-left corner on
    // the position.
    virtual void updatePlacement();
    // Hook run by hit when health falls to 0 or below; does nothing here.
    virtual void onDeath();
    // Called once per world tick; does nothing here.
    virtual void tick();
    virtual ~Entity() = default;
    // Takes damage; runs onDeath when health is then 0 or below, even if it already was. The attacker
    // is not used.
    virtual void hit(Entity* attacker, int damage);
    // Centre in square units.
    virtual sf::Vector2<double> getPosition() const;
    // True when the world pixel lies in the hit box (left and top edges in, right and bottom edges
    // out).
    virtual bool contains(float px, float py) const;
    // True when the hit box and rect overlap with a non-empty intersection.
    virtual bool intersects(sf::FloatRect rect) const;
    // What the player receives when this entity is killed.
    virtual ItemStack getDrop() const;
    // Health at 0 or below.
    virtual bool isDead() const;
    // Belongs to the second draw set, drawn over the others.
    virtual bool isForeground() const;
    // The texture key of the entity's picture; empty for an entity without one.
    virtual std::string_view pictureKey() const;

    // The world pixels the placed picture covers: its turned rectangle's axis-aligned bounds.
    sf::FloatRect hitBox() const;
    // World pixel where the picture's top-left corner (the corner it turns about) is placed.
    sf::Vector2f pictureCorner() const { return corner; }
    // The picture's size once placed (0x0 before the first placement and without a picture).
    sf::Vector2f placedSize() const { return sized ? pictureSize : sf::Vector2f(); }
    // Where it faces, in degrees within [0, 360); 0 is up, then clockwise.
    float facing() const { return facingDegrees; }

    int getHealth() const { return health; }
    // Gives an entity built again the health it had; runs no hook.
    void setHealth(int value) { health = value; }
    int getMaxHealth() const { return maxHealth; }
    const Animation& getAnimation() const { return animation; }

protected:
    static constexpr int DEFAULT_HEALTH = 200;

    // Turns the entity to face degrees (any value; kept within [0, 360)).
    void turnTo(float degrees);
    // Gives the entity a picture of that size in world pixels.
    void setPictureSize(sf::Vector2f size) { pictureSize = size; }
    // Corners guide a walk through openings: walking straight toward (forwardX, forwardY) (one of them
    // -1 or +1, the other 0) against a side that stops it, with the centre less than OPENING_GUIDE of a
    // square from the edge of its square beside which that side is open, the centre moves along the
    // wall toward that opening's middle line by up to distance (what the wall held back), so that a
    // walk that just misses a door slides into it. Anywhere else nothing changes.
    void slideTowardOpening(int forwardX, int forwardY, double distance);

    static constexpr double OPENING_GUIDE = 1.0 / 3.0;

    Animation animation;
    double x = 0.0; // centre in square units (world offset included)
    double y = 0.0;
    bool foreground = false;
    SquareGrid* grid = nullptr;
    ItemStack drop;
    int maxHealth = DEFAULT_HEALTH;
    int health = DEFAULT_HEALTH;

private:
    float facingDegrees = 0.0f;
    sf::Vector2f pictureSize;
    sf::Vector2f corner;
    bool sized = false; // placed at least once: the picture's size counts from then on
};

} // namespace trevalon
