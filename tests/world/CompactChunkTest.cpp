// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "data/GameData.hpp"
#include "entities/Tree.hpp"
#include "support/GameFrames.hpp"
#include "support/GameResources.hpp"
#include "support/PlayerChanges.hpp"
#include "support/RecordStorage.hpp"
#include "support/ViewPlace.hpp"
#include "view/ChunkPicture.hpp"
#include "view/PicturePool.hpp"
#include "view/SquarePainter.hpp"
#include "view/TextureAlpha.hpp"
#include "world/Chunk.hpp"
#include "world/CompactChunk.hpp"
#include "world/RecordPacker.hpp"
#include "world/World.hpp"

namespace trevalon {

using namespace PlayerChanges;

namespace {

// Checks that a chunk of squares can be reduced to a compact form, taken out of the grid and put
// back with the same block states, neighbour links, painted picture and trees. The fixture tests
// make a player's changes to one chunk of a seeded world, note what it looks like, remove its
// squares and compare what the compact form or its byte record rebuilds. The later tests edit
// plain records byte by byte at named offsets, to pin down which values are accepted and how a
// world treats a stored record it refuses. A last test reads sample records from disk.
constexpr std::int32_t SEED = 1;

// The sizes are compared first because std::equal is given the length of the first image only and
// would read past a smaller second one.
bool samePixels(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize()) {
        return false;
    }
    // SFML stores four bytes per pixel (RGBA). The cast comes before the multiplication, so the
    // product is computed in std::size_t rather than in the 32-bit type of the image size.
    const std::size_t bytes = static_cast<std::size_t>(a.getSize().x) * a.getSize().y * 4;
    return std::equal(a.getPixelsPtr(), a.getPixelsPtr() + bytes, b.getPixelsPtr());
}

class CompactChunkTest : public testing::Test {
protected:
    void SetUp() override {
        // Building a World prints to standard output, so the output is captured and dropped to
        // keep the test log readable. Each capture has to be ended before the next one starts.
        testing::internal::CaptureStdout();
        world = std::make_unique<World>(gameFrames(), view, SEED);
        testing::internal::GetCapturedStdout();
    }

    SquareGrid& grid() { return world->getGrid(); }

    // A fresh picture of the chunk painted from the squares now in the grid.
    sf::Image paint(std::int32_t cx, std::int32_t cy) {
        Chunk chunk(cx, cy);
        for (Square* square : squaresOf(grid(), cx, cy)) {
            // A refused square is reported here, since it would otherwise show up only as an
            // unexplained difference between two pictures.
            EXPECT_TRUE(chunk.addSquare(square));
        }
        ChunkPicture picture(chunk, &alpha, &painter);
        // The picture to draw on comes from the pool and has to be attached before picture() is
        // read in the next line. The result is copied into an sf::Image, so it outlives the local
        // chunk and its picture.
        picture.attachPicture(PicturePool::createPicture());
        return picture.picture()->getTexture().copyToImage();
    }

    // Every block of the chunk links to the same layer of each existing neighbour square, both ways.
    void expectLinked(std::int32_t cx, std::int32_t cy) {
        for (Square* square : squaresOf(grid(), cx, cy)) {
            for (int d = 0; d < Direction::Count; ++d) {
                // A square missing from the grid gives null, and then this side's links must be
                // null too: a block may not point at a neighbour that has been removed.
                const Square* next =
                    grid().findSquare(square->x + Direction::offsetX(d), square->y + Direction::offsetY(d));
                // The way back is tested separately because the two blocks hold their own links:
                // setting the link from a rebuilt block to an old neighbour does not show that the
                // neighbour points to the rebuilt block.
                const int back = Direction::opposite(d);
                EXPECT_EQ(square->top()->neighbour(d), next ? next->top() : nullptr);
                EXPECT_EQ(square->floor()->neighbour(d), next ? next->floor() : nullptr);
                if (next != nullptr) {
                    EXPECT_EQ(next->top()->neighbour(back), square->top());
                    EXPECT_EQ(next->floor()->neighbour(back), square->floor());
                }
            }
        }
    }

