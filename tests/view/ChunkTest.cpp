// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "data/GameData.hpp"
#include "map/SquareGrid.hpp"
#include "support/GameResources.hpp"
#include "support/MapBuilder.hpp"
#include "view/ChunkPicture.hpp"
#include "view/PicturePool.hpp"
#include "view/SquarePainter.hpp"
#include "view/TextureAlpha.hpp"
#include "world/Chunk.hpp"

namespace trevalon {

namespace {

// The chunk just right of the world origin: squares 20,000,016 .. 31 by 20,000,000 .. 15.
constexpr std::int32_t CX = WORLD_ORIGIN / CHUNK_SQUARES + 1;
// Chunk numbers count from the world's first corner, not from the origin. With the origin at
// square 20,000,000 and 16 squares to a chunk, CY is 1,250,000 and CX is one more; LEFT multiplies
// back to squares, 1,250,001 * 16 = 20,000,016.
constexpr std::int32_t CY = WORLD_ORIGIN / CHUNK_SQUARES;
constexpr std::int32_t LEFT = CX * CHUNK_SQUARES;
constexpr std::int32_t TOP = CY * CHUNK_SQUARES;

// Fills the chunk's squares row by row, as generation does; the top of square n is tops(n).
template <typename TopOf> void fill(SquareGrid& grid, Chunk& chunk, int count, TopOf tops) {
    // Square n lands in column n % 16 and row n / 16, so n = 37 is column 5, row 2. Tests index
    // chunk.squares() by the same n, which works because the chunk keeps its squares in the order
    // they were added.
    for (int n = 0; n < count; ++n) {
        Square* square = MapBuilder::addSquare(grid, LEFT + n % CHUNK_SQUARES, TOP + n / CHUNK_SQUARES,
                                               tops(n), n % 3 == 0 ? BlockType::Water : BlockType::Sand);
        // A failed ASSERT_TRUE leaves only this helper, which has to return void for the macro to
        // compile; the calling test carries on with the squares added so far.
        ASSERT_TRUE(chunk.addSquare(square));
    }
}

// Built on the first call and shared by the tests from then on. It is handed out const, so a test
// that needs a hover mark copies it first and the mark cannot carry over into another test.
const SquarePainter& painter() {
    static const SquarePainter shared(gameResources());
    return shared;
}

// Cuts one square out of a whole chunk picture. The corner is counted in pixels from the chunk's
// own corner, so square 20 (column 4, row 1) starts at (64, 16).
sf::Image cell(const sf::Image& picture, const Square& square) {
    sf::Image part;
    part.create(SQUARE_PIXELS, SQUARE_PIXELS);
    const sf::Vector2f corner = SquarePainter::cornerInChunk(square);
    part.copy(
        picture, 0, 0,
        sf::IntRect(static_cast<int>(corner.x), static_cast<int>(corner.y), SQUARE_PIXELS, SQUARE_PIXELS));
    return part;
}

// The sizes are compared first because std::equal takes its length from a alone and would read
// past the end of a smaller b. A pixel is four bytes, so two chunk pictures of 256 by 256 compare
// 262,144 bytes.
bool samePixels(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize()) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(a.getSize().x) * a.getSize().y * 4;
    return std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
}

class ChunkTest : public testing::Test {};

} // namespace

TEST_F(ChunkTest, StartsEmptyAtItsTopLeftWorldPixel) {
    Chunk chunk(CX, CY);
    ChunkPicture chunkPicture(chunk, nullptr, &painter());
    EXPECT_EQ(chunk.cx, CX);
    EXPECT_EQ(chunk.cy, CY);
    EXPECT_EQ(chunk.area, sf::IntRect(WORLD_ORIGIN + 16, WORLD_ORIGIN, 16, 16));
    // The area above is in squares from the world's first corner, but the sprite's position is in
    // pixels from the origin: 16 squares right of it, times 16 pixels, is 256.
    EXPECT_EQ(chunkPicture.sprite().getPosition(), sf::Vector2f(256.0f, 0.0f));
    EXPECT_EQ(chunkPicture.picture(), nullptr);
    EXPECT_EQ(chunkPicture.sprite().getTexture(), nullptr);
    EXPECT_TRUE(chunk.squares().empty());
    EXPECT_FALSE(chunk.isComplete());
}

