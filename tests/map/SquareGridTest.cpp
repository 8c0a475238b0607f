// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "data/SquareDraws.hpp"
#include "map/Grass.hpp"
#include "map/SquareGrid.hpp"
#include "support/GameFrames.hpp"
#include "support/MapBuilder.hpp"
#include "view/SquarePainter.hpp"

namespace trevalon {

using namespace MapBuilder;

namespace {

// Exercises the grid that owns the squares: placing and turning blocks, inserting, finding,
// removing and restoring squares, and the links and redraw marks that follow. In placeBlock the
// first flag picks the top block (true) or the floor (false). The second tells a player's action
// (true), which obeys the reach rules and hands back a drop, from terrain filling (false), which
// does neither. Marks gather until takeRedrawSet returns and empties them, so tests drain the set
// between their setup and the step they measure. Areas are 3x3 squares in row order, with the
// centre at CENTRE_INDEX.
constexpr int CENTRE_ONLY = -1;

// Area squares in row order for each Direction, so that a Direction can open a neighbour.
constexpr int AREA_INDEX[Direction::Count] = {0, 1, 2, 5, 8, 7, 6, 3};

// Builds nine tops of one type and swaps the neighbour in the given direction. The table turns a
// direction, counted clockwise from NW, into a row-order index: E is 3 and becomes 5, the last
// square of the middle row, and W is 7 and becomes 3.
AreaTypes allButOne(int type, int direction, int other) {
    AreaTypes tops = ring(type, type);
    tops[AREA_INDEX[direction]] = other;
    return tops;
}

} // namespace

// The rows show how the outcome is chosen for a player's action. A centre with no open neighbour
// is refused, one with only a corner open gives CornerOnly whether it is broken or built on, and a
// single open side is enough. The same type with the same rotation is Unchanged, but another
// rotation replaces the block. The drop is that of the block taken away: logs built over sticks
// hand back one stick.
TEST(SquareGrid, PlacementResults) {
    const struct {
        const char* name;
        AreaTypes tops;
        int centreRotation;
        int openBefore; // a direction whose top terrain breaks before the action, or CENTRE_ONLY
        int type;
        int rotation;
        Placement result;
        bool replaced;
    } cases[] = {
        {"hidden stone among stone walls",
         ring(BlockType::Stone, BlockType::Stone),
         0,
         CENTRE_ONLY,
         BlockType::Empty,
         0,
         {Outcome::Refused, {}},
         false},
        {"stone once the wall above is broken",
         ring(BlockType::Stone, BlockType::Stone),
         0,
         Direction::N,
         BlockType::Empty,
         0,
         {Outcome::Done, {ItemId::Rock, 5}},
         true},
        {"only the NW corner open",
         allButOne(BlockType::Stone, Direction::NW, BlockType::Empty),
         0,
         CENTRE_ONLY,
         BlockType::Empty,
         0,
         {Outcome::CornerOnly, {}},
         false},
        {"only the NE corner open",
         allButOne(BlockType::Stone, Direction::NE, BlockType::Water),
         0,
         CENTRE_ONLY,
         BlockType::Cobblestone,
         0,
         {Outcome::CornerOnly, {}},
         false},
        {"only the SE corner open",
         allButOne(BlockType::Logs, Direction::SE, BlockType::SticksOnGround),
         0,
         CENTRE_ONLY,
         BlockType::Empty,
         0,
         {Outcome::CornerOnly, {}},
         false},
        {"only the SW corner open",
         allButOne(BlockType::Stone, Direction::SW, BlockType::Empty),
         0,
         CENTRE_ONLY,
         BlockType::Logs,
         0,
         {Outcome::CornerOnly, {}},
         false},
        {"one side open is reachable",
         allButOne(BlockType::Stone, Direction::W, BlockType::Empty),
         0,
         CENTRE_ONLY,
         BlockType::Empty,
         0,
         {Outcome::Done, {ItemId::Rock, 5}},
         true},
        {"same type and rotation",
         ring(BlockType::Empty, BlockType::Cobblestone),
         0,
         CENTRE_ONLY,
         BlockType::Cobblestone,
         0,
         {Outcome::Unchanged, {}},
         false},
        {"same type, other rotation",
         ring(BlockType::Empty, BlockType::Cobblestone),
         1,
         CENTRE_ONLY,
         BlockType::Cobblestone,
         0,
         {Outcome::Done, {ItemId::Cobblestone, 1}},
         true},
        {"breaking an empty top",
         ring(BlockType::Empty, BlockType::Empty),
         0,
         CENTRE_ONLY,
         BlockType::Empty,
         0,
         {Outcome::Unchanged, {}},
         false},
        {"building over sticks",
         ring(BlockType::Empty, BlockType::SticksOnGround),
         0,
         CENTRE_ONLY,
         BlockType::Logs,
         0,
         {Outcome::Done, {ItemId::Stick, 1}},
         true},
        {"building over nothing that drops",
         ring(BlockType::Empty, BlockType::Empty),
         0,
         CENTRE_ONLY,
         BlockType::Cobblestone,
         2,
         {Outcome::Done, {0, 0}},
         true},
    };
    for (const auto& c : cases) {
        SquareGrid grid(gameFrames());
        const Area area = addArea(grid, c.tops);
        Square* centre = area[CENTRE_INDEX];
        // Gives the centre its starting rotation as terrain, because the reach rules would stop a
        // player from turning a walled-in block.
        grid.placeBlock(centre, c.tops[CENTRE_INDEX], true, false, c.centreRotation, {});
        if (c.openBefore != CENTRE_ONLY) {
            // Opened as terrain too: the wall is itself surrounded by solid or missing neighbours,
            // so a player's action on it would be refused and the centre would stay closed.
            grid.placeBlock(area[AREA_INDEX[c.openBefore]], BlockType::Empty, true, false, 0, {});
        }
        // Taken after the setup, which may itself replace the block. Later it is only compared as
        // an address and not read through, since a successful action may have destroyed the block.
        const Block* before = centre->top();

        EXPECT_EQ(grid.placeBlock(centre, c.type, true, true, c.rotation, {}), c.result) << c.name;

        if (c.replaced) {
            // A done placement puts a new Block object in the square instead of changing the old
            // one, so pointers to a top must be fetched again after it.
            EXPECT_NE(centre->top(), before) << c.name;
            EXPECT_EQ(centre->top()->getType(), c.type) << c.name;
            EXPECT_EQ(centre->top()->getRotation(), c.rotation) << c.name;
            EXPECT_TRUE(centre->top()->isRevealed()) << c.name;
        } else {
            // A refused, corner-only or unchanged action must leave the very same object in place,
            // with its type and rotation as they were.
            EXPECT_EQ(centre->top(), before) << c.name;
            EXPECT_EQ(centre->top()->getType(), c.tops[CENTRE_INDEX]) << c.name;
            EXPECT_EQ(centre->top()->getRotation(), c.centreRotation) << c.name;
        }
    }
}

// A null square is refused for a player and for terrain filling, on the top and on the floor, and
// leaves no mark behind.
TEST(SquareGrid, NullSquareChangesNothing) {
    SquareGrid grid(gameFrames());
    EXPECT_EQ(grid.placeBlock(nullptr, BlockType::Stone, true, true, 0, {}).outcome, Outcome::Refused);
    EXPECT_EQ(grid.placeBlock(nullptr, BlockType::Stone, false, false, 0, {}).outcome, Outcome::Refused);
    grid.rotateBlock(nullptr, true);
    EXPECT_TRUE(grid.redrawSet().empty());
}

// The same stone broken by a player would give five rocks. Filled as terrain it drops nothing, and
// the new block does not count as revealed.
TEST(SquareGrid, TerrainFillingHandsNothingBack) {
    SquareGrid grid(gameFrames());
    const Area area = addArea(grid, ring(BlockType::Empty, BlockType::Stone));
    EXPECT_EQ(grid.placeBlock(area[CENTRE_INDEX], BlockType::Empty, true, false, 0, {}).drop,
              (ItemStack{0, 0}));
    EXPECT_EQ(area[CENTRE_INDEX]->top()->getType(), BlockType::Empty);
    EXPECT_FALSE(area[CENTRE_INDEX]->top()->isRevealed());
}

TEST(SquareGrid, InsertAndFind) {
    SquareGrid grid(gameFrames());
    auto first = std::make_unique<Square>(CENTRE, CENTRE + 2);
    // The raw pointer is taken before the move, after which first is empty; the grid then owns the
    // square at this same address.
    Square* stored = first.get();
    EXPECT_EQ(grid.insertSquare(std::move(first)), stored);
    EXPECT_EQ(grid.findSquare(CENTRE, CENTRE + 2), stored);
    // The coordinates swapped: finds a lookup that mixes up x and y.
    EXPECT_EQ(grid.findSquare(CENTRE + 2, CENTRE), nullptr);
    EXPECT_EQ(grid.findSquare(CENTRE, CENTRE + 1), nullptr);

    // A second square for a taken position is turned away with null, and the first one stays; the
    // size below confirms that nothing was added.
    EXPECT_EQ(grid.insertSquare(std::make_unique<Square>(CENTRE, CENTRE + 2)), nullptr);
    EXPECT_EQ(grid.insertSquare(nullptr), nullptr);
    EXPECT_EQ(grid.findSquare(CENTRE, CENTRE + 2), stored);
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid.allSquares().front().get(), stored);
}