    // Declared before the world that is built with it, so it is destroyed after that world.
    ViewPlace view{sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE)}; // the window's default view
    TextureAlpha alpha;
    const SquarePainter painter{gameResources()};
    std::unique_ptr<World> world;
};

} // namespace

TEST_F(CompactChunkTest, RebuildsEveryChangeThePlayerMadeExactly) {
    Chunk* chosen = nullptr;
    // Not every chunk has what the scripted changes need, so the first one that offers them all is
    // taken. The ASSERT after the loop stops the test before a null chunk is used.
    for (const auto& chunk : world->chunks().chunks()) {
        if (offersEveryChange(*world, chunk->cx, chunk->cy)) {
            chosen = chunk.get();
            break;
        }
    }
    ASSERT_NE(chosen, nullptr) << "the seed's starting area should hold such a chunk";
    const std::int32_t cx = chosen->cx;
    const std::int32_t cy = chosen->cy;
    // Counted before the change, because the change fells one tree and the compact form is later
    // expected to hold exactly one fewer.
    const std::size_t treesBefore = treesOn(*world, cx, cy).size();
    // Gives the square of the tree that was struck but left standing; the end of the test looks
    // for that tree with its reduced health.
    const std::optional<GridPoint> struckTree = change(*world, cx, cy);
    ASSERT_TRUE(struckTree.has_value());
    world->update(); // repaints what the placements marked

    // States and picture have to be taken now, while the original squares are still in the grid;
    // they are the reference for the rebuilt chunk.
    const ChunkStates before = statesOf(grid(), cx, cy);
    const sf::Image pictureBefore = paint(cx, cy);
    const std::vector<Tree*> left = treesOn(*world, cx, cy); // the felled one may already be gone
    const std::vector<const Tree*> standing(left.begin(), left.end());

    // The list may still hold the felled tree as a dead one. The compact form has to leave it out
    // by itself, which the count below checks.
    const CompactChunk compact(grid(), cx, cy, standing);
    EXPECT_LT(compact.bytes(), 4096u);
    ASSERT_EQ(compact.trees().size(), treesBefore - 1) << "the felled tree is not kept";
    // The chunk works with pointers to squares held by the grid, so it lets go of them before the
    // grid removes the area.
    chosen->forgetSquares();
    const std::size_t squaresBefore = grid().size();
    // Chunk coordinates become square coordinates by multiplying with the chunk's side. With 256
    // squares to a chunk the side is 16, so chunk (2, 3) would start at square (32, 48). The
    // returned number must be the full 256, which shows that no square of the area was missing.
    EXPECT_EQ(grid().removeArea(cx * CHUNK_SQUARES, cy * CHUNK_SQUARES, CHUNK_SQUARES, CHUNK_SQUARES),
              static_cast<std::size_t>(SQUARES_PER_CHUNK));
    EXPECT_EQ(grid().size(), squaresBefore - SQUARES_PER_CHUNK);
    // The square just outside the western edge, in the chunk's fourth row. It must survive the
    // removal, and its link to the east must have been cleared instead of pointing at a removed
    // block.
    const Square* westOfChunk = grid().findSquare(cx * CHUNK_SQUARES - 1, cy * CHUNK_SQUARES + 3);
    ASSERT_NE(westOfChunk, nullptr);
    EXPECT_EQ(westOfChunk->top()->neighbour(Direction::E), nullptr);

    // Seeding twice with the same number gives the same sequence. If the rebuilding called
    // std::rand even once, the draw after it would be the second number of the sequence instead of
    // the first.
    std::srand(11);
    const int nextDraw = std::rand();
    std::srand(11);
    const std::vector<Square*> rebuilt = compact.rebuildSquares(grid());
    const std::vector<std::unique_ptr<Tree>> rebuiltTrees = compact.rebuildTrees(grid());
    EXPECT_EQ(std::rand(), nextDraw) << "rebuilding draws no random number";

    ASSERT_EQ(rebuilt.size(), static_cast<std::size_t>(SQUARES_PER_CHUNK));
    // The first square returned is the very object the grid now holds at the chunk's corner, so
    // the rebuilt squares are in the grid and the caller gets pointers to them, not copies.
    EXPECT_EQ(rebuilt.front(), grid().findSquare(cx * CHUNK_SQUARES, cy * CHUNK_SQUARES));
    EXPECT_EQ(grid().size(), squaresBefore);
    EXPECT_TRUE(statesOf(grid(), cx, cy) == before);
    // The states compared above belong to this chunk alone; this also covers the links across its
    // border, which the removal had cut.
    expectLinked(cx, cy);
    EXPECT_TRUE(samePixels(paint(cx, cy), pictureBefore));

    std::vector<std::pair<GridPoint, int>> expectedTrees;
    std::vector<std::pair<GridPoint, int>> actualTrees;
    for (const Tree* tree : standing) {
        // Dead trees are skipped because the compact form does not keep them.
        if (!tree->isDead()) {
            expectedTrees.emplace_back(tree->groundSquare(), tree->getHealth());
        }
    }
    for (const auto& tree : rebuiltTrees) {
        actualTrees.emplace_back(tree->groundSquare(), tree->getHealth());
        // The ground square identifies a tree here. The ASSERT below guards the dereference that
        // follows, and the picture corner is compared as well because the pairs hold only place
        // and health.
        const auto original = std::find_if(standing.begin(), standing.end(), [&](const Tree* t) {
            return t->groundSquare() == tree->groundSquare();
        });
        ASSERT_NE(original, standing.end());
        EXPECT_EQ(tree->pictureCorner(), (*original)->pictureCorner());
    }
    // The rebuilt trees need not come in the order of the world's own list, so both lists are
    // sorted by place before they are compared.
    const auto byPlace = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::sort(expectedTrees.begin(), expectedTrees.end(), byPlace);
    std::sort(actualTrees.begin(), actualTrees.end(), byPlace);
    EXPECT_EQ(actualTrees, expectedTrees);
    // The struck tree is looked for by name of its square and its remaining health of 60. Equal
    // lists alone would also pass if both had lost the tree or its damage.
    EXPECT_NE(std::find(actualTrees.begin(), actualTrees.end(), std::make_pair(*struckTree, 60)),
              actualTrees.end());
}

