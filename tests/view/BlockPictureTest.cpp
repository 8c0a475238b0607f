// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <string_view>

#include <SFML/Graphics/Sprite.hpp>

#include "data/GameData.hpp"
#include "map/Block.hpp"
#include "map/Grass.hpp"
#include "support/GameResources.hpp"
#include "support/TempDir.hpp"
#include "view/SquarePainter.hpp"

namespace trevalon {

namespace {

// The draw a block picks its texture variant from, where the test does not look at the variant.
constexpr std::uint64_t ANY_DRAW = 0;

// The painter is built on the first call and shared from then on, so gameResources() is not asked
// for before a test needs it.
const SquarePainter& painter() {
    static const SquarePainter shared(gameResources());
    return shared;
}

} // namespace

// SFML puts a sprite's origin at its position and turns it clockwise about that point. With one
// quarter turn the origin is (0, 16): the texture's corner (0, 0) lies 16 above it and lands 16 to
// its right, while (16, 16) lands 16 below, so the picture still covers the same cell.
TEST(BlockPicture, SpriteTurnsAboutTheCornerThatKeepsItOnItsCell) {
    const struct {
        // Counted in quarter turns; 4 has to give the same result as 0.
        int rotation;
        float degrees;
        sf::Vector2f origin;
    } cases[] = {
        {0, 0.0f, {0.0f, 0.0f}},    {1, 90.0f, {0.0f, 16.0f}}, {2, 180.0f, {16.0f, 16.0f}},
        {3, 270.0f, {16.0f, 0.0f}}, {4, 0.0f, {0.0f, 0.0f}},
    };
    const sf::Vector2f corner(32.0f, 48.0f);
    for (const auto& c : cases) {
        Block block;
        block.init(BlockType::Cobblestone, gameResources(), {}, c.rotation, false, {}, ANY_DRAW);
        sf::Sprite sprite;
        // The bounds checked below take their size from this rectangle, which is empty in a new
        // sprite without a texture.
        sprite.setTextureRect({0, 0, SQUARE_PIXELS, SQUARE_PIXELS});
        sprite.setPosition(corner);
        painter().applyBlock(block, sprite);
        EXPECT_FLOAT_EQ(sprite.getRotation(), c.degrees) << c.rotation;
        EXPECT_EQ(sprite.getOrigin(), c.origin) << c.rotation;
        const sf::FloatRect bounds = sprite.getGlobalBounds();
        // The turned corners are computed from float sines and cosines, so they may miss the whole
        // pixel by a tiny amount.
        EXPECT_NEAR(bounds.left, corner.x, 1e-3) << c.rotation;
        EXPECT_NEAR(bounds.top, corner.y, 1e-3) << c.rotation;
        EXPECT_NEAR(bounds.width, SQUARE_PIXELS, 1e-3) << c.rotation;
        EXPECT_NEAR(bounds.height, SQUARE_PIXELS, 1e-3) << c.rotation;
    }
}

TEST(BlockPicture, TexturesComeFromTheStoreByTypeName) {
    for (int type = 0; type < BlockType::Count; ++type) {
        // The class has to be chosen before init, which receives the type as a number and cannot
        // turn a Block into a Grass.
        std::unique_ptr<Block> block =
            type == BlockType::Grass ? std::make_unique<Grass>() : std::make_unique<Block>();
        block->init(type, gameResources(), {}, 0, false, {}, ANY_DRAW);
        sf::Sprite sprite;
        painter().applyBlock(*block, sprite);
        const std::string_view name = blockTable[type].name;
        if (name.empty()) {
            // A table row without a name has no texture to look up, so the new sprite must keep
            // its null texture.
            EXPECT_EQ(sprite.getTexture(), nullptr) << type;
        } else {
            const TextureSet set = gameResources().textures(name);
            EXPECT_EQ(sprite.getTexture(), set.frameOrFallback(block->getVariant())) << type;
        }
    }
}

TEST(BlockPicture, GrassSpriteColourTouchedOnlyWhenTinted) {
    // A new sprite is white, so a preset unlike white also reveals a painter that sets white where
    // it should set nothing.
    const sf::Color preset(1, 2, 3, 4);

    Grass white;
    white.init(BlockType::Grass, gameResources(), {}, 0, false, {}, ANY_DRAW);
    sf::Sprite untouched;
    untouched.setColor(preset);
    painter().applyBlock(white, untouched);
    EXPECT_EQ(untouched.getColor(), preset);

    Grass tinted;
    tinted.init(BlockType::Grass, gameResources(), {}, 0, false, {0.6f}, ANY_DRAW);
    sf::Sprite coloured;
    coloured.setColor(preset);
    painter().applyBlock(tinted, coloured);
    // The tint replaces the whole colour and is not blended with the preset: even the alpha goes
    // from 4 to 255.
    EXPECT_EQ(coloured.getColor(), sf::Color(255, 50, 50, 255));
}

TEST(BlockPicture, SticksShowTheFrameOfTheirVariant) {
    // A store that holds the five sticks frames, so that the draw has something to choose from.
    TempDir dir;
    for (const ManifestFile& file : manifestFiles(textureManifest, dir.prefix())) {
        if (file.key == "sticks_on_ground") {
            std::filesystem::create_directories(std::filesystem::path(file.file).parent_path());
            sf::Image image;
            image.create(SQUARE_PIXELS, SQUARE_PIXELS, sf::Color::Green);
            ASSERT_TRUE(image.saveToFile(file.file));
        }
    }
    // Whatever the store prints while loading is captured and dropped; the second call is needed
    // to give standard output back.
    testing::internal::CaptureStdout();
    const Resources store(dir.prefix());
    testing::internal::GetCapturedStdout();
    const TextureSet sticks = store.textures("sticks_on_ground");
    // The loop below indexes this list up to 4, so the test has to stop here if a frame is absent.
    ASSERT_EQ(sticks.list.size(), 5u);
    const SquarePainter sticksPainter(store);

    // The variant is the draw's remainder by the five frames, up to the largest draw.
    const struct {
        // For example 12 leaves 2. The largest draw, 18446744073709551615, is a multiple of 5 and
        // leaves 0; turned into a signed number first it would be -1 and leave a negative
        // remainder.
        std::uint64_t draw;
        int variant;
    } cases[] = {
        {0, 0}, {3, 3}, {4, 4}, {5, 0}, {12, 2}, {std::numeric_limits<std::uint64_t>::max(), 0},
    };
    constexpr unsigned SEED = 1234;
    for (const auto& c : cases) {
        // The same seed replays the same sequence, so a call to rand inside init would use up the
        // first value and the check would see the second.
        std::srand(SEED);
        const int first = std::rand();
        std::srand(SEED);
        Block block;
        block.init(BlockType::SticksOnGround, store, {}, 0, false, {}, c.draw);
        EXPECT_EQ(std::rand(), first) << "the variant comes from the draw, not from rand";
        EXPECT_EQ(block.getVariant(), c.variant) << c.draw;
        sf::Sprite sprite;
        sticksPainter.applyBlock(block, sprite);
        // All five images are the same green, so the frames are told apart by the texture's
        // address, not by its pixels.
        EXPECT_EQ(sprite.getTexture(), sticks.list[static_cast<std::size_t>(c.variant)]) << c.draw;
    }

    Block stone;
    // The same draw gives sticks variant 3 above.
    stone.init(BlockType::Stone, store, {}, 0, false, {}, 3);
    EXPECT_EQ(stone.getVariant(), 0) << "a plain type shows its one frame whatever the draw";
}

// Each case paints an initialised block and a copy restored from its state on two fresh sprites,
// then compares what the painter set. No draw is handed to restore, so the chosen variant has to
// travel in the state.
TEST(BlockPicture, ARestoredBlockLooksTheSame) {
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
        original->init(c.type, gameResources(), {}, c.rotation, c.revealed, c.data, SOME_DRAW);
        const std::unique_ptr<Block> copy =
            c.type == BlockType::Grass ? std::make_unique<Grass>() : std::make_unique<Block>();
        copy->restore(original->state(), {});
        sf::Sprite expected;
        painter().applyBlock(*original, expected);
        sf::Sprite actual;
        painter().applyBlock(*copy, actual);
        EXPECT_EQ(actual.getTexture(), expected.getTexture()) << c.name;
        EXPECT_EQ(actual.getColor(), expected.getColor()) << c.name;
        EXPECT_EQ(actual.getRotation(), expected.getRotation()) << c.name;
        EXPECT_EQ(actual.getOrigin(), expected.getOrigin()) << c.name;
    }
}

TEST(BlockPicture, UnknownTypesShowNothing) {
    Block unknown;
    // This number lies past the types that the texture test walks through, so init and applyBlock
    // must both accept a type that has no entry.
    unknown.init(BlockType::Count + 3, gameResources(), {}, 0, false, {}, ANY_DRAW);
    sf::Sprite sprite;
    painter().applyBlock(unknown, sprite);
    EXPECT_EQ(sprite.getTexture(), nullptr);
}

} // namespace trevalon