TEST_F(ChunkTest, SpritePositionOfChunksAroundTheOrigin) {
    const struct {
        std::int32_t cx, cy;
        sf::Vector2f position;
    } cases[] = {
        {CX - 1, CY, {0.0f, 0.0f}},
        {CX - 2, CY - 1, {-256.0f, -256.0f}},
        {0, 0, {-320000000.0f, -320000000.0f}},
        {WORLD_CHUNKS - 1, WORLD_CHUNKS - 1, {319999744.0f, 319999744.0f}},
    };
    // Exact float comparison holds even at the far ends. Chunk 0 starts 20,000,000 squares before
    // the origin, at pixel -320,000,000, and the last chunk starts 256 pixels short of
    // +320,000,000. Floats of that size are 32 apart, and both numbers are multiples of 32.
    for (const auto& c : cases) {
        Chunk chunk(c.cx, c.cy);
        ChunkPicture chunkPicture(chunk);
        EXPECT_EQ(chunkPicture.sprite().getPosition(), c.position) << c.cx << "," << c.cy;
    }
}

// The area is half open: column LEFT + 15 still belongs to the chunk, while LEFT + 16 is already
// the next chunk's. The cases step just over each edge and over two corners.
TEST_F(ChunkTest, AdoptsOnlySquaresInsideItsArea) {
    SquareGrid grid(gameResources());
    const struct {
        std::int32_t x, y;
        bool inside;
    } cases[] = {
        {LEFT, TOP, true},       {LEFT + 15, TOP + 15, true},  {LEFT + 7, TOP + 3, true},
        {LEFT - 1, TOP, false},  {LEFT + 16, TOP, false},      {LEFT, TOP - 1, false},
        {LEFT, TOP + 16, false}, {LEFT + 16, TOP + 16, false}, {LEFT - 1, TOP - 1, false},
    };
    Chunk chunk(CX, CY);
    ChunkPicture chunkPicture(chunk, nullptr, &painter());
    std::size_t adopted = 0;
    for (const auto& c : cases) {
        Square* square = MapBuilder::addSquare(grid, c.x, c.y, BlockType::Empty);
        EXPECT_EQ(chunk.addSquare(square), c.inside) << c.x << "," << c.y;
        adopted += c.inside ? 1 : 0;
        EXPECT_EQ(chunk.squares().size(), adopted);
        EXPECT_EQ(square->isInChunk(), c.inside);
        // A refused square still reports chunk 0, 0, which is also the number of a real chunk, so
        // isInChunk is what tells the two apart.
        EXPECT_EQ(square->chunk().x, c.inside ? CX : 0);
        EXPECT_EQ(square->chunk().y, c.inside ? CY : 0);
    }
    // The third case was the last one accepted, so the six refusals after it must have appended
    // nothing.
    EXPECT_EQ(chunk.squares().back()->x, LEFT + 7);
    EXPECT_FALSE(chunk.addSquare(nullptr));
    EXPECT_EQ(chunk.squares().size(), adopted);
}

TEST_F(ChunkTest, VisibleOnlyWithAPositiveOverlap) {
    Chunk chunk(CX, CY);
    ChunkPicture chunkPicture(chunk, nullptr,
                              &painter()); // sprite bounds: (256, 0) to (512, 256) once it shows its picture
    // This test attaches no picture, so the visible cases also require that the sprite's bounds do
    // not depend on a texture being there.
    chunkPicture.renderAllSquares();
    const struct {
        sf::FloatRect rect;
        bool visible;
    } cases[] = {
        {{0, 0, 256, 256}, false},        // shares the left edge
        {{512, 0, 100, 100}, false},      // shares the right edge
        {{300, -100, 50, 100}, false},    // shares the top edge
        {{300, 256, 50, 100}, false},     // shares the bottom edge
        {{0, 0, 256.5f, 1}, true},        // overlaps by half a pixel
        {{511.5f, 255.5f, 10, 10}, true}, // the bottom-right corner
        {{300, 100, 10, 10}, true},       // inside
        {{-1000, -1000, 5000, 5000}, true},
        {{400, 100, -200, -50}, true}, // negative sizes: edges are ordered first
        {{250, 100, -200, 50}, false}, // negative width ending left of the chunk
        {{600, 600, 10, 10}, false},
    };
    // With negative sizes, {400, 100, -200, -50} spans x 200 to 400 and y 50 to 100, which
    // overlaps the chunk from x 256 on; {250, 100, -200, 50} spans x 50 to 250 and stops six
    // pixels short of it.
    for (const auto& c : cases) {
        EXPECT_EQ(chunkPicture.isVisible(c.rect), c.visible)
            << c.rect.left << "," << c.rect.top << "," << c.rect.width << "," << c.rect.height;
    }
}

