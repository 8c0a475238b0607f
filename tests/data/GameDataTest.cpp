// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

#include "data/GameData.hpp"
#include "view/Resources.hpp"

namespace trevalon {

TEST(GameData, BlockDrops) {
    // Drops are written as plain {item id, count} pairs: {5, 5} is five of item 5, and {0, 0}
    // means that the block leaves nothing.
    const struct {
        int type;
        ItemStack drop;
    } cases[] = {
        {BlockType::None, {0, 0}},           {BlockType::Empty, {0, 0}}, {BlockType::Cobblestone, {1, 1}},
        {BlockType::Grass, {0, 0}},          {BlockType::Logs, {3, 1}},  {BlockType::Sand, {0, 0}},
        {BlockType::SticksOnGround, {6, 1}}, {BlockType::Stone, {5, 5}}, {BlockType::Water, {0, 0}}};
    for (const auto& c : cases) {
        // The block type is itself the row index, so a row put in the wrong place in the table
        // shows up here as a wrong drop.
        const BlockInfo& info = blockTable[c.type];
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ((ItemStack{info.dropItem, info.dropCount}), c.drop) << "block " << c.type;
    }
    // These two rows have no name, although they do have the keys "none" and "empty": a name
    // cannot stand in for a key.
    EXPECT_TRUE(blockTable[BlockType::None].name.empty());
    EXPECT_TRUE(blockTable[BlockType::Empty].name.empty());
    EXPECT_TRUE(blockTable[BlockType::SticksOnGround].randomVariant);
}

TEST(GameData, OnlySticksCobblestoneAndLogsPlaceBlocks) {
    EXPECT_EQ(itemTable[ItemId::Stick].blockType, BlockType::SticksOnGround);
    EXPECT_EQ(itemTable[ItemId::Cobblestone].blockType, BlockType::Cobblestone);
    EXPECT_EQ(itemTable[ItemId::Logs].blockType, BlockType::Logs);
    // An item that places nothing still has a block type, BlockType::None, so code that places
    // blocks has to compare against it.
    for (const int item : {ItemId::Log, ItemId::Pickaxe, ItemId::Rock}) {
        EXPECT_EQ(itemTable[item].blockType, BlockType::None) << "item " << item;
    }
    // This limit of one is what makes a second pickaxe take a slot of its own in the item stack
    // tests.
    EXPECT_EQ(itemTable[ItemId::Pickaxe].maxStack, 1);
}

// Released keys name ids in saved worlds: each one finds its row's id and each id gives its key back,
// and none of them ever changes. Anything that is no key or no id finds nothing.
TEST(GameData, EveryBlockAndItemKeyFindsItsIdAndBack) {
    // The keys are spelled out here rather than read from the tables, so that renaming one in a
    // table fails the test. A new block or item needs a row of its own here.
    const struct {
        int id;
        std::string_view key;
    } blocks[] = {{BlockType::None, "none"},
                  {BlockType::Empty, "empty"},
                  {BlockType::Cobblestone, "cobblestone"},
                  {BlockType::Grass, "grass"},
                  {BlockType::Logs, "logs"},
                  {BlockType::Sand, "sand"},
                  {BlockType::SticksOnGround, "sticks_on_ground"},
                  {BlockType::Stone, "stone"},
                  {BlockType::Water, "water"}},
      items[] = {{ItemId::None, "none"},  {ItemId::Cobblestone, "cobblestone"}, {ItemId::Log, "log"},
                 {ItemId::Logs, "logs"},  {ItemId::Pickaxe, "pickaxe"},         {ItemId::Rock, "rock"},
                 {ItemId::Stick, "stick"}};
    // The sizes are checked first because the loops below visit just the rows listed here: without
    // this, an id added to the enumeration but not to this list would go untested.
    ASSERT_EQ(std::size(blocks), static_cast<std::size_t>(BlockType::Count));
    ASSERT_EQ(std::size(items), static_cast<std::size_t>(ItemId::Count));
    for (const auto& block : blocks) {
        // The id is wrapped in an optional because "none" is a key like the others: looking it up
        // must give the id of None, which is a different answer from std::nullopt, no match.
        EXPECT_EQ(blockTypeOfKey(block.key), std::optional<int>(block.id)) << block.key;
        EXPECT_EQ(blockKeyOf(block.id), block.key) << block.id;
    }
    for (const auto& item : items) {
        EXPECT_EQ(itemIdOfKey(item.key), std::optional<int>(item.id)) << item.key;
        EXPECT_EQ(itemKeyOf(item.id), item.key) << item.id;
    }
    // Keys match exactly, with regard to case and trailing spaces. "sticks" tests both tables at
    // once: it is the beginning of the block key "sticks_on_ground" and one letter longer than the
    // item key "stick", so a lookup by prefix in either direction would wrongly find something.
    for (const std::string_view stranger : {"", "Stone", "stone ", "diamond", "sticks"}) {
        EXPECT_EQ(blockTypeOfKey(stranger), std::nullopt) << stranger;
        EXPECT_EQ(itemIdOfKey(stranger), std::nullopt) << stranger;
    }
    // -1 and Count lie just outside the valid ids on either side, and 1 << 20 lies far beyond
    // them. The lookup has to check the range before it indexes its table, and it answers with an
    // empty key.
    for (const int stranger : {-1, BlockType::Count, 1 << 20}) {
        EXPECT_TRUE(blockKeyOf(stranger).empty()) << stranger;
    }
    for (const int stranger : {-1, ItemId::Count, 1 << 20}) {
        EXPECT_TRUE(itemKeyOf(stranger).empty()) << stranger;
    }
}

TEST(GameData, ManifestNamesExactlyTheTwentyEightFiles) {
    // The order counts as well as the names, since whole vectors are compared. Files come in
    // manifest order, not sorted: grass stands before cobblestone. An entry of several frames
    // gives numbered files from _0 up, an entry of one frame a plain name. The resources test also
    // relies on this order: it expects player_3.png at index 19, so a picture inserted before it
    // changes that number too.
    const std::vector<std::string> expected = {"resources/blocks/grass.png",
                                               "resources/blocks/cobblestone.png",
                                               "resources/blocks/logs.png",
                                               "resources/blocks/sand.png",
                                               "resources/blocks/sticks_on_ground_0.png",
                                               "resources/blocks/sticks_on_ground_1.png",
                                               "resources/blocks/sticks_on_ground_2.png",
                                               "resources/blocks/sticks_on_ground_3.png",
                                               "resources/blocks/sticks_on_ground_4.png",
                                               "resources/blocks/stone.png",
                                               "resources/blocks/unknown_rock.png",
                                               "resources/blocks/water.png",
                                               "resources/items/log.png",
                                               "resources/items/rock.png",
                                               "resources/items/stick.png",
                                               "resources/items/pickaxe.png",
                                               "resources/entities/player_0.png",
                                               "resources/entities/player_1.png",
                                               "resources/entities/player_2.png",
                                               "resources/entities/player_3.png",
                                               "resources/entities/player_4.png",
                                               "resources/entities/tree.png",
                                               "resources/ui/arrow.png",
                                               "resources/ui/craft_0.png",
                                               "resources/ui/craft_1.png",
                                               "resources/ui/inv_case.png",
                                               "resources/ui/select_square.png",
                                               "resources/ui/toolbar.png"};
    std::vector<std::string> files;
    for (const ManifestFile& file : manifestFiles(textureManifest, resourceRoot)) {
        files.push_back(file.file);
    }
    EXPECT_EQ(files, expected);
}

TEST(GameData, ManifestKeysAndPaths) {
    // Entries follow each other without a separator: a path, a dot and a frame count, whose last
    // digit ends the entry. This text therefore reads as "blocks/a" with two frames and "ui/b"
    // with one, giving r/blocks/a_0.png, r/blocks/a_1.png and r/ui/b.png.
    const std::vector<ManifestFile> files = manifestFiles("blocks/a.2ui/b.1", "r/");
    // The size is asserted, not just expected, because the lines below index up to files[2].
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].key, "a");
    // The path keeps its folder but has neither the root nor the frame suffix, and the key is its
    // last part alone. Both frames of an entry share them; the file name is what tells them apart.
    EXPECT_EQ(files[0].path, "blocks/a");
    EXPECT_EQ(files[1].file, "r/blocks/a_1.png");
    EXPECT_EQ(files[2].key, "b");
    EXPECT_EQ(files[2].file, "r/ui/b.png");
}

TEST(GameData, ManifestStopsAtAMissingFrameCount) {
    // An entry without a number ends the reading; zero frames loads nothing.
    EXPECT_EQ(manifestFiles("a/b.0c/d.1", "").size(), 1u);
    // The "x" stands where the count should be, so reading stops there and the well-formed "c/d.1"
    // after it is never reached. In the line above, "a/b.0" has a valid count of zero: it adds no
    // file, but reading goes on and "c/d.1" gives the single one.
    EXPECT_EQ(manifestFiles("a/b.xc/d.1", "").size(), 0u);
}

} // namespace trevalon