TEST(SquareGrid, PlacementMarksOnlyTheExistingNeighbours) {
    SquareGrid grid(gameFrames());
    const Area area = addArea(grid, ring(BlockType::Empty, BlockType::Empty));
    grid.takeRedrawSet();

    grid.placeBlock(area[CENTRE_INDEX], BlockType::Cobblestone, true, true, 0, {});
    std::set<Square*> expected(area.begin(), area.end());
    // The square that was placed on is not among the marks, so a caller that needs it redrawn has
    // to see to that itself.
    expected.erase(area[CENTRE_INDEX]);
    EXPECT_EQ(grid.redrawSet(), expected);

    const std::set<Square*> taken = grid.takeRedrawSet();
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(grid.redrawSet().empty());

    // A corner square has three neighbours in the area.
    grid.placeBlock(area[0], BlockType::Sand, false, false, 0, {});
    // Changing the floor marks neighbours just as changing the top does. Index 0 is the NW corner,
    // whose existing neighbours are its E (1), S (3) and SE (4); the five positions outside the
    // area are skipped.
    EXPECT_EQ(grid.redrawSet(), (std::set<Square*>{area[1], area[3], area[4]}));

    // A mark can be withdrawn; unmarking an unmarked square changes nothing.
    grid.unmarkForRedraw(area[3]);
    grid.unmarkForRedraw(area[8]);
    EXPECT_EQ(grid.redrawSet(), (std::set<Square*>{area[1], area[4]}));

    // Refusals and unchanged blocks mark nothing.
    grid.takeRedrawSet();
    // The same cobblestone with the same rotation as placed above, so the outcome is Unchanged.
    grid.placeBlock(area[CENTRE_INDEX], BlockType::Cobblestone, true, true, 0, {});
    EXPECT_TRUE(grid.redrawSet().empty());
}

