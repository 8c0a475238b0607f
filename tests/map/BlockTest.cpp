// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>

#include "data/GameData.hpp"
#include "data/ManifestFrames.hpp"
#include "map/Block.hpp"
#include "map/Grass.hpp"
#include "support/GameFrames.hpp"
#include "view/SquarePainter.hpp"

namespace trevalon {

namespace {

// Checks single blocks without a grid: their links to up to eight neighbours, the rule that
// reveals them, and the state, tint and texture variant they carry. A block gets its type, links
// and look from init or restore, and both also write the link back into the neighbour. Whether it
// is hidden is worked out from the present neighbours until revealIfExposed sets the revealed
// flag, which then stays set. Links are plain pointers while the tests own the blocks, so the
// order of detaching, destroying and linking matters.
constexpr int MISSING = -1;
// The draw a block picks its texture variant from, where the test does not look at the variant.
constexpr std::uint64_t ANY_DRAW = 0;

// A block in the middle of up to eight initialised neighbours (MISSING leaves a direction empty).
struct Neighbourhood {
    std::array<std::unique_ptr<Block>, Direction::Count> around;
    Block centre;

    // The ring is initialised first because the centre's init writes its own address into each
    // neighbour it is given. The ring blocks get no links among themselves, so each of them knows
    // only the centre. That address is also why a Neighbourhood must stay where it was built.
    Neighbourhood(const std::array<int, Direction::Count>& types, bool revealed) {
        BlockNeighbours links{};
        for (int d = 0; d < Direction::Count; ++d) {
            if (types[d] != MISSING) {
                around[d] = std::make_unique<Block>();
                around[d]->init(types[d], gameFrames(), {}, 0, false, {}, ANY_DRAW);
                links[d] = around[d].get();
            }
        }
        centre.init(BlockType::Stone, gameFrames(), links, 0, revealed, {}, ANY_DRAW);
    }

