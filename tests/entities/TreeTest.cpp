// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "entities/Tree.hpp"
#include "support/GameFrames.hpp"
#include "support/MapBuilder.hpp"

namespace trevalon {

using namespace MapBuilder;

namespace {

// Checks a tree from its starting values to what it leaves on the grid once felled. Strikes go in
// through hit, which lowers the health; the strike that uses up the last of it kills the tree and
// lays sticks on the free squares in the 3x3 around its creation square. A test that needs a grid
// builds its own, so nothing carries over between tests. Where redraw marks are checked, the set
// is emptied first, because building squares and placing blocks leave marks too.
constexpr int STRIKE = 20;

// Fells the tree with the five strikes of 20 it takes.
void fell(Tree& tree) {
    for (int i = 0; i < 5; ++i) {
        tree.hit(nullptr, STRIKE);
    }
}

} // namespace

// The two coordinates differ on purpose, so that a swap of x and y would show: created at (CENTRE,
// CENTRE + 2), the tree must stand one less on both axes.
TEST(Tree, Settings) {
    SquareGrid grid(gameFrames());
    const Tree tree(&grid, CENTRE, CENTRE + 2);
    EXPECT_EQ(tree.getPosition(), sf::Vector2<double>(CENTRE - 1, CENTRE + 1));
    EXPECT_TRUE(tree.isForeground());
    EXPECT_EQ(tree.getDrop(), (ItemStack{ItemId::Log, 1}));
    EXPECT_EQ(tree.getHealth(), 100);
    EXPECT_EQ(tree.getMaxHealth(), 100);
    EXPECT_TRUE(tree.getAnimation().isPaused());
    EXPECT_EQ(tree.getAnimation().frame(), 0);
    EXPECT_FALSE(tree.getAnimation().isPingPong());
    // Placed once, before it had a texture: its top-left corner is on the position.
    const float side = static_cast<float>(SQUARE_PIXELS);
    EXPECT_EQ(tree.pictureCorner(), sf::Vector2f(side * 0, side * 2));
}

TEST(Tree, TicksDoNotAnimate) {
    SquareGrid grid(gameFrames());
    Tree tree(&grid, CENTRE, CENTRE);
    for (int i = 0; i < 10; ++i) {
        tree.tick();
    }
    EXPECT_EQ(tree.getAnimation().frame(), 0);
}

TEST(Tree, FifthStrikeFellsIt) {
    SquareGrid grid(gameFrames());
    addArea(grid, ring(BlockType::Empty, BlockType::Empty), BlockType::Grass);
    Tree tree(&grid, CENTRE, CENTRE);
    // The health left after each of the first four strikes: 100 - 20 = 80, then 60, 40 and 20. The
    // centre has to stay empty through these, since sticks may appear only with the strike that
    // brings the health to 0.
    for (int health : {80, 60, 40, 20}) {
        tree.hit(nullptr, STRIKE);
        EXPECT_EQ(tree.getHealth(), health);
        EXPECT_FALSE(tree.isDead());
        EXPECT_EQ(grid.findSquare(CENTRE, CENTRE)->top()->getType(), BlockType::Empty);
    }
    tree.hit(nullptr, STRIKE);
    EXPECT_TRUE(tree.isDead());
    EXPECT_EQ(tree.getDrop(), (ItemStack{ItemId::Log, 1}));
    EXPECT_EQ(grid.findSquare(CENTRE, CENTRE)->top()->getType(), BlockType::SticksOnGround);
}

TEST(Tree, SticksFallOnTheFreeGroundAroundIt) {
    // A 5x5 patch: the 3x3 around the creation square holds walls, sticks and free ground, and one
    // square of it does not exist; the ring outside the 3x3 is free ground that must stay bare.
    const int open = BlockType::Empty;
    const int stone = BlockType::Stone;
    const int brick = BlockType::Cobblestone;
    const int sticks = BlockType::SticksOnGround;
    const int none = -1;
    const int patch[5][5] = {
        {open, open, open, open, open},   {open, stone, open, none, open}, {open, open, open, brick, open},
        {open, sticks, open, open, open}, {open, open, open, open, open},
    };
    SquareGrid grid(gameFrames());
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            if (patch[row][column] != none) {
                addSquare(grid, CENTRE - 2 + column, CENTRE - 2 + row, patch[row][column], BlockType::Grass);
            }
        }
    }
    // Turns the sticks already lying there to rotation 2. Fresh sticks are laid with rotation 0,
    // so a tree that replaced these would be caught by the last check.
    grid.placeBlock(grid.findSquare(CENTRE - 1, CENTRE + 1), sticks, true, false, 2, {});
    // Drops the marks left by the building above, so that those read later come from the felling.
    grid.takeRedrawSet();
    Tree tree(&grid, CENTRE, CENTRE);

    fell(tree);

    const std::set<Square*> redrawn = grid.redrawSet();
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            Square* square = grid.findSquare(CENTRE - 2 + column, CENTRE - 2 + row);
            if (patch[row][column] == none) {
                EXPECT_EQ(square, nullptr);
                continue;
            }
            // Rows and columns 1 to 3 of the patch are the 3x3 around the tree; index 2 is the
            // tree's own square, which counts as well.
            const bool around = row >= 1 && row <= 3 && column >= 1 && column <= 3;
            const bool getsSticks = around && patch[row][column] == open;
            const int expected = getsSticks ? sticks : patch[row][column];
            EXPECT_EQ(square->top()->getType(), expected) << row << ", " << column;
            if (getsSticks) {
                EXPECT_EQ(square->top()->getRotation(), 0) << row << ", " << column;
                EXPECT_EQ(redrawn.count(square), 1u) << row << ", " << column;
            }
        }
    }
    // The sticks that lay there before keep their own rotation.
    EXPECT_EQ(grid.findSquare(CENTRE - 1, CENTRE + 1)->top()->getRotation(), 2);
}

// Placing a block marks the neighbours but not the square itself. With several free squares, the
// sticks laid on one would mark the next and hide a missing mark. Here the centre alone is free,
// so its mark can come only from the felling.
TEST(Tree, LoneFreeCentreIsRedrawnWithItsSticks) {
    SquareGrid grid(gameFrames());
    const Area area = addArea(grid, ring(BlockType::Stone, BlockType::Empty), BlockType::Grass);
    grid.takeRedrawSet();
    Tree tree(&grid, CENTRE, CENTRE);

    fell(tree);

    Square* centre = area[CENTRE_INDEX];
    EXPECT_EQ(centre->top()->getType(), BlockType::SticksOnGround);
    EXPECT_EQ(grid.redrawSet().count(centre), 1u);
    for (int i = 0; i < AREA_SQUARES; ++i) {
        if (i != CENTRE_INDEX) {
            EXPECT_EQ(area[i]->top()->getType(), BlockType::Stone);
        }
    }
}

// With a null grid the strikes must still take the health down and kill the tree, without reaching
// for squares.
TEST(Tree, WithoutAGridNothingIsScattered) {
    Tree tree(nullptr, CENTRE, CENTRE);
    fell(tree);
    EXPECT_TRUE(tree.isDead());
}

} // namespace trevalon
