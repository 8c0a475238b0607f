// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/GameData.hpp"

#include <algorithm>
#include <cstddef>

namespace trevalon {

namespace {

// Every table has one row per id, in id order, and keys that tell its rows apart.
static_assert(firstRowOutOfIdOrder(blockTable) == blockTable.size(), "a block row is missing or misplaced");
static_assert(firstRowOutOfIdOrder(itemTable) == itemTable.size(), "an item row is missing or misplaced");
static_assert(firstRowOutOfIdOrder(recipeTable) == recipeTable.size(),
              "a recipe row is missing or misplaced");
static_assert(firstMalformedKey(blockTable) == blockTable.size(), "a block key is not a stable key");
static_assert(firstMalformedKey(itemTable) == itemTable.size(), "an item key is not a stable key");
static_assert(firstMalformedKey(recipeTable) == recipeTable.size(), "a recipe key is not a stable key");
// Manifest entries are told apart by '/' and '.', so a key holding either would blur where its
// entry's parts end.
static_assert(firstMalformedKey(textureTable) == textureTable.size(), "a texture key is not a stable key");
static_assert(firstRepeatedKey(blockTable) == blockTable.size(), "two blocks share a key");
static_assert(firstRepeatedKey(itemTable) == itemTable.size(), "two items share a key");
static_assert(firstRepeatedKey(recipeTable) == recipeTable.size(), "two recipes share a key");
// Only keys are compared, so one key under two folders fails too. That lets isTextureKey look a
// key up without its folder.
static_assert(firstRepeatedKey(textureTable) == textureTable.size(), "two texture entries share a key");

constexpr bool isTextureKey(std::string_view key) {
    for (const TextureEntry& entry : textureTable) {
        if (entry.key == key) {
            return true;
        }
    }
    return false;
}

constexpr bool isItem(int item) {
    return item > ItemId::None && item < ItemId::Count;
}

// Type 0 passes, unlike in isItem, because an item that places no block carries it.
constexpr bool isBlockType(int type) {
    return type >= BlockType::None && type < BlockType::Count;
}

// A drop names a real item with a positive count, or is nothing at all.
constexpr bool dropWellFormed(int item, int count) {
    // Half-filled pairs fail: {0, 3} has a count without an item, {5, 0} an item without a count.
    return (item == ItemId::None && count == 0) || (isItem(item) && count > 0);
}

constexpr std::size_t firstBadBlock() {
    for (std::size_t i = 0; i < blockTable.size(); ++i) {
        const BlockInfo& block = blockTable[i];
        // An empty name is accepted here for types that are never drawn; any other name must be a
        // texture key.
        const bool drawn = block.name.empty() || isTextureKey(block.name);
        if (!drawn || !dropWellFormed(block.dropItem, block.dropCount)) {
            return i;
        }
    }
    return blockTable.size();
}

// Every real item has both French names, an icon in the manifest, a block it places (or none) and
// room for at least one in a slot. Item 0 is "no item" and has none of these.
constexpr std::size_t firstBadItem() {
    for (std::size_t i = 1; i < itemTable.size(); ++i) {
        const ItemInfo& item = itemTable[i];
        const bool named = !item.one.empty() && !item.many.empty();
        if (!named || !isTextureKey(item.name) || !isBlockType(item.blockType) || item.maxStack < 1) {
            return i;
        }
    }
    return itemTable.size();
}

// Entries a recipe leaves out are {0, 0} and pass as nothing, but at least one must be real. The
// cobblestone recipe's ingredients are {5, 8} and three empty entries, so they pass; four empty
// entries would not.
constexpr bool entriesWellFormed(const std::array<ItemStack, RECIPE_ENTRIES>& entries) {
    bool any = false;
    for (const ItemStack& entry : entries) {
        if (!dropWellFormed(entry.item, entry.count)) {
            return false;
        }
        any = any || isItem(entry.item);
    }
    return any;
}

constexpr std::size_t firstBadRecipe() {
    for (std::size_t i = 0; i < recipeTable.size(); ++i) {
        if (!entriesWellFormed(recipeTable[i].ingredients) || !entriesWellFormed(recipeTable[i].products)) {
            return i;
        }
    }
    return recipeTable.size();
}

constexpr std::size_t firstBadTexture() {
    for (std::size_t i = 0; i < textureTable.size(); ++i) {
        // The folder must start with a letter, since that letter is what ends the frame count of
        // the entry written before it, as in "blocks/grass.1blocks/cobblestone.1".
        if (!keyWellFormed(textureTable[i].folder) || textureTable[i].frames < 1) {
            return i;
        }
    }
    return textureTable.size();
}

// firstBadBlock would also accept a texture key in these two rows, so their empty names are
// required here.
static_assert(blockTable[BlockType::None].name.empty() && blockTable[BlockType::Empty].name.empty(),
              "the two blocks that stand for nothing are never drawn");
static_assert(firstBadBlock() == blockTable.size(), "a block's texture or drop does not resolve");
// firstBadItem starts at row 1, which leaves row 0 to this check.
static_assert(itemTable[ItemId::None].name.empty() && itemTable[ItemId::None].maxStack == 0,
              "item 0 is no item");
static_assert(firstBadItem() == itemTable.size(), "an item's names, icon, block or stack limit is wrong");
static_assert(firstBadRecipe() == recipeTable.size(), "a recipe entry names no item or no count");
static_assert(firstBadTexture() == textureTable.size(), "a texture entry has no folder or no frames");

// The manifest text, packed at compile time from the texture table.
constexpr std::size_t decimalDigits(int n) {
    // Starts at 1 so that a single digit, 0 included, takes one character; 12 is divided once and
    // gives 2.
    std::size_t digits = 1;
    for (; n >= 10; n /= 10) {
        ++digits;
    }
    return digits;
}

constexpr std::size_t manifestLength() {
    std::size_t length = 0;
    for (const TextureEntry& entry : textureTable) {
        // The two ones are the '/' and the '.'. For "blocks/grass.1" the sum is 6 + 1 + 5 + 1 + 1
        // = 14. This must count exactly what packManifest writes, since it sizes the array.
        length += entry.folder.size() + 1 + entry.key.size() + 1 + decimalDigits(entry.frames);
    }
    return length;
}

// Characters of the manifest and the terminating zero.
using ManifestText = std::array<char, manifestLength() + 1>;

// Returns the position after the part, which the caller passes on as the next at.
constexpr std::size_t append(ManifestText& text, std::size_t at, std::string_view part) {
    for (const char c : part) {
        text[at++] = c;
    }
    return at;
}

constexpr std::size_t appendNumber(ManifestText& text, std::size_t at, int n) {
    const std::size_t end = at + decimalDigits(n);
    // The last digit comes out of n first, so the digits are written from right to left. With n =
    // 12 and at = 5, end is 7: '2' goes to 6, then '1' to 5.
    for (std::size_t i = end; i > at; n /= 10) {
        text[--i] = static_cast<char>('0' + n % 10);
    }
    return end;
}

constexpr ManifestText packManifest() {
    // The zero fill supplies the terminator: the entries cover all characters but the last, which
    // stays 0.
    ManifestText text{};
    std::size_t at = 0;
    for (const TextureEntry& entry : textureTable) {
        at = append(text, at, entry.folder);
        at = append(text, at, "/");
        at = append(text, at, entry.key);
        at = append(text, at, ".");
        at = appendNumber(text, at, entry.frames);
    }
    return text;
}

// Being constexpr, this is packed during the build, and a write past the end of the array would
// fail to compile. It has static storage, so textureManifest can point into it for the whole run.
constexpr ManifestText MANIFEST = packManifest();

} // namespace

const char* const textureManifest = MANIFEST.data();

const char* const resourceRoot = "resources/";
const char* const defaultFontPath = "fonts/consola.ttf";
const char* const titleFontPath = "fonts/frostbite.ttf";
const char* const windowIconPath = "icons/trevalon_64.png";
const char* const defaultFontFamily = "DejaVu Sans Mono";
const char* const titleFontFamily = "Bebas Neue";

int blockVariants(int blockType) {
    // Checked before the cast below, which would turn a negative type into a huge index.
    if (blockType < 0 || blockType >= BlockType::Count) {
        return 0;
    }
    const BlockInfo& info = blockTable[static_cast<std::size_t>(blockType)];
    // Without randomVariant the answer is 1, whatever the frame count of the texture.
    if (!info.randomVariant) {
        return 1;
    }
    for (const TextureEntry& entry : textureTable) {
        // Matches the texture name, not the block's own key. SticksOnGround finds its entry with 5
        // frames, so its variants are 0 to 4.
        if (entry.folder == "blocks" && entry.key == info.name) {
            return std::max(1, entry.frames);
        }
    }
    return 1;
}

} // namespace trevalon