TEST(SquareGrid, LinksReachSquaresCreatedLater) {
    SquareGrid grid(gameFrames());
    Square* first = addSquare(grid, CENTRE, CENTRE, BlockType::Stone, BlockType::Water);
    for (int d = 0; d < Direction::Count; ++d) {
        EXPECT_EQ(first->top()->neighbour(d), nullptr);
        EXPECT_EQ(first->floor()->neighbour(d), nullptr);
    }

    // A new square is linked from both sides as it is added, and each layer on its own: tops to
    // tops and floors to floors. The order in which squares are created therefore does not matter.
    Square* east = addSquare(grid, CENTRE + 1, CENTRE, BlockType::Empty, BlockType::Grass);
    EXPECT_EQ(first->top()->neighbour(Direction::E), east->top());
    EXPECT_EQ(east->top()->neighbour(Direction::W), first->top());
    EXPECT_EQ(first->floor()->neighbour(Direction::E), east->floor());
    EXPECT_EQ(east->floor()->neighbour(Direction::W), first->floor());

    Square* southWest = addSquare(grid, CENTRE - 1, CENTRE + 1, BlockType::Logs, BlockType::Sand);
    EXPECT_EQ(first->top()->neighbour(Direction::SW), southWest->top());
    EXPECT_EQ(southWest->top()->neighbour(Direction::NE), first->top());
    // The SW neighbour of east would be (CENTRE, CENTRE + 1), where there is no square. The new
    // one lies a column further west and must not be taken for it.
    EXPECT_EQ(east->top()->neighbour(Direction::SW), nullptr);

    // Replacing a block relinks its neighbours to the new one.
    grid.placeBlock(east, BlockType::Cobblestone, true, false, 0, {});
    EXPECT_EQ(first->top()->neighbour(Direction::E), east->top());
    EXPECT_EQ(east->top()->neighbour(Direction::W), first->top());
}