// What a kept world stores of a changed chunk builds the same squares, picture and trees again, in
// well under a kilobyte.
TEST_F(CompactChunkTest, ItsRecordBuildsTheSameChunkAgain) {
    std::int32_t cx = 0;
    std::int32_t cy = 0;
    for (const auto& chunk : world->chunks().chunks()) {
        if (offersEveryChange(*world, chunk->cx, chunk->cy)) {
            cx = chunk->cx;
            cy = chunk->cy;
            break;
        }
    }
    ASSERT_TRUE(change(*world, cx, cy).has_value());
    world->update();
    const ChunkStates before = statesOf(grid(), cx, cy);
    const sf::Image pictureBefore = paint(cx, cy);
    const std::vector<Tree*> left = treesOn(*world, cx, cy);
    // The compact form is taken after the update, from the same moment as the states and the
    // picture above, so all three describe the same chunk.
    const CompactChunk compact(grid(), cx, cy, std::vector<const Tree*>(left.begin(), left.end()));

    const std::vector<std::uint8_t> record = compact.record();
    EXPECT_LE(record.size(), 1024u);
    // The record holds no position, so the caller says which chunk it belongs to.
    const std::optional<CompactChunk> decoded = CompactChunk::fromRecord(record, cx, cy);
    ASSERT_TRUE(decoded.has_value());
    // As in the test above, the chunk forgets its squares before the grid removes them. From here
    // on, the decoded record is the only source the squares are rebuilt from.
    world->chunks().findChunk(cx, cy)->forgetSquares();
    grid().removeArea(cx * CHUNK_SQUARES, cy * CHUNK_SQUARES, CHUNK_SQUARES, CHUNK_SQUARES);
    decoded->rebuildSquares(grid());
    EXPECT_TRUE(statesOf(grid(), cx, cy) == before);
    EXPECT_TRUE(samePixels(paint(cx, cy), pictureBefore));
    ASSERT_EQ(decoded->trees().size(), compact.trees().size());
    // Trees are compared index by index without sorting: a record also keeps their order.
    for (std::size_t i = 0; i < compact.trees().size(); ++i) {
        EXPECT_EQ(decoded->trees()[i].x, compact.trees()[i].x);
        EXPECT_EQ(decoded->trees()[i].y, compact.trees()[i].y);
        EXPECT_EQ(decoded->trees()[i].health, compact.trees()[i].health);
    }

    // Bytes that are not a sound record build nothing.
    std::vector<std::uint8_t> cut(record.begin(),
                                  record.begin() + static_cast<std::ptrdiff_t>(record.size() / 2));
    std::vector<std::uint8_t> flipped = record;
    // The exclusive or with 0xFF inverts all eight bits, so the byte in the middle differs from
    // the original whatever it was.
    flipped[flipped.size() / 2] ^= 0xFFU;
    // Covers an empty record, one cut off halfway, one with a single damaged byte and a few
    // unrelated bytes. Each must give an empty optional, not a partly filled chunk.
    const std::vector<std::vector<std::uint8_t>> spoiled = {{}, cut, flipped, {1, 2, 3, 4}};
    for (const auto& bytes : spoiled) {
        EXPECT_FALSE(CompactChunk::fromRecord(bytes, cx, cy).has_value()) << bytes.size() << " bytes";
    }
}

