// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace trevalon {

class Entity;
class Square;

// What one update of the World changed that a picture of it may need to follow: the entities that came
// and went, in that order, and the squares whose look may have changed. Chunks are followed through the
// table itself (each chunk has a serial of its own); a reset says every chunk and entity went at once.
struct WorldChanges {
    std::uint64_t update = 0; // counts the World's updates and rebuilds; a view that missed one starts over
    bool reset = false;       // the map was rebuilt: every earlier chunk and entity is gone
    // Each entity added (true) or gone (false), in order: only the last entry of an address says
    // whether an entity lives there now (one may come and go within an update).
    std::vector<std::pair<Entity*, bool>> entities;
    std::set<Square*> repaint; // squares of the map whose look may have changed
};

} // namespace trevalon
