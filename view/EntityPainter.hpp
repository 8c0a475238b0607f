// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <map>
#include <string>

#include <SFML/Graphics/Sprite.hpp>

#include "view/TextureSet.hpp"

namespace sf {
class RenderTarget;
}

namespace trevalon {

class Animation;
class Entity;
class Resources;

// Draws entities from what they are: the frame of their animation from the textures of their picture
// key, at their placed corner and turned to their facing, see-through when asked, and their health
// bars. Looks at the entities only: drawing changes nothing in them.
class EntityPainter {
public:
    // Frames of the pictures by key.
    using FrameSets = std::map<std::string, TextureSet, std::less<>>;

    // A painter without pictures: entities draw nothing but their health bars.
    EntityPainter() = default;
    EntityPainter(const EntityPainter&) = default;
    EntityPainter& operator=(const EntityPainter&) = default;
    // The frames of every entity picture of the texture table from resources, which must outlive the
    // painter.
    explicit EntityPainter(const Resources& resources);
    // The frames given, by picture key.
    explicit EntityPainter(FrameSets frames);

    // The entity's picture as it stands: the texture of the frame shown (or the store's fallback),
    // placed and turned. Without frames for its key the sprite has no texture and draws nothing.
    sf::Sprite sprite(const Entity& entity) const;
    // The texture an animation shows from frames: that of its shown frame when there is one, else the
    // fallback (null for frames that do not come from the store).
    static const sf::Texture* frameOf(const TextureSet& frames, const Animation& animation);
    virtual ~EntityPainter() = default;

    // Draws the picture.
    virtual void draw(const Entity& entity, sf::RenderTarget& target) const;
    // Draws the picture with its opacity lowered to alpha (0-255), so that what lies under it shows
    // through.
    virtual void drawSeeThrough(const Entity& entity, sf::RenderTarget& target, sf::Uint8 alpha) const;
    // Draws the ring that finds the player at a glance around its picture: a light ring in a dark rim,
    // at least MARKER_RADIUS world pixels across its middle and never less than MARKER_SCREEN_RADIUS
    // window pixels however far the target's view is zoomed out. Other entities have none.
    virtual void drawMarker(const Entity& entity, sf::RenderTarget& target) const;
    // Draws a 20x2 grey bar over the hit box's centre with a green part in proportion to health (none
    // at 0 or below, the whole bar above the most); nothing at full health.
    virtual void drawHealthBar(const Entity& entity, sf::RenderTarget& target) const;

    static constexpr float MARKER_RADIUS = 13.0f;
    static constexpr float MARKER_SCREEN_RADIUS = 9.0f;
    static const sf::Color MARKER_COLOUR;

private:
    FrameSets framesByKey;
};

} // namespace trevalon