namespace {

// Where each field lies in a chunk's plain record: the format byte, then for the top and then the
// floor layer 256 types, turns, variants, revealed flags and shades, then the tree count and the trees
// (square index and a 4-byte health each).
constexpr std::size_t LAYER_BYTES = 5 * SQUARES_PER_CHUNK;
// These offsets are for the top layer; adding LAYER_BYTES gives the same field of the floor. A
// layer takes 5 * 256 = 1280 bytes, so the top types start at 1 and the floor types at 1281.
constexpr std::size_t TYPES = 1;
constexpr std::size_t TURNS = TYPES + SQUARES_PER_CHUNK;
constexpr std::size_t VARIANTS = TURNS + SQUARES_PER_CHUNK;
constexpr std::size_t REVEALED = VARIANTS + SQUARES_PER_CHUNK;
constexpr std::size_t SHADES = REVEALED + SQUARES_PER_CHUNK;
// One format byte and two layers come first, so the count lies at 1 + 2 * 1280 = 2561. It takes
// two bytes, low byte first, which puts the first tree at 2563.
constexpr std::size_t TREE_COUNT = 1 + 2 * LAYER_BYTES;
constexpr std::size_t FIRST_TREE = TREE_COUNT + 2;
// Apart from squares 0, 1 and 5, which the cases below alter, so that a case about a block does
// not touch the tree.
constexpr std::size_t TREE_SQUARE = 17;

// A chunk as the game writes one: empty tops on tinted grass, a stone wall on stone at square 0,
// sticks of variant 4 at square 1, and a tree struck twice on square 17.
std::vector<std::uint8_t> soundPlainRecord() {
    // Filling with zeros already gives turn 0, variant 0 and not revealed to both layers, and sets
    // the high byte of the tree count.
    std::vector<std::uint8_t> plain(FIRST_TREE, 0);
    plain[0] = 1;
    for (std::size_t n = 0; n < SQUARES_PER_CHUNK; ++n) {
        plain[TYPES + n] = BlockType::Empty;
        plain[SHADES + n] = 255;
        plain[LAYER_BYTES + TYPES + n] = BlockType::Grass;
        plain[LAYER_BYTES + SHADES + n] = 180;
    }
    // Square 0 gets a wall, and its floor becomes stone. That floor's shade must go from 180 to
    // 255, since a tinted stone floor is one of the refused cases below.
    plain[TYPES] = BlockType::Stone;
    plain[LAYER_BYTES + TYPES] = BlockType::Stone;
    plain[LAYER_BYTES + SHADES] = 255;
    plain[TYPES + 1] = BlockType::SticksOnGround;
    plain[VARIANTS + 1] = 4;
    plain[TURNS + 1] = 3;
    plain[TREE_COUNT] = 1;
    // One tree takes five bytes: the square index, then the health with its lowest byte first. The
    // whole record is then 2563 + 5 = 2568 bytes long.
    plain.insert(plain.end(), {static_cast<std::uint8_t>(TREE_SQUARE), 60, 0, 0, 0});
    return plain;
}

// Overwrites the health of the first tree in a copy, so the record must hold at least one tree.
// The lowest byte goes first: 0x7FFFFFFF is written as FF FF FF 7F. A health of 0xFFFFFFFF stands
// for -1 when read as a signed number.
std::vector<std::uint8_t> withHealth(std::vector<std::uint8_t> plain, std::uint32_t health) {
    for (unsigned b = 0; b < 4; ++b) {
        plain[FIRST_TREE + 1 + b] = static_cast<std::uint8_t>(health >> (8U * b));
    }
    return plain;
}

} // namespace

