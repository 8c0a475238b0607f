// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "map/Square.hpp"
#include "support/MapBuilder.hpp"
#include "view/SquarePainter.hpp"

namespace trevalon {

using namespace MapBuilder;

// Checks the pixel corner of a square within its chunk, the placeholder blocks and unset chunk of
// a new square, and what joining a chunk records.
TEST(Square, PositionInsideItsChunk) {
    const struct {
        std::int32_t x, y;
        float pixelX, pixelY;
    } cases[] = {
        {20000017, 20000003, 16.0f, 48.0f},
        {WORLD_ORIGIN, WORLD_ORIGIN, 0.0f, 0.0f},
        {WORLD_ORIGIN + 15, WORLD_ORIGIN - 1, 240.0f, 240.0f},
        {0, WORLD_SQUARES - 1, 0.0f, 240.0f},
    };
    for (const auto& c : cases) {
        // The expected corners are the place in a chunk of 16 squares times 16 pixels: x 20000017
        // leaves 1 after division by 16, giving 16.0, and WORLD_ORIGIN - 1 falls on the last
        // place, 15, giving 240.0.
        const Square square(c.x, c.y);
        EXPECT_EQ(SquarePainter::cornerInChunk(square).x, c.pixelX) << c.x;
        EXPECT_EQ(SquarePainter::cornerInChunk(square).y, c.pixelY) << c.y;
    }
}

TEST(Square, StartsWithTwoPlaceholders) {
    const Square square(CENTRE, CENTRE);
    ASSERT_NE(square.top(), nullptr);
    ASSERT_NE(square.floor(), nullptr);
    EXPECT_NE(square.top(), square.floor());
    EXPECT_EQ(square.top()->getType(), BlockType::None);
    EXPECT_EQ(square.floor()->getType(), BlockType::None);
    // chunk() reads (0, 0) here without any join, so only isInChunk() tells a new square from one
    // that joined that chunk.
    EXPECT_FALSE(square.isInChunk());
    EXPECT_EQ(square.chunk().x, 0);
    EXPECT_EQ(square.chunk().y, 0);
}

TEST(Square, JoiningAChunkRecordsIt) {
    Square square(CENTRE, CENTRE);
    square.joinChunk(12, 34);
    EXPECT_TRUE(square.isInChunk());
    EXPECT_EQ(square.chunk(), (GridPoint{12, 34}));
}

} // namespace trevalon
