// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "entities/Tree.hpp"

#include "map/SquareGrid.hpp"

namespace trevalon {

namespace {
constexpr int SCATTER_SIDE = 3;
constexpr ItemStack TREE_DROP{ItemId::Log, 1};
constexpr float PICTURE_SIDE = static_cast<float>(SCATTER_SIDE * SQUARE_PIXELS);
} // namespace

Tree::Tree(SquareGrid* squareGrid, int squareX, int squareY) {
    grid = squareGrid;
    animation = Animation(1, false, 0);
    animation.pauseOn(0);
    foreground = true;
    setPictureSize({PICTURE_SIDE, PICTURE_SIDE});
    // The picture is placed once, before it has its size, so its top-left corner lands here: three
    // squares wide, it then covers the creation square and its eight neighbours.
    x = squareX - 1.0;
    y = squareY - 1.0;
    updatePlacement();
    drop = TREE_DROP;
    maxHealth = FULL_HEALTH;
    health = FULL_HEALTH;
}

void Tree::onDeath() {
    if (grid == nullptr) {
        return;
    }
    const int cx = static_cast<int>(x);
    const int cy = static_cast<int>(y);
    for (int j = cy; j < cy + SCATTER_SIDE; ++j) {
        for (int i = cx; i < cx + SCATTER_SIDE; ++i) {
            Square* square = grid->findSquare(i, j);
            if (square == nullptr || square->top()->getType() != BlockType::Empty) {
                continue;
            }
            grid->placeBlock(square, BlockType::SticksOnGround, true, false, 0, {});
            // Placement repaints only the neighbours; the square itself must show its sticks too.
            grid->markForRedraw(square);
        }
    }
}

GridPoint Tree::groundSquare() const {
    // The position is the creation square minus one on each axis, exact in double.
    return {static_cast<std::int32_t>(x) + 1, static_cast<std::int32_t>(y) + 1};
}

std::string_view Tree::pictureKey() const {
    return PICTURE_KEY;
}

} // namespace trevalon
