// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "view/MapDisplay.hpp"

#include <map>

#include "entities/Player.hpp"
#include "world/World.hpp"

namespace trevalon {

// Each draw first compares the World's update number with the last one followed, then either
// applies that update's changes or rebuilds everything. Entities are tracked by address in the
// draw sets, chunk pictures in the registry. Without a World only the registry follows its table,
// and the entity steps are left out.
MapDisplay::MapDisplay(const World& followed, PicturePool::Factory pictures)
    : world(&followed), chunkRegistry(followed.chunks(), std::move(pictures)) {
    startOver();
}

MapDisplay::MapDisplay(const ChunkTable& table, PicturePool::Factory pictures)
    : chunkRegistry(table, std::move(pictures)) {}

void MapDisplay::startOver() {
    chunkRegistry.clear();
    entitySets.clear();
    if (world == nullptr) {
        return;
    }
    for (const auto& [address, entity] : world->getEntities()) {
        entitySets.addEntity(address);
    }
    // The entities just read already contain this update, so recording it keeps the next follow
    // from applying its changes again.
    seenUpdate = world->changes().update;
}

void MapDisplay::follow() {
    if (world == nullptr) {
        chunkRegistry.follow();
        return;
    }
    const WorldChanges& changes = world->changes();
    // Several draws can fall within one update: its entity changes and repaints are applied once,
    // while the registry still follows each time.
    if (changes.update == seenUpdate) {
        chunkRegistry.follow();
        return;
    }
    // The changes can only be added to the state directly before them: with 7 seen, 8 is applied,
    // but 9 means that 8 was missed.
    if (changes.reset || changes.update != seenUpdate + 1) {
        startOver();
        return;
    }
    seenUpdate = changes.update;
    // Only an address's last entry is looked at: an entity that came and went within the update is
    // gone, and must not be asked what it is.
    std::map<Entity*, bool> lives;
    for (const auto& [entity, added] : changes.entities) {
        lives[entity] = added;
    }
    for (const auto& [entity, added] : lives) {
        if (added) {
            entitySets.addEntity(entity);
        } else {
            entitySets.removeEntity(entity);
        }
    }
    chunkRegistry.follow();
    chunkRegistry.redrawSquares(changes.repaint);
}

void MapDisplay::paintWith(const Resources& resources) {
    chunkRegistry.paintWith(resources);
    entitySets.paintWith(resources);
}

std::optional<sf::FloatRect> MapDisplay::playerBox() const {
    if (world == nullptr || world->getPlayer() == nullptr) {
        return std::nullopt;
    }
    return world->getPlayer()->hitBox();
}

void MapDisplay::drawMap(sf::RenderTarget& target, const sf::FloatRect& r) {
    follow();
    chunkRegistry.preparePictures(r);
    chunkRegistry.drawChunks(target, r);
    entitySets.draw(target, r);
}

} // namespace trevalon