TEST(SquareGrid, RotationTurnsTheVisibleBlock) {
    SquareGrid grid(gameFrames());
    const Area area = addArea(grid, ring(BlockType::Empty, BlockType::Logs));
    Square* centre = area[CENTRE_INDEX];

    // True adds one to the rotation and false takes one away, wrapping within 0 to 3: 0 becomes 1,
    // two turns back give 0 and then 3, and one more forward gives 0 again.
    grid.rotateBlock(centre, true);
    EXPECT_EQ(centre->top()->getRotation(), 1);
    grid.rotateBlock(centre, false);
    grid.rotateBlock(centre, false);
    EXPECT_EQ(centre->top()->getRotation(), 3);
    grid.rotateBlock(centre, true);
    EXPECT_EQ(centre->top()->getRotation(), 0);
    EXPECT_EQ(centre->top()->getType(), BlockType::Logs);
    EXPECT_EQ(centre->floor()->getRotation(), 0);
}

TEST(SquareGrid, RotatingAnEmptyTopTurnsTheFloorAndKeepsTheTint) {
    SquareGrid grid(gameFrames());
    const Area area = addArea(grid, ring(BlockType::Empty, BlockType::Empty));
    Square* centre = area[CENTRE_INDEX];
    grid.placeBlock(centre, BlockType::Grass, false, false, 0, {0.4f});
    // A white floor would make the later comparison of tints meaningless.
    ASSERT_NE(SquarePainter::tintOf(*centre->floor()), sf::Color::White);
    const Block* top = centre->top();

    const sf::Color tint = SquarePainter::tintOf(*centre->floor());

    // With an empty top the turn goes to the floor, from 0 back to 3. The height that tinted the
    // grass is not passed again here, so the tint has to be carried over by the grid, and the top
    // must remain the same object.
    grid.rotateBlock(centre, false);
    EXPECT_EQ(centre->floor()->getType(), BlockType::Grass);
    EXPECT_EQ(centre->floor()->getRotation(), 3);
    EXPECT_EQ(SquarePainter::tintOf(*centre->floor()), tint);
    EXPECT_EQ(centre->top(), top);
    EXPECT_EQ(centre->top()->getType(), BlockType::Empty);
}

// A turn counts as a player's action: the walled-in centre is out of reach, so its rotation stays
// 0.
TEST(SquareGrid, RotationObeysTheReachRules) {
    SquareGrid grid(gameFrames());
    const Area area = addArea(grid, ring(BlockType::Stone, BlockType::Stone));
    grid.rotateBlock(area[CENTRE_INDEX], true);
    EXPECT_EQ(area[CENTRE_INDEX]->top()->getRotation(), 0);
}