TEST_F(ChunkTest, PaintingAllSquaresAtOnceEqualsDrawingThemOneByOne) {
    // Every kind of floor and top, turned, tinted, walled in, outlined and hovered.
    const int tops[] = {BlockType::Empty, BlockType::Stone,       BlockType::SticksOnGround,
                        BlockType::Empty, BlockType::Cobblestone, BlockType::Stone,
                        BlockType::Logs,  BlockType::Stone};
    // Eight tops and five floors share no common factor, so the pairings repeat only after 40
    // squares. Rows 0 to 4 hold 80 squares, enough for every pairing before the wall mass starts
    // in row 5.
    const int floors[] = {BlockType::Grass, BlockType::Sand, BlockType::Water, BlockType::Stone,
                          BlockType::Grass};
    SquareGrid grid(gameResources());
    TextureAlpha alpha;
    SquarePainter marking = painter();
    // Hovers square 37 of the fill order, column 5 of row 2, on this test's own copy of the
    // painter. Both paintings below use that copy, so both show the mark.
    marking.setHover(GridPoint{LEFT + 37 % CHUNK_SQUARES, TOP + 37 / CHUNK_SQUARES});
    Chunk chunk(CX, CY);
    ChunkPicture chunkPicture(chunk, &alpha, &marking);
    chunkPicture.attachPicture(PicturePool::createPicture());
    for (int n = 0; n < SQUARES_PER_CHUNK; ++n) {
        Square* square =
            grid.insertSquare(std::make_unique<Square>(LEFT + n % CHUNK_SQUARES, TOP + n / CHUNK_SQUARES));
        const int row = n / CHUNK_SQUARES;
        const int top = row >= 5 && row <= 7 ? BlockType::Stone : tops[n % 8]; // rows 5..7: a wall mass
        grid.placeBlock(square, top, true, false, n % 4, {});
        // The floor's turn changes every third square and the top's every square, so the two drift
        // apart. The last value runs from 0.3 to 0.555 and differs for each square, so a floor
        // painted with a neighbour's value would show up in the comparison.
        grid.placeBlock(square, floors[n % 5], false, false, (n / 3) % 4,
                        {0.3f + 0.001f * static_cast<float>(n)});
        ASSERT_TRUE(chunk.addSquare(square));
    }
    EXPECT_EQ(chunkPicture.sprite().getTexture(), nullptr);

    sf::RenderTexture oneByOne;
    ASSERT_TRUE(oneByOne.create(CHUNK_PIXELS, CHUNK_PIXELS));
    oneByOne.clear(sf::Color::Transparent);
    // Revealing changes the map itself, and the chunk picture reads the same squares, so this loop
    // runs before renderAllSquares; both paintings then start from revealed squares.
    for (Square* square : chunk.squares()) {
        SquareGrid::reveal(*square); // as the World does before a picture paints them
        marking.draw(*square, oneByOne);
    }
    // A render texture's contents are only valid for reading after display().
    oneByOne.display();

    chunkPicture.renderAllSquares();
    // Compares addresses: the sprite must point at the attached picture's own texture, not at a
    // copy that later repaints would miss.
    ASSERT_EQ(chunkPicture.sprite().getTexture(), &chunkPicture.picture()->getTexture());
    EXPECT_EQ(chunkPicture.sprite().getTextureRect(), sf::IntRect(0, 0, 256, 256));
    const sf::Image expected = oneByOne.getTexture().copyToImage();
    const sf::Image painted = chunkPicture.picture()->getTexture().copyToImage();
    EXPECT_TRUE(samePixels(painted, expected));
    // Repeats the comparison square by square so that a failure names its square. 37 is the
    // hovered one and 100 lies inside the wall mass, in row 6.
    for (int n : {0, 1, 2, 5, 17, 37, 100, 254, 255}) {
        const Square& square = *chunk.squares()[static_cast<std::size_t>(n)];
        EXPECT_TRUE(samePixels(cell(painted, square), cell(expected, square))) << n;
    }
    // Inside the wall mass the rock is hidden and shows as unknown rock; its open side shows the wall.
    const sf::Color unknown = gameResources().texture("unknown_rock", 0).copyToImage().getPixel(8, 8);
    EXPECT_EQ(painted.getPixel(8 * 16 + 8, 6 * 16 + 8), unknown);
    // Column 8 of row 5 is square 88, and the square above it, 72, has an empty top (72 % 8 = 0),
    // so this wall has an open side. The square checked before it, in row 6, has stone all around.
    EXPECT_NE(painted.getPixel(8 * 16 + 8, 5 * 16 + 8), unknown);
    // That pixel was just found equal to the unknown rock's, so this rules out a rock texture that
    // is itself plain black.
    EXPECT_NE(painted.getPixel(8 * 16 + 8, 6 * 16 + 8), sf::Color::Black);
}

