// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <utility>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include "world/ChunkRegistry.hpp"
#include "world/EntityDrawSets.hpp"

class Resources;

// What the screen shows of the World: the chunk pictures around the view and the entities drawn
// over them. The World fills it as it generates and changes the map; the window draws it.
class MapDisplay {
public:
    // Chunks load around the centre of view, which must outlive the display. Chunk pictures come from
    // pictures (the game's render textures unless a test says otherwise).
    explicit MapDisplay(const sf::View& view, PicturePool::Factory pictures = PicturePool::createPicture)
        : chunkRegistry(view, std::move(pictures)) {}

    // Destroys every chunk (not their squares) and forgets every entity.
    void clearDisplay();
    // Paints squares and entities with the pictures of resources from now on (which must outlive the
    // display); until then chunk pictures stay blank and entities show only their health bars.
    void paintWith(const Resources& resources);
    // Draws the complete chunks that overlap r (world pixels), then the entities that overlap it.
    // Lends and takes back chunk pictures first, as r needs them.
    void drawMap(sf::RenderTarget& target, const sf::FloatRect& r);

    ChunkRegistry& registry() { return chunkRegistry; }
    const ChunkRegistry& registry() const { return chunkRegistry; }
    EntityDrawSets& drawSets() { return entitySets; }
    const EntityDrawSets& drawSets() const { return entitySets; }

private:
    ChunkRegistry chunkRegistry;
    EntityDrawSets entitySets;
};