TEST(SquareGrid, ClearForgetsEverything) {
    SquareGrid grid(gameFrames());
    addArea(grid, ring(BlockType::Stone, BlockType::Empty));
    // Makes sure there are marks to forget, or the check of the empty set after clear would prove
    // nothing.
    ASSERT_FALSE(grid.redrawSet().empty());

    grid.clear();
    EXPECT_EQ(grid.size(), 0u);
    EXPECT_TRUE(grid.redrawSet().empty());
    for (int i = 0; i < AREA_SQUARES; ++i) {
        // Turns a row-order index into coordinates: 5 gives column 5 % 3 = 2 and row 5 / 3 = 1,
        // which is (CENTRE + 1, CENTRE).
        EXPECT_EQ(grid.findSquare(CENTRE - 1 + i % 3, CENTRE - 1 + i / 3), nullptr);
    }

    // The grid is usable again afterwards.
    Square* again = addSquare(grid, CENTRE, CENTRE, BlockType::Empty);
    EXPECT_EQ(grid.findSquare(CENTRE, CENTRE), again);
}

TEST(SquareGrid, RemovingAnAreaUnlinksTheSquaresThatStay) {
    SquareGrid grid(gameFrames());
    const Area area = addArea(grid, ring(BlockType::Stone, BlockType::Empty));
    grid.takeRedrawSet();
    // One mark on a square that will be removed and one on a square that stays, to tell them apart
    // afterwards.
    grid.markForRedraw(area[0]);
    grid.markForRedraw(area[2]);

    // The left column goes; the others stay and lose their links to it.
    EXPECT_EQ(grid.removeArea(CENTRE - 1, CENTRE - 1, 1, 3), 3u);
    // Three of the nine squares are gone. From here on the pointers at indices 0, 3 and 6 of area
    // must not be used, as the grid has destroyed what they pointed to.
    EXPECT_EQ(grid.size(), 6u);
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(grid.findSquare(CENTRE - 1, CENTRE - 1 + row), nullptr);
    }
    const Square* centre = area[CENTRE_INDEX];
    for (int d : {Direction::NW, Direction::W, Direction::SW}) {
        EXPECT_EQ(centre->top()->neighbour(d), nullptr) << d;
        EXPECT_EQ(centre->floor()->neighbour(d), nullptr) << d;
    }
    EXPECT_EQ(centre->top()->neighbour(Direction::E), area[5]->top());
    // The middle square of the top row had index 3 as its SW neighbour, so links across a corner
    // have to be cut as well.
    EXPECT_EQ(area[1]->top()->neighbour(Direction::SW), nullptr);
    // The mark of the removed square must go with it, since the set holds raw pointers. The mark
    // on index 2 survives, and the squares that lost neighbours are not marked.
    EXPECT_EQ(grid.redrawSet(), (std::set<Square*>{area[2]}));
    for (const auto& square : grid.allSquares()) {
        EXPECT_NE(square->x, CENTRE - 1);
    }
    // Removing an area that holds no squares is allowed and counts 0.
    EXPECT_EQ(grid.removeArea(CENTRE - 1, CENTRE - 1, 1, 3), 0u);
}