TEST_F(ChunkTest, RepaintsOneSquare) {
    SquareGrid grid(gameResources());
    SquarePainter marking = painter();
    Chunk chunk(CX, CY);
    ChunkPicture chunkPicture(chunk, nullptr, &marking);
    chunkPicture.attachPicture(PicturePool::createPicture());
    fill(grid, chunk, SQUARES_PER_CHUNK, [](int) { return BlockType::Empty; });
    chunkPicture.renderAllSquares();
    Square& square = *chunk.squares()[20];
    // An independent copy of the pixels, taken before the hover is set; the texture itself changes
    // with the repaint.
    const sf::Image before = chunkPicture.picture()->getTexture().copyToImage();

    marking.setHover(GridPoint{square.x, square.y});
    // The chunk picture was given a pointer to marking, so it sees the hover set after it was
    // built. Only square 20 is repainted, and its right-hand neighbour 21 must keep its pixels.
    chunkPicture.renderSquare(square);
    const sf::Image after = chunkPicture.picture()->getTexture().copyToImage();
    EXPECT_FALSE(samePixels(cell(before, square), cell(after, square)));
    EXPECT_TRUE(samePixels(cell(before, *chunk.squares()[21]), cell(after, *chunk.squares()[21])));
}

// A row is settled once the row below it is complete. With 31 squares row 1 lacks its last one, so
// nothing is painted; with 35 row 0 is settled, while row 1 still waits for row 2.
TEST_F(ChunkTest, PaintsSettledRowsWhileLoadingAndTheRestOnCompletion) {
    SquareGrid grid(gameResources());
    Chunk chunk(CX, CY);
    ChunkPicture chunkPicture(chunk, nullptr, &painter());
    chunkPicture.attachPicture(PicturePool::createPicture());
    const auto addUpTo = [&](int count) { // the next squares in generation order, walls every fifth
        // Starts from the number of squares already in the chunk, so calls with rising counts
        // continue the fill: after 31, asking for 35 adds squares 31 to 34.
        for (int n = static_cast<int>(chunk.squares().size()); n < count; ++n) {
            ASSERT_TRUE(
                chunk.addSquare(MapBuilder::addSquare(grid, LEFT + n % CHUNK_SQUARES, TOP + n / CHUNK_SQUARES,
                                                      n % 5 == 0 ? BlockType::Stone : BlockType::Empty,
                                                      n % 3 == 0 ? BlockType::Water : BlockType::Sand)));
        }
    };
    addUpTo(2 * CHUNK_SQUARES - 1);
    EXPECT_TRUE(chunkPicture.renderSettledRows().empty()); // row 0 still misses a neighbour below

    addUpTo(2 * CHUNK_SQUARES + 3);
    const std::vector<Square*> firstRow = chunkPicture.renderSettledRows();
    ASSERT_EQ(firstRow.size(), static_cast<std::size_t>(CHUNK_SQUARES));
    EXPECT_EQ(firstRow.front(), chunk.squares().front());
    EXPECT_TRUE(chunkPicture.isPainted(*firstRow.back()));
    EXPECT_FALSE(chunkPicture.isPainted(*chunk.squares()[CHUNK_SQUARES]));
    EXPECT_FALSE(chunkPicture.isPainted(*chunk.squares().back()));
    EXPECT_TRUE(chunkPicture.renderSettledRows().empty());  // nothing newly settled
    EXPECT_EQ(chunkPicture.sprite().getTexture(), nullptr); // shown only once complete

    addUpTo(SQUARES_PER_CHUNK);
    // Rows 1 to 14 are settled now, 14 * 16 = 224 squares. Row 15 has no row below it in this
    // chunk, so it is left to renderRemainingSquares, which also puts the picture on the sprite.
    EXPECT_EQ(chunkPicture.renderSettledRows().size(), static_cast<std::size_t>(14 * CHUNK_SQUARES));
    EXPECT_EQ(chunkPicture.renderRemainingSquares().size(), static_cast<std::size_t>(CHUNK_SQUARES));
    ASSERT_EQ(chunkPicture.sprite().getTexture(), &chunkPicture.picture()->getTexture());
    EXPECT_TRUE(chunkPicture.isPainted(*chunk.squares().back()));
    EXPECT_TRUE(chunkPicture.renderRemainingSquares().empty());

    // Painted in three goes, the picture is the one painting every square at once gives.
    const sf::Image inParts = chunkPicture.picture()->getTexture().copyToImage();
    // Paints over the same picture, which is why the result of the three goes was copied out
    // first.
    chunkPicture.renderAllSquares();
    EXPECT_TRUE(samePixels(inParts, chunkPicture.picture()->getTexture().copyToImage()));
}