// Each value the game never writes, alone in an otherwise sound record, makes the record unsound,
// compressed or plain; the values at the edge of what it writes are kept.
TEST(CompactChunkRecord, RefusesEveryValueTheGameNeverWrites) {
    using Plain = std::vector<std::uint8_t>;
    // Starts from a new sound record on each call, so one case never carries over the change of
    // another.
    const auto set = [](std::size_t at, std::uint8_t value) {
        Plain plain = soundPlainRecord();
        plain[at] = value;
        return plain;
    };
    // The second tree has a different health, so the shared square is what the two entries have in
    // common.
    Plain twoTrees = soundPlainRecord();
    twoTrees[TREE_COUNT] = 2;
    twoTrees.insert(twoTrees.end(), {static_cast<std::uint8_t>(TREE_SQUARE), 100, 0, 0, 0});
    // The shade goes to 255 together with the type, so that a tint left over from the grass is not
    // what decides this case.
    Plain treeOnSand = set(LAYER_BYTES + TYPES + TREE_SQUARE, BlockType::Sand);
    treeOnSand[LAYER_BYTES + SHADES + TREE_SQUARE] = 255;
    const struct {
        const char* name;
        Plain plain;
        bool sound;
    } cases[] = {
        {"as written", soundPlainRecord(), true},
        {"a top of the placeholder type", set(TYPES + 5, BlockType::None), false},
        {"a top type past the table", set(TYPES + 5, BlockType::Count), false},
        {"a floor type past the table", set(LAYER_BYTES + TYPES + 5, 200), false},
        {"a floor turned three times", set(LAYER_BYTES + TURNS + 5, 3), true},
        {"a top turned four times", set(TURNS + 5, 4), false},
        {"a floor turned 255 times", set(LAYER_BYTES + TURNS + 5, 255), false},
        {"sticks of the last variant", set(VARIANTS + 1, 4), true},
        {"sticks past the last variant", set(VARIANTS + 1, 5), false},
        {"a wall of a second variant", set(VARIANTS, 1), false},
        {"grass of variant 255", set(LAYER_BYTES + VARIANTS + 5, 255), false},
        {"a revealed flag of 2", set(REVEALED + 5, 2), false},
        {"a white grass", set(LAYER_BYTES + SHADES + 5, 255), true},
        {"a tinted wall", set(SHADES, 180), false},
        {"a tinted stone floor", set(LAYER_BYTES + SHADES, 180), false},
        {"a tree of health 1", withHealth(soundPlainRecord(), 1), true},
        {"a tree of full health", withHealth(soundPlainRecord(), Tree::FULL_HEALTH), true},
        {"a tree of health 0", withHealth(soundPlainRecord(), 0), false},
        {"a tree above full health", withHealth(soundPlainRecord(), Tree::FULL_HEALTH + 1), false},
        {"a tree of the largest health", withHealth(soundPlainRecord(), 0x7FFFFFFFU), false},
        {"a tree of negative health", withHealth(soundPlainRecord(), 0xFFFFFFFFU), false},
        {"two trees on one square", twoTrees, false},
        {"a tree on sand", treeOnSand, false},
        {"a tree on a wall's top, as a placement leaves it", set(TYPES + TREE_SQUARE, BlockType::Cobblestone),
         true},
        {"one tree more than it holds", set(TREE_COUNT, 2), false},
    };
    RecordPacker packer;
    for (const auto& c : cases) {
        // Since the record holds no position, (3, 4) is only the place given to the decoded chunk.
        const std::optional<CompactChunk> plain = CompactChunk::fromPlainRecord(c.plain, 3, 4);
        EXPECT_EQ(plain.has_value(), c.sound) << c.name;
        // The packed form must get the same verdict as the plain bytes. The sound cases show that
        // packing itself loses nothing the check needs.
        EXPECT_EQ(CompactChunk::fromRecord(packer.pack(c.plain), 3, 4).has_value(), c.sound) << c.name;
        // Only an accepted record can be written out again; a refused one has no chunk to ask.
        if (plain) {
            EXPECT_EQ(plain->plainRecord(), c.plain) << c.name << ": the same bytes again";
        }
    }
}

