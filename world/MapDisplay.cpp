// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/MapDisplay.hpp"

// Forwards its calls to the chunk registry first and the entity sets second; in drawMap that order
// readies pictures before the chunks need them and puts entities on top.
void MapDisplay::clearDisplay() {
    chunkRegistry.clear();
    entitySets.clear();
}

void MapDisplay::paintWith(const Resources& resources) {
    chunkRegistry.paintWith(resources);
    entitySets.paintWith(resources);
}

void MapDisplay::drawMap(sf::RenderTarget& target, const sf::FloatRect& r) {
    chunkRegistry.preparePictures(r);
    chunkRegistry.drawChunks(target, r);
    entitySets.draw(target, r);
}