TEST_F(ChunkTest, APictureGivenLaterShowsWhatPaintingAllAlongShows) {
    SquareGrid grid(gameResources());
    Chunk painted(CX, CY);
    ChunkPicture paintedPicture(painted, nullptr, &painter());
    paintedPicture.attachPicture(PicturePool::createPicture());
    fill(grid, painted, SQUARES_PER_CHUNK,
         [](int n) { return n % 7 == 3 ? BlockType::Stone : BlockType::Empty; });
    // Square 3 is the first wall of the fill, as 3 % 7 == 3.
    Square* wall = painted.squares()[3];
    const auto lookAtEverySquare = [&painted] { // as the World does when a chunk is whole
        for (Square* square : painted.squares()) {
            SquareGrid::reveal(*square);
        }
    };
    lookAtEverySquare();
    ASSERT_TRUE(wall->top()->isRevealed());
    paintedPicture.renderAllSquares();
    const sf::Image expected = paintedPicture.picture()->getTexture().copyToImage();

    // Without a picture nothing is painted, and painting changes nothing in the map.
    grid.placeBlock(wall, BlockType::Empty, true, false, 0, {});
    grid.placeBlock(wall, BlockType::Stone, true, false, 0, {}); // a fresh wall, never looked at
    ASSERT_FALSE(wall->top()->isRevealed());
    Chunk later(CX, CY);
    ChunkPicture laterPicture(later, nullptr, &painter());
    // The second chunk covers the same area and takes the very same Square objects, so a change to
    // the wall is seen through both chunks.
    for (Square* square : painted.squares()) {
        ASSERT_TRUE(later.addSquare(square));
    }
    laterPicture.renderAllSquares();
    EXPECT_FALSE(wall->top()->isRevealed());
    // The expected picture was painted with the walls revealed, so the fresh wall has to be
    // revealed again before the second chunk gets its picture.
    lookAtEverySquare();
    EXPECT_EQ(laterPicture.picture(), nullptr);
    EXPECT_EQ(laterPicture.sprite().getTexture(), nullptr);

    // A used picture is cleared first, then shows the whole chunk.
    std::unique_ptr<sf::RenderTexture> used = paintedPicture.detachPicture();
    // Detaching hands the picture over to the caller; the sprite drops its texture, which it must
    // not keep pointing at, but stays in place.
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(paintedPicture.sprite().getTexture(), nullptr);
    EXPECT_EQ(paintedPicture.sprite().getPosition(), sf::Vector2f(256.0f, 0.0f));
    // Red makes leftovers visible: a pixel that attaching neither clears nor paints would differ
    // from the expected picture.
    used->clear(sf::Color::Red);
    // No render call follows, so attaching alone has to paint the squares the chunk already holds.
    // After the move used is empty, and the picture is reached through laterPicture.
    laterPicture.attachPicture(std::move(used));
    ASSERT_NE(laterPicture.picture(), nullptr);
    EXPECT_EQ(laterPicture.sprite().getTexture(), &laterPicture.picture()->getTexture());
    EXPECT_TRUE(samePixels(laterPicture.picture()->getTexture().copyToImage(), expected));
}

} // namespace trevalon