namespace {

// The plain record of a chunk of the seed's first area that has trees, as a World without storage
// makes it, with that World's states of the chunk.
struct SeedChunk {
    // In chunk coordinates, so it has to be multiplied by the chunk's side to find a square.
    GridPoint at;
    std::vector<std::uint8_t> plain;
    ChunkStates states;
    std::size_t trees = 0;
};

// The world lives only inside this function; what is returned is the record, the states and the
// tree count, for comparison with worlds built later. If no chunk has trees, the failure is
// recorded and an empty result is returned, and the caller stops on the empty record.
SeedChunk seedChunkWithTrees() {
    ViewPlace view(sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE));
    testing::internal::CaptureStdout();
    World world(gameFrames(), view, SEED);
    testing::internal::GetCapturedStdout();
    for (const auto& chunk : world.chunks().chunks()) {
        const std::vector<Tree*> trees = treesOn(world, chunk->cx, chunk->cy);
        if (!trees.empty()) {
            const CompactChunk compact(world.getGrid(), chunk->cx, chunk->cy,
                                       std::vector<const Tree*>(trees.begin(), trees.end()));
            return {{chunk->cx, chunk->cy},
                    compact.plainRecord(),
                    statesOf(world.getGrid(), chunk->cx, chunk->cy),
                    trees.size()};
        }
    }
    ADD_FAILURE() << "the seed's first area should have trees";
    return {};
}

} // namespace

