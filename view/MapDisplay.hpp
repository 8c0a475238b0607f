// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include "view/ChunkRegistry.hpp"
#include "view/EntityDrawSets.hpp"

namespace trevalon {

class Resources;
class World;

// What the screen shows of the World: the chunk pictures around the view and the entities drawn
// over them. Made from the World, which must outlive it, and following what each update of the World
// changed; it changes nothing in the World, and may be dropped and made again at any moment.
class MapDisplay {
public:
    // Pictures of world, from every chunk and entity it holds now. Chunk pictures come from pictures
    // (the game's render textures unless a test says otherwise).
    explicit MapDisplay(const World& world, PicturePool::Factory pictures = PicturePool::createPicture);
    // Pictures of the chunks of a table that no World holds, entities registered by hand.
    explicit MapDisplay(const ChunkTable& table, PicturePool::Factory pictures = PicturePool::createPicture);

    // Catches up with the World: the entities that came and went, the squares to repaint, the chunks
    // that went. After a rebuilt map, or when an update was missed, starts over from what the World
    // holds.
    void follow();
    // Paints squares and entities with the pictures of resources from now on (which must outlive the
    // display); until then chunk pictures stay blank and entities show only their health bars.
    void paintWith(const Resources& resources);
    // Draws the complete chunks that overlap r (world pixels), then the entities that overlap it.
    // Follows the World, then lends and takes back chunk pictures, as r needs them.
    void drawMap(sf::RenderTarget& target, const sf::FloatRect& r);

    // Where the World's player is drawn (world pixels); none without a World or a player.
    std::optional<sf::FloatRect> playerBox() const;

    ChunkRegistry& registry() { return chunkRegistry; }
    const ChunkRegistry& registry() const { return chunkRegistry; }
    EntityDrawSets& drawSets() { return entitySets; }
    const EntityDrawSets& drawSets() const { return entitySets; }

private:
    // Forgets every picture and entity, and registers the World's entities again.
    void startOver();

    const World* world = nullptr;
    std::uint64_t seenUpdate = 0; // the World's last update followed
    ChunkRegistry chunkRegistry;
    EntityDrawSets entitySets;
};

} // namespace trevalon