    // Replaces the neighbour in direction by a new block of type, linked back to the centre.
    void rebuild(int direction, int type) {
        // Detaching clears the centre's pointer to the old block before the next line destroys it.
        // The direction must hold a block already: one left MISSING has nothing to detach.
        around[direction]->detach();
        around[direction] = std::make_unique<Block>();
        BlockNeighbours links{};
        links[Direction::opposite(direction)] = &centre;
        // Init links the new block and the centre both ways but does not apply the reveal rule to
        // the centre; a test that wants that calls revealIfExposed itself.
        around[direction]->init(type, gameFrames(), links, 0, false, {}, ANY_DRAW);
    }
};

std::array<int, Direction::Count> allOf(int type) {
    std::array<int, Direction::Count> types;
    types.fill(type);
    return types;
}

std::array<int, Direction::Count> allOfExcept(int type, int direction, int other) {
    std::array<int, Direction::Count> types = allOf(type);
    types[direction] = other;
    return types;
}

} // namespace

// A plain block has no type until init, while a Grass reports its type from construction on.
TEST(Block, StartsAsAnUnlinkedPlaceholder) {
    const Block block;
    EXPECT_EQ(block.getType(), BlockType::None);
    EXPECT_EQ(block.getRotation(), 0);
    EXPECT_EQ(block.getVariant(), 0);
    EXPECT_FALSE(block.isRevealed());
    for (int d = 0; d < Direction::Count; ++d) {
        EXPECT_EQ(block.neighbour(d), nullptr);
    }
    EXPECT_EQ(Grass().getType(), BlockType::Grass);
}

TEST(Block, InitLinksBothWaysAndDetachUnlinksEverything) {
    Neighbourhood area(allOf(BlockType::Stone), false);
    for (int d = 0; d < Direction::Count; ++d) {
        EXPECT_EQ(area.centre.neighbour(d), area.around[d].get()) << d;
        EXPECT_EQ(area.around[d]->neighbour(Direction::opposite(d)), &area.centre) << d;
    }
    area.centre.detach();
    for (int d = 0; d < Direction::Count; ++d) {
        EXPECT_EQ(area.centre.neighbour(d), nullptr) << d;
        // Looks through every link of the neighbour, not just the opposite one, so that a pointer
        // to the centre left in a wrong slot is found too.
        for (int e = 0; e < Direction::Count; ++e) {
            EXPECT_NE(area.around[d]->neighbour(e), &area.centre) << d << " " << e;
        }
    }
}

// A block is hidden while it has not been revealed and no existing neighbour is open. A missing
// neighbour does not count as open, so a block with no links at all stays hidden, whereas a None
// placeholder, water or sticks in one direction, corners included, are enough to show it.
TEST(Block, HiddenOnlyAmongSolidNeighbours) {
    const struct {
        const char* name;
        std::array<int, Direction::Count> neighbours;
        bool revealed;
        bool hidden;
    } cases[] = {
        {"eight stone walls", allOf(BlockType::Stone), false, true},
        {"placed by the player", allOf(BlockType::Stone), true, false},
        {"no neighbour at all", allOf(MISSING), false, true},
        {"no neighbour, placed by the player", allOf(MISSING), true, false},
        {"missing links do not open", allOfExcept(BlockType::Logs, Direction::SE, MISSING), false, true},
        {"one empty top", allOfExcept(BlockType::Stone, Direction::N, BlockType::Empty), false, false},
        {"one open corner", allOfExcept(BlockType::Stone, Direction::SW, BlockType::Water), false, false},
        {"sticks are not solid", allOfExcept(BlockType::Sand, Direction::W, BlockType::SticksOnGround), false,
         false},
        {"placeholders are not solid", allOfExcept(BlockType::Grass, Direction::E, BlockType::None), false,
         false},
    };
    for (const auto& c : cases) {
        Neighbourhood area(c.neighbours, c.revealed);
        // Applies the rule before looking, so that the flag and the answer of isHidden must agree:
        // a row with an open neighbour ends up revealed, a walled-in one does not.
        area.centre.revealIfExposed();
        EXPECT_EQ(area.centre.isHidden(), c.hidden) << c.name;
        EXPECT_EQ(area.centre.isRevealed(), !c.hidden) << c.name;
    }
}

TEST(Block, RevealedForGoodOnceAnOpenNeighbourIsSeen) {
    Neighbourhood area(allOf(BlockType::Stone), false);
    ASSERT_TRUE(area.centre.isHidden());

    area.rebuild(Direction::N, BlockType::Empty);
    EXPECT_TRUE(area.centre.revealIfExposed());
    EXPECT_FALSE(area.centre.isHidden());

    area.rebuild(Direction::N, BlockType::Stone);
    // Confirms that the wall is really back in place, so that the next check rests on the revealed
    // flag alone and not on an opening that is still there.
    EXPECT_EQ(area.centre.neighbour(Direction::N), area.around[Direction::N].get());
    EXPECT_FALSE(area.centre.isHidden());
}

TEST(Block, RebuildingUnseenKeepsItHidden) {
    // Only the reveal rule reveals: an opening closed again before it was applied leaves it hidden.
    Neighbourhood area(allOf(BlockType::Stone), false);
    area.rebuild(Direction::N, BlockType::Empty);
    area.rebuild(Direction::N, BlockType::Stone);
    EXPECT_TRUE(area.centre.isHidden());
}

// Separates asking from revealing. With an open neighbour isHidden answers false but stores
// nothing, so closing the opening hides the block again; only revealIfExposed makes the change
// last, and it returns true just for the call that changes the flag.
TEST(Block, LookingChangesNothing) {
    Neighbourhood area(allOfExcept(BlockType::Stone, Direction::E, BlockType::Empty), false);
    EXPECT_FALSE(area.centre.isHidden()) << "an open neighbour shows it";
    EXPECT_FALSE(area.centre.isRevealed()) << "asking did not reveal it";
    area.rebuild(Direction::E, BlockType::Stone);
    EXPECT_TRUE(area.centre.isHidden());

    area.rebuild(Direction::E, BlockType::Water);
    EXPECT_TRUE(area.centre.revealIfExposed());
    EXPECT_FALSE(area.centre.revealIfExposed()) << "revealed once only";
    EXPECT_TRUE(area.centre.isRevealed());

    Neighbourhood walledIn(allOf(BlockType::Stone), false);
    EXPECT_FALSE(walledIn.centre.revealIfExposed());
    EXPECT_TRUE(walledIn.centre.isHidden());
}

// The mask has bit 1 << direction set for each solid neighbour, counting from NW = 0 clockwise to
// W = 7. N and W give 2 + 128 = 130, and all but SW give 255 - 64 = 191. Missing and open
// neighbours both leave their bit clear.
TEST(Block, SolidNeighbourMask) {
    std::array<int, Direction::Count> northWest = allOf(MISSING);
    northWest[Direction::N] = BlockType::Stone;
    northWest[Direction::W] = BlockType::Cobblestone;
    std::array<int, Direction::Count> northWestOpenElsewhere = allOf(BlockType::Empty);
    northWestOpenElsewhere[Direction::N] = BlockType::Grass;
    northWestOpenElsewhere[Direction::W] = BlockType::Logs;
    std::array<int, Direction::Count> corners = allOf(BlockType::Water);
    // Steps by two because the corners are the even directions, 0, 2, 4 and 6, which give the bits
    // 1, 4, 16 and 64.
    for (int d = 0; d < Direction::Count; d += 2) {
        corners[d] = BlockType::Sand;
    }
    const struct {
        const char* name;
        std::array<int, Direction::Count> neighbours;
        int mask;
    } cases[] = {
        {"N and W solid, rest missing", northWest, 130},
        {"N and W solid, rest open", northWestOpenElsewhere, 130},
        {"solid corners only", corners, 1 + 4 + 16 + 64},
        {"all solid", allOf(BlockType::Stone), 255},
        {"none at all", allOf(MISSING), 0},
        {"all but the SW corner", allOfExcept(BlockType::Stone, Direction::SW, BlockType::Empty), 191},
    };
    for (const auto& c : cases) {
        const Neighbourhood area(c.neighbours, false);
        EXPECT_EQ(area.centre.solidNeighbourMask(), c.mask) << c.name;
    }
}

TEST(Block, InfoDataAndUnknownTypes) {
    Grass grass;
    grass.init(BlockType::Grass, gameFrames(), {}, 0, false, {0.4f}, ANY_DRAW);
    // Grass tells a height that gives its tint again.
    Grass again;
    again.init(BlockType::Grass, gameFrames(), {}, 0, false, grass.getData(), ANY_DRAW);
    // Compares tints rather than heights, since a tint component is a single byte and many heights
    // lead to the same one.
    EXPECT_EQ(SquarePainter::tintOf(again), SquarePainter::tintOf(grass));
    // Without this, two blocks that both ignored the height would pass as equal.
    EXPECT_NE(SquarePainter::tintOf(again), sf::Color::White);
    Grass white;
    white.init(BlockType::Grass, gameFrames(), {}, 0, false, {}, ANY_DRAW);
    // A block made without a height must report none, or building it again from its data would
    // tint it.
    EXPECT_TRUE(white.getData().empty());
    EXPECT_EQ(grass.getInfo().name, "grass");

    Block stone;
    stone.init(BlockType::Stone, gameFrames(), {}, 0, false, {}, ANY_DRAW);
    EXPECT_EQ(stone.getInfo().dropItem, ItemId::Rock);
    EXPECT_EQ(stone.getInfo().dropCount, 5);

    Block unknown;
    // A type past the end of the list must be answered with an entry that is not solid and has no
    // name, instead of reading beyond the known types.
    unknown.init(BlockType::Count + 3, gameFrames(), {}, 0, false, {}, ANY_DRAW);
    EXPECT_FALSE(unknown.getInfo().solid);
    EXPECT_TRUE(unknown.getInfo().name.empty());
}

// The rows fit the height times 510, rounded and cut to its low byte: 0.3 gives 153, 0.295 gives
// 150.45 and so 150, and 0.6 gives 306, which wraps to 306 - 256 = 50. Green and blue share the
// component while red stays at 255. An empty list and a NaN both fall back to white.
TEST(Grass, TintFollowsTheHeight) {
    const struct {
        const char* name;
        std::vector<float> data;
        std::uint8_t component;
    } cases[] = {
        {"no data keeps white", {}, 255},
        {"lowest grass", {0.295f}, 150},
        {"highest grass", {0.4999f}, 255},
        {"0.6 wraps to the low byte", {0.6f}, 50},
        {"only the first value counts", {0.3f, 0.9f}, 153},
        {"not a number keeps white", {std::numeric_limits<float>::quiet_NaN()}, 255},
    };
    for (const auto& c : cases) {
        Grass grass;
        grass.init(BlockType::Grass, gameFrames(), {}, 0, false, c.data, ANY_DRAW);
        EXPECT_EQ(SquarePainter::tintOf(grass), sf::Color(255, c.component, c.component, 255)) << c.name;
    }
}

TEST(Block, RestoringACapturedStateGivesTheSameBlock) {
    const struct {
        const char* name;
        int type;
        int rotation;
        bool revealed;
        std::vector<float> data;
    } cases[] = {
        {"turned sticks", BlockType::SticksOnGround, 3, false, {}},
        {"placed cobblestone", BlockType::Cobblestone, 1, true, {}},
        {"tinted grass", BlockType::Grass, 0, false, {0.42f}},
        {"turned grass keeps white", BlockType::Grass, 2, true, {}},
        {"empty top", BlockType::Empty, 0, false, {}},
    };
    constexpr std::uint64_t SOME_DRAW = 3; // sticks show a frame other than their first
    for (const auto& c : cases) {
        const std::unique_ptr<Block> original =
            c.type == BlockType::Grass ? std::make_unique<Grass>() : std::make_unique<Block>();
        original->init(c.type, gameFrames(), {}, c.rotation, c.revealed, c.data, SOME_DRAW);
        const BlockState saved = original->state();

        const std::unique_ptr<Block> copy =
            c.type == BlockType::Grass ? std::make_unique<Grass>() : std::make_unique<Block>();
        // Restore is given no frame counts and no draw, so the variant can come only from the
        // saved state.
        copy->restore(saved, {});
        EXPECT_EQ(copy->state(), saved) << c.name;
        EXPECT_EQ(copy->getType(), c.type) << c.name;
        EXPECT_EQ(copy->getRotation(), c.rotation) << c.name;
        // Compared with the original rather than with a number, because the variant depends on how
        // many frames the game's data has.
        EXPECT_EQ(copy->getVariant(), original->getVariant()) << c.name;
        EXPECT_EQ(copy->isRevealed(), c.revealed) << c.name;
        EXPECT_EQ(copy->getShade(), original->getShade()) << c.name;
    }
}

TEST(Block, RestoreLinksBothWays) {
    Block west;
    west.init(BlockType::Stone, gameFrames(), {}, 0, false, {}, ANY_DRAW);
    BlockNeighbours links{};
    links[Direction::W] = &west;
    Block restored;
    BlockState saved;
    // Only the type is set, so the check for hidden below relies on a default BlockState not being
    // revealed.
    saved.type = BlockType::Stone;
    restored.restore(saved, links);
    EXPECT_EQ(restored.neighbour(Direction::W), &west);
    EXPECT_EQ(west.neighbour(Direction::E), &restored);
    EXPECT_TRUE(restored.isHidden()) << "its only neighbour is solid and it was never revealed";
    // Locals are destroyed in reverse order, so restored goes before west; detaching clears the
    // pointer west holds to it.
    restored.detach();
}

TEST(Block, OnlySticksTakeTheirVariantFromTheDraw) {
    // Frame counts that give sticks five frames, so that the draw has something to choose from.
    const ManifestFrames frames("blocks/sticks_on_ground.5blocks/stone.1");
    // Stops the test here if the count differs, as the table below is worked out for five frames.
    ASSERT_EQ(frames.frameCount("sticks_on_ground"), 5);

    // The variant is the draw's remainder by the five frames, up to the largest draw.
    const struct {
        std::uint64_t draw;
        int variant;
    } cases[] = {
        {0, 0}, {3, 3}, {4, 4}, {5, 0}, {12, 2}, {std::numeric_limits<std::uint64_t>::max(), 0},
    };
    constexpr unsigned SEED = 1234;
    for (const auto& c : cases) {
        // Seeds, notes the first number, then seeds again. If init called rand even once, the rand
        // after it would return the second number of the sequence and the comparison would fail.
        std::srand(SEED);
        const int first = std::rand();
        std::srand(SEED);
        Block block;
        block.init(BlockType::SticksOnGround, frames, {}, 0, false, {}, c.draw);
        EXPECT_EQ(std::rand(), first) << "the variant comes from the draw, not from rand";
        EXPECT_EQ(block.getVariant(), c.variant) << c.draw;
    }

    Block stone;
    stone.init(BlockType::Stone, frames, {}, 0, false, {}, 3);
    EXPECT_EQ(stone.getVariant(), 0) << "a plain type shows its one frame whatever the draw";

    const ManifestFrames none("");
    Block bare;
    bare.init(BlockType::SticksOnGround, none, {}, 0, false, {}, 3);
    EXPECT_EQ(bare.getVariant(), 0) << "without frames there is nothing to choose from";
}

} // namespace trevalon