// A kept chunk whose record holds a value the game never writes is made again from the seed, with one
// line naming the file and the chunk; a sound one comes back as it was kept.
TEST(KeptChunkRecord, AnUnsoundChunkIsMadeAgainFromTheSeed) {
    const SeedChunk seed = seedChunkWithTrees();
    ASSERT_FALSE(seed.plain.empty());
    std::vector<std::uint8_t> changed = seed.plain; // a cobblestone on its first square
    // All five top fields of square 0 are set, not only the type. A turn, variant or shade left
    // from the block the seed put there might not suit cobblestone, and the case meant to be sound
    // would then be refused.
    changed[TYPES] = BlockType::Cobblestone;
    changed[TURNS] = 0;
    changed[VARIANTS] = 0;
    changed[REVEALED] = 1;
    changed[SHADES] = 255;
    const auto with = [&](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> plain = changed;
        plain[at] = value;
        return plain;
    };
    // Repeats the five bytes of the first tree at the end and raises the count to match, so the
    // length is right and the doubled square is the fault. Only the low byte of the count is
    // written, which is enough while the chunk has fewer than 255 trees.
    std::vector<std::uint8_t> twice = changed;
    twice[TREE_COUNT] = static_cast<std::uint8_t>(seed.trees + 1);
    twice.insert(twice.end(), changed.begin() + FIRST_TREE, changed.begin() + FIRST_TREE + 5);
    const struct {
        const char* name;
        std::vector<std::uint8_t> plain;
        bool kept;
    } cases[] = {
        {"sound", changed, true},
        {"a tree of the largest health", withHealth(changed, 0x7FFFFFFFU), false},
        {"a texture variant out of range", with(VARIANTS, 7), false},
        {"a block type out of range", with(LAYER_BYTES + TYPES + 9, 77), false},
        {"two trees on one square", twice, false},
    };
    RecordPacker packer;
    for (const auto& c : cases) {
        ViewPlace view(sf::FloatRect(0, 0, WINDOW_SIDE, WINDOW_SIDE));
        testing::internal::CaptureStdout();
        // Standard error is captured separately because its text is checked; standard output is
        // only silenced.
        testing::internal::CaptureStderr();
        // The storage starts with a single chunk record at the seed chunk's place, under the same
        // seed, so a chunk made again can be compared with the one from the world without storage.
        World world(gameFrames(), view,
                    std::make_unique<RecordStorage>(
                        SEED, std::map<GridPoint, std::vector<std::uint8_t>>{{seed.at, packer.pack(c.plain)}},
                        std::vector<std::uint8_t>{}));
        testing::internal::GetCapturedStdout();
        const std::string errors = testing::internal::GetCapturedStderr();
        const Square* first =
            world.getGrid().findSquare(seed.at.x * CHUNK_SQUARES, seed.at.y * CHUNK_SQUARES);
        ASSERT_NE(first, nullptr) << c.name;
        // The cobblestone is the mark of the stored record: it is there when the record was used
        // and absent when the chunk was made from the seed.
        EXPECT_EQ(first->top()->getType() == BlockType::Cobblestone, c.kept) << c.name;
        // Holds in both outcomes, since the sound record keeps the seed's trees. For the doubled
        // tree it shows that the extra entry did not reach the world.
        EXPECT_EQ(treesOn(world, seed.at.x, seed.at.y).size(), seed.trees) << c.name;
        if (c.kept) {
            EXPECT_EQ(errors, "") << c.name;
        } else {
            EXPECT_TRUE(statesOf(world.getGrid(), seed.at.x, seed.at.y) == seed.states) << c.name;
            // Comparing the whole text also proves that the message appears once and that nothing
            // else was written.
            EXPECT_EQ(errors, "trevalon: shared.world: the chunk at (" + std::to_string(seed.at.x) + ", " +
                                  std::to_string(seed.at.y) +
                                  ") cannot be read; it is made again from the seed\n")
                << c.name;
        }
    }
}

// The fuzz target's seed corpus (made by tools/record_samples) holds chunk records the game reads, each
// giving its bytes back.
TEST(CompactChunkRecord, TheFuzzCorpusHoldsSoundChunks) {
    const std::string folder = std::string(TREVALON_SOURCE_DIR) + "/tests/fuzz/corpus/chunk-";
    for (int n = 0; n < 3; ++n) {
        // A file that cannot be opened gives an empty vector rather than an error. An empty record
        // is refused, so a missing sample shows up as a failed ASSERT below. The stream buffer
        // iterators copy every byte, including those that formatted input would skip as white
        // space.
        const auto read = [&](const std::string& suffix) {
            std::ifstream in(folder + std::to_string(n) + suffix, std::ios::binary);
            return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
        };
        const std::vector<std::uint8_t> plain = read(".plain");
        const std::optional<CompactChunk> packed = CompactChunk::fromRecord(read(".zst"), 3, 4);
        const std::optional<CompactChunk> unpacked = CompactChunk::fromPlainRecord(plain, 3, 4);
        ASSERT_TRUE(packed.has_value()) << n;
        ASSERT_TRUE(unpacked.has_value()) << n;
        // Both files of a pair must lead to the same plain bytes, so the packed and the plain
        // sample cannot drift apart unnoticed.
        EXPECT_EQ(packed->plainRecord(), plain) << n;
        EXPECT_EQ(unpacked->plainRecord(), plain) << n;
        EXPECT_FALSE(unpacked->trees().empty()) << n;
    }
}

} // namespace trevalon
