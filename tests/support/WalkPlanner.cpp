// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/WalkPlanner.hpp"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/GameData.hpp"
#include "data/GridPoint.hpp"
#include "support/ScreenLayout.hpp"

namespace trevalon {

namespace e2e {

namespace {

// Picks the squares a test will act on and, if needed, the walk that brings them into view.
// findTargets searches outwards from the view centre for one camera position; planWalk calls it
// again for each candidate walk, with the camera shifted as if the walk were done. Both read the
// terrain through TerrainModel, whose cache keeps overlapping searches from classifying a square
// twice.
constexpr int TREE_ROOM = 1; // squares around a tree's square that its crown covers
constexpr int SEARCH = 22;   // squares from the view centre to the window's edges
constexpr int MAX_WALK = 30; // squares walked at most along each axis

} // namespace

Targets findTargets(const TerrainModel& terrain, sf::Vector2i camera) {
    const auto kind = [&](int dx, int dy) { return terrain.kind({dx, dy}); };
    const auto open = [&](int dx, int dy) {
        for (int d : {Direction::N, Direction::E, Direction::S, Direction::W}) {
            if (kind(dx + Direction::offsetX(d), dy + Direction::offsetY(d)) != TerrainKind::StoneWall) {
                return true;
            }
        }
        return false;
    };
    const auto clear = [&](int dx, int dy) {
        const sf::IntRect area = squareArea({dx, dy}, camera);
        if (area.left < 0 || area.left + area.width > SIDE || area.top < COUNTERS_BOTTOM ||
            area.top + area.height > TOOLBAR_TOP || area.intersects(PLAYER_AREA) ||
            area.intersects(PARK_AREA) || area.intersects(GRID_AREA)) {
            return false;
        }
        // Checks the square itself and its eight neighbours, since a crown reaches TREE_ROOM
        // squares from its tree.
        for (int ty = dy - TREE_ROOM; ty <= dy + TREE_ROOM; ++ty) {
            for (int tx = dx - TREE_ROOM; tx <= dx + TREE_ROOM; ++tx) {
                if (kind(tx, ty) == TerrainKind::GrassWithTree) {
                    return false;
                }
            }
        }
        return true;
    };
    const Offset centre{camera.x / SQUARE_PIXELS, camera.y / SQUARE_PIXELS};
    Targets found;
    // Ring by ring around the view centre, so that the nearest suitable squares win.
    for (int ring = 1; ring <= SEARCH && !(found.found() && found.moreSticks); ++ring) {
        for (int dy = centre.dy - ring; dy <= centre.dy + ring; ++dy) {
            for (int dx = centre.dx - ring; dx <= centre.dx + ring; ++dx) {
                // Keeps just the border of the ring: 8 of 9 squares for ring 1, 16 of 25 for ring
                // 2. The inner ones were seen in earlier rings.
                if (std::max(std::abs(dx - centre.dx), std::abs(dy - centre.dy)) != ring) {
                    continue;
                }
                const TerrainKind here = kind(dx, dy);
                // Points at the slot this square could fill, or stays null. A filled slot is not
                // offered again, so nearer squares are kept.
                std::optional<Offset>* wanted = nullptr;
                if (here == TerrainKind::StoneWall && !found.wall) {
                    wanted = &found.wall;
                } else if (here == TerrainKind::GrassWithSticks && !found.moreSticks) {
                    wanted = found.sticks ? &found.moreSticks : &found.sticks;
                }
                if (wanted != nullptr && clear(dx, dy) && open(dx, dy)) {
                    *wanted = Offset{dx, dy};
                }
            }
        }
    }
    return found;
}

std::optional<Offset> planWalk(const TerrainModel& terrain, sf::Vector2i camera) {
    std::vector<Offset> walks;
    for (int wy = -MAX_WALK; wy <= MAX_WALK; wy += 2) {
        for (int wx = -MAX_WALK; wx <= MAX_WALK; wx += 2) {
            if (wx != 0 || wy != 0) {
                walks.push_back({wx, wy});
            }
        }
    }
    // Walks of equal length keep the order they were listed in, which makes the choice repeatable:
    // (0, -2), (-2, 0), (2, 0), (0, 2).
    std::stable_sort(walks.begin(), walks.end(), [](Offset a, Offset b) {
        return std::abs(a.dx) + std::abs(a.dy) < std::abs(b.dx) + std::abs(b.dy);
    });
    for (const Offset walk : walks) {
        const sf::Vector2i after = camera + sf::Vector2i(walk.dx, walk.dy) * SQUARE_PIXELS;
        if (findTargets(terrain, after).found()) {
            return walk;
        }
    }
    return std::nullopt;
}

} // namespace e2e

} // namespace trevalon
