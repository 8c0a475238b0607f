/*
 * Alters one chunk of a world built from a fixed seed, squeezes it into a CompactChunk, takes its
 * squares out of the grid and rebuilds them, then compares states, links, pixels and trees with
 * what stood there before. The fixture holds the world and display that both tests work on. Order
 * matters: states, picture and trees have to be captured after the world update and before the
 * area is removed, since afterwards only those captures are left to compare with. The second test
 * sends the chunk through its byte record as well and feeds damaged bytes to the decoder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "data/GameData.hpp"
#include "entities/Tree.hpp"
#include "support/GameResources.hpp"
#include "support/PlayerChanges.hpp"
#include "world/Chunk.hpp"
#include "world/CompactChunk.hpp"
#include "world/MapDisplay.hpp"
#include "world/PicturePool.hpp"
#include "world/TextureAlpha.hpp"
#include "world/World.hpp"

using namespace PlayerChanges;

namespace {

constexpr std::int32_t SEED = 1;

// Sizes are compared first because std::equal reads as many bytes from b as a has; a smaller b
// would be read past its end.
bool samePixels(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize()) {
        return false;
    }
    // Four bytes per pixel (RGBA). The cast comes before the multiplication so the product is
    // computed as size_t.
    const std::size_t bytes = static_cast<std::size_t>(a.getSize().x) * a.getSize().y * 4;
    return std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
}

// Declaration order is part of the setup: the display is built from the view above it, and the
// world, built with the display, is declared after it and so destroyed before it.
class CompactChunkTest : public testing::Test {
protected:
    void SetUp() override {
        const Resources& resources = gameResources();
        // GoogleTest allows one stdout capture at a time, so each capture is closed by
        // GetCapturedStdout; here the captured text is simply dropped.
        testing::internal::CaptureStdout();
        world = std::make_unique<World>(resources, display, SEED);
        testing::internal::GetCapturedStdout();
        borders = std::make_shared<const TextureSet>(resources.textures("border"));
    }

    SquareGrid& grid() { return world->getGrid(); }

    // A fresh picture of the chunk painted from the squares now in the grid.
    sf::Image paint(std::int32_t cx, std::int32_t cy) {
        // A throwaway chunk outside the registry, so the picture depends on the grid's squares and
        // not on what the registered chunk has already painted.
        Chunk chunk(cx, cy, &alpha);
        for (Square* square : squaresOf(grid(), cx, cy)) {
            // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
            // returning void.
            EXPECT_TRUE(chunk.addSquare(square));
        }
        chunk.attachPicture(PicturePool::createPicture());
        return chunk.picture()->getTexture().copyToImage();
    }

    // Every block of the chunk links to the same layer of each existing neighbour square, both ways.
    void expectLinked(std::int32_t cx, std::int32_t cy) {
        for (Square* square : squaresOf(grid(), cx, cy)) {
            for (int d = 0; d < Direction::Count; ++d) {
                const Square* next =
                    grid().findSquare(square->x + Direction::offsetX(d), square->y + Direction::offsetY(d));
                // The direction from the neighbour back to this square. Checking it too catches a
                // rebuilt chunk that links outward while the squares around it still have no link
                // in.
                const int back = Direction::opposite(d);
                EXPECT_EQ(square->top->neighbour(d), next ? next->top.get() : nullptr);
                EXPECT_EQ(square->floor->neighbour(d), next ? next->floor.get() : nullptr);
                if (next != nullptr) {
                    EXPECT_EQ(next->top->neighbour(back), square->top.get());
                    EXPECT_EQ(next->floor->neighbour(back), square->floor.get());
                }
            }
        }
    }

    sf::View view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)}; // the window's default view
    MapDisplay display{view};
    TextureAlpha alpha;
    std::unique_ptr<World> world;
    std::shared_ptr<const TextureSet> borders;
};

} // namespace

TEST_F(CompactChunkTest, RebuildsEveryChangeThePlayerMadeExactly) {
    Chunk* chosen = nullptr;
    for (const auto& chunk : display.registry().chunks()) {
        if (offersEveryChange(*world, chunk->cx, chunk->cy)) {
            chosen = chunk.get();
            break;
        }
    }
    ASSERT_NE(chosen, nullptr) << "the seed's starting area should hold such a chunk";
    const std::int32_t cx = chosen->cx;
    const std::int32_t cy = chosen->cy;
    // Counted before the changes fell a tree, so the compact form is later expected to hold one
    // fewer.
    const std::size_t treesBefore = treesOn(*world, cx, cy).size();
    const std::optional<GridPoint> struckTree = change(*world, display.registry(), cx, cy);
    ASSERT_TRUE(struckTree.has_value());
    // One square carries the hover flag through the update, the state capture and the compaction.
    squaresOf(grid(), cx, cy)[40]->hovered = true;
    world->update(); // repaints what the placements marked

    const ChunkStates before = statesOf(grid(), cx, cy);
    const sf::Image pictureBefore = paint(cx, cy);
    const std::vector<Tree*> left = treesOn(*world, cx, cy); // the felled one may already be gone
    // A vector of Tree* does not convert to a vector of const Tree*, so the pointers are copied as
    // a range.
    const std::vector<const Tree*> standing(left.begin(), left.end());

    // The list may still hold a dead tree; the count checked below shows that the constructor
    // leaves such a tree out.
    const CompactChunk compact(grid(), cx, cy, standing);
    EXPECT_LT(compact.bytes(), 4096u);
    ASSERT_EQ(compact.trees().size(), treesBefore - 1) << "the felled tree is not kept";
    // The chunk lets go of its squares before the area is removed, so it does not go on listing
    // squares that have left the grid.
    chosen->squares.clear();
    const std::size_t squaresBefore = grid().size();
    EXPECT_EQ(grid().removeArea(cx * CHUNK_SQUARES, cy * CHUNK_SQUARES, CHUNK_SQUARES, CHUNK_SQUARES),
              static_cast<std::size_t>(SQUARES_PER_CHUNK));
    EXPECT_EQ(grid().size(), squaresBefore - SQUARES_PER_CHUNK);
    // This square lies one column outside the removed area, so it must survive, while its eastward
    // link, which led into the chunk, must now be null.
    const Square* westOfChunk = grid().findSquare(cx * CHUNK_SQUARES - 1, cy * CHUNK_SQUARES + 3);
    ASSERT_NE(westOfChunk, nullptr);
    EXPECT_EQ(westOfChunk->top->neighbour(Direction::E), nullptr);

    // Seeding twice with the same number rewinds rand. The first number is noted, and if the
    // rebuild drew even once, the later call would return the second number of the sequence
    // instead.
    std::srand(11);
    const int nextDraw = std::rand();
    std::srand(11);
    const std::vector<Square*> rebuilt = compact.rebuildSquares(grid(), borders);
    const std::vector<std::unique_ptr<Tree>> rebuiltTrees =
        compact.rebuildTrees(grid(), gameResources().textures("tree"));
    EXPECT_EQ(std::rand(), nextDraw) << "rebuilding draws no random number";

    ASSERT_EQ(rebuilt.size(), static_cast<std::size_t>(SQUARES_PER_CHUNK));
    EXPECT_EQ(rebuilt.front(), grid().findSquare(cx * CHUNK_SQUARES, cy * CHUNK_SQUARES));
    EXPECT_EQ(grid().size(), squaresBefore);
    EXPECT_TRUE(statesOf(grid(), cx, cy) == before);
    expectLinked(cx, cy);
    EXPECT_TRUE(samePixels(paint(cx, cy), pictureBefore));

    // Trees are compared as pairs of ground square and health, since the rebuilt ones are new
    // objects with other addresses.
    std::vector<std::pair<GridPoint, int>> expectedTrees;
    std::vector<std::pair<GridPoint, int>> actualTrees;
    for (const Tree* tree : standing) {
        if (!tree->isDead()) {
            expectedTrees.emplace_back(tree->groundSquare(), tree->getHealth());
        }
    }
    for (const auto& tree : rebuiltTrees) {
        actualTrees.emplace_back(tree->groundSquare(), tree->getHealth());
        const auto original = std::find_if(standing.begin(), standing.end(), [&](const Tree* t) {
            return t->groundSquare() == tree->groundSquare();
        });
        // Fatal on purpose: the next line dereferences the iterator, which must not be the end.
        ASSERT_NE(original, standing.end());
        EXPECT_EQ(tree->getSprite().getPosition(), (*original)->getSprite().getPosition());
    }
    // Both lists are sorted by place because the rebuilt trees need not come in the order of the
    // originals.
    const auto byPlace = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(expectedTrees.begin(), expectedTrees.end(), byPlace);
    std::sort(actualTrees.begin(), actualTrees.end(), byPlace);
    EXPECT_EQ(actualTrees, expectedTrees);
    // The struck tree is a different one from the felled: it still stands, with 60 health. Naming
    // it here proves that damage survives the round trip, which equal lists alone would not show
    // if no tree had been hurt.
    EXPECT_NE(std::find(actualTrees.begin(), actualTrees.end(), std::make_pair(*struckTree, 60)),
              actualTrees.end());
}

// What a kept world stores of a changed chunk builds the same squares, picture and trees again, in
// well under a kilobyte.
TEST_F(CompactChunkTest, ItsRecordBuildsTheSameChunkAgain) {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    for (const auto& chunk : display.registry().chunks()) {
        if (offersEveryChange(*world, chunk->cx, chunk->cy)) {
            cx = chunk->cx;
            cy = chunk->cy;
            break;
        }
    }
    ASSERT_TRUE(change(*world, display.registry(), cx, cy).has_value());
    world->update();
    const ChunkStates before = statesOf(grid(), cx, cy);
    const sf::Image pictureBefore = paint(cx, cy);
    const std::vector<Tree*> left = treesOn(*world, cx, cy);
    const CompactChunk compact(grid(), cx, cy, std::vector<const Tree*>(left.begin(), left.end()));

    const std::vector<std::uint8_t> record = compact.record();
    EXPECT_LE(record.size(), 1024u);
    // The chunk's coordinates are handed in beside the bytes.
    const std::optional<CompactChunk> decoded = CompactChunk::fromRecord(record, cx, cy);
    ASSERT_TRUE(decoded.has_value());
    display.registry().findChunk(cx, cy)->squares.clear();
    grid().removeArea(cx * CHUNK_SQUARES, cy * CHUNK_SQUARES, CHUNK_SQUARES, CHUNK_SQUARES);
    // The squares come from the decoded object, not from the one that wrote the record, so
    // anything the bytes lose shows up in the comparisons below.
    decoded->rebuildSquares(grid(), borders);
    EXPECT_TRUE(statesOf(grid(), cx, cy) == before);
    EXPECT_TRUE(samePixels(paint(cx, cy), pictureBefore));
    ASSERT_EQ(decoded->trees().size(), compact.trees().size());
    // Compared index by index, so the record has to keep the order of the trees as well as their
    // values.
    for (std::size_t i = 0; i < compact.trees().size(); ++i) {
        EXPECT_EQ(decoded->trees()[i].x, compact.trees()[i].x);
        EXPECT_EQ(decoded->trees()[i].y, compact.trees()[i].y);
        EXPECT_EQ(decoded->trees()[i].health, compact.trees()[i].health);
    }

    // Bytes that are not a sound record build nothing.
    std::vector<std::uint8_t> cut(record.begin(),
                                  record.begin() + static_cast<std::ptrdiff_t>(record.size() / 2));
    // One inverted byte in the middle leaves the length unchanged, so a check of the length alone
    // would not reject it.
    std::vector<std::uint8_t> flipped = record;
    flipped[flipped.size() / 2] ^= 0xFFU;
    // In order: no bytes at all, the first half of a good record, the good record with one byte
    // inverted, and four bytes that were never a record.
    const std::vector<std::vector<std::uint8_t>> spoiled = {{}, cut, flipped, {1, 2, 3, 4}};
    for (const auto& bytes : spoiled) {
        EXPECT_FALSE(CompactChunk::fromRecord(bytes, cx, cy).has_value()) << bytes.size() << " bytes";
    }
}