// The variant depends on the seed, the position and the type alone. It must therefore stay the
// same whoever lays the sticks, whatever their rotation, and after they were broken and laid
// again.
TEST(SquareGrid, ABlockShowsTheFrameItsSquareAndTypeDraw) {
    constexpr std::int32_t SEED = 77;
    const SquareDraws draws(SEED);
    SquareGrid grid(gameFrames(), draws);
    const int frames = gameFrames().frameCount("sticks_on_ground");
    // With a single frame every draw would give 0 and the comparisons below could not fail.
    ASSERT_GT(frames, 1);
    const Area area = addArea(grid, ring(BlockType::Empty, BlockType::Empty), BlockType::Grass);
    const auto expectVariant = [&](const Square& square, int expected, const char* after) {
        EXPECT_EQ(square.top()->getVariant(), expected) << after << " on " << square.x << "," << square.y;
    };
    std::set<int> variants;
    for (Square* square : area) {
        // Works out the expected frame apart from the grid, with the same draws object the grid
        // was given and the type that is about to be laid.
        const int drawn = draws.pick(square->x, square->y, frames, SquareDraws::Purpose::TextureVariant,
                                     BlockType::SticksOnGround);
        variants.insert(drawn);
        grid.placeBlock(square, BlockType::SticksOnGround, true, false, 2, {});
        expectVariant(*square, drawn, "laid as terrain");
        // Breaks and lays again as a player. No top in this area is solid, so the reach rules let
        // both actions through.
        grid.placeBlock(square, BlockType::Empty, true, true, 0, {});
        grid.placeBlock(square, BlockType::SticksOnGround, true, true, 0, {});
        expectVariant(*square, drawn, "broken and laid again by the player");
        grid.rotateBlock(square, true);
        expectVariant(*square, drawn, "turned");
    }
    EXPECT_GT(variants.size(), 1u) << "the nine squares show more than one frame";
}

TEST(SquareGrid, RestoredSquaresLinkBothWaysAndDrawNoRandomNumber) {
    SquareGrid grid(gameFrames());
    Square* west = addSquare(grid, CENTRE - 1, CENTRE, BlockType::Stone, BlockType::Water);
    grid.takeRedrawSet();
    BlockState top;
    top.type = BlockType::SticksOnGround;
    top.rotation = 3;
    top.variant = 4;
    top.revealed = true;
    const int frames = gameFrames().frameCount("sticks_on_ground");
    // If the saved variant equalled the drawn one, a grid that ignored the saved state and drew
    // afresh would still pass.
    ASSERT_NE(SquareDraws().pick(CENTRE, CENTRE, frames, SquareDraws::Purpose::TextureVariant, top.type),
              top.variant)
        << "the saved variant must differ from the one the square would draw";
    BlockState floor;
    floor.type = BlockType::Grass;
    floor.rotation = 1;
    floor.shade = 170;

    // Seeds twice with the same number: if restoring called rand, the number read after it would
    // no longer be the first of the sequence.
    std::srand(7);
    const int expectedDraw = std::rand();
    std::srand(7);
    Square* restored = grid.restoreSquare(std::make_unique<Square>(CENTRE, CENTRE), top, floor);
    EXPECT_EQ(std::rand(), expectedDraw);

    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(grid.findSquare(CENTRE, CENTRE), restored);
    EXPECT_EQ(restored->top()->state(), top);
    EXPECT_EQ(restored->floor()->state(), floor);
    EXPECT_EQ(restored->top()->getVariant(), 4);
    // The saved shade is used directly as the green and blue of the tint, with no height involved.
    EXPECT_EQ(SquarePainter::tintOf(*restored->floor()), sf::Color(255, 170, 170, 255));
    EXPECT_EQ(restored->top()->neighbour(Direction::W), west->top());
    EXPECT_EQ(west->top()->neighbour(Direction::E), restored->top());
    EXPECT_EQ(restored->floor()->neighbour(Direction::W), west->floor());
    EXPECT_EQ(west->floor()->neighbour(Direction::E), restored->floor());
    // Like a placement, restoring marks the neighbours that exist, here west alone, and not the
    // restored square.
    EXPECT_EQ(grid.redrawSet(), (std::set<Square*>{west}));

    // The position is taken by now, so restoring there again is turned away with null, as
    // insertSquare does.
    EXPECT_EQ(grid.restoreSquare(std::make_unique<Square>(CENTRE, CENTRE), top, floor), nullptr);
}

} // namespace trevalon
