// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "data/ItemStack.hpp"
#include "data/KeyedRows.hpp"

namespace trevalon {

// The game's fixed content: block types, item types, recipes and the texture manifest, one row each.
// A row carries its id, its stable key and, for items, its French names. Ids are indexes into these
// tables and are written raw into chunk and player records, so an id never changes meaning: new
// content takes the next free id. Keys never change once released either; files that must survive
// renumbering name ids by key. GameData.cpp checks at compile time that every table is complete, in
// id order, with unique keys and with references that resolve.

namespace BlockType {
constexpr int None = 0;
constexpr int Empty = 1;
constexpr int Cobblestone = 2;
constexpr int Grass = 3;
constexpr int Logs = 4;
constexpr int Sand = 5;
constexpr int SticksOnGround = 6;
constexpr int Stone = 7;
constexpr int Water = 8;
constexpr int Count = 9;
} // namespace BlockType

namespace ItemId {
constexpr int None = 0;
constexpr int Cobblestone = 1;
constexpr int Log = 2;
constexpr int Logs = 3;
constexpr int Pickaxe = 4;
constexpr int Rock = 5;
constexpr int Stick = 6;
constexpr int Count = 7;
} // namespace ItemId

namespace RecipeId {
constexpr int Cobblestone = 0;
constexpr int Logs = 1;
constexpr int Pickaxe = 2;
constexpr int PickaxeApart = 3;
constexpr int Count = 4;
} // namespace RecipeId

constexpr int RECIPE_COUNT = RecipeId::Count;
constexpr int RECIPE_ENTRIES = 4;

struct BlockInfo {
    int id = BlockType::None;
    std::string_view key;       // stable key
    std::string_view name;      // texture key; empty for types that are never drawn
    bool solid = false;         // stops entities, hides enclosed blocks, is drawn shaded
    bool randomVariant = false; // a new block shows one of the frames of its key, drawn for its square
    int dropItem = 0;           // item handed back when the player replaces it on top
    int dropCount = 0;
};

struct ItemInfo {
    int id = ItemId::None;
    std::string_view key;  // stable key
    std::string_view one;  // French name of one: "1 pioche"
    std::string_view many; // French name of several: "3 roches"
    std::string_view name; // texture key of the icon (frame 0)
    int blockType = 0;     // block placed on the top layer; 0 = places nothing
    int maxStack = 0;      // topping up a slot never goes above this
};

struct Recipe {
    int id = 0;
    std::string_view key; // stable key
    std::array<ItemStack, RECIPE_ENTRIES> ingredients{};
    std::array<ItemStack, RECIPE_ENTRIES> products{};
};

// One entry of the texture manifest: the pictures of a key, under "<folder>/<key>" of the resource
// root, one file for one frame, "_0" to "_<frames - 1>" for more.
struct TextureEntry {
    std::string_view folder;
    std::string_view key;
    int frames = 1;
};

inline constexpr std::array<BlockInfo, BlockType::Count> blockTable = {{
    {BlockType::None, "none", "", false, false, ItemId::None, 0},
    {BlockType::Empty, "empty", "", false, false, ItemId::None, 0},
    {BlockType::Cobblestone, "cobblestone", "cobblestone", true, false, ItemId::Cobblestone, 1},
    {BlockType::Grass, "grass", "grass", true, false, ItemId::None, 0},
    {BlockType::Logs, "logs", "logs", true, false, ItemId::Logs, 1},
    {BlockType::Sand, "sand", "sand", true, false, ItemId::None, 0},
    {BlockType::SticksOnGround, "sticks_on_ground", "sticks_on_ground", false, true, ItemId::Stick, 1},
    {BlockType::Stone, "stone", "stone", true, false, ItemId::Rock, 5},
    {BlockType::Water, "water", "water", false, false, ItemId::None, 0},
}};

inline constexpr std::array<ItemInfo, ItemId::Count> itemTable = {{
    {ItemId::None, "none", "", "", "", BlockType::None, 0},
    {ItemId::Cobblestone, "cobblestone", u8"pavé", u8"pavés", "cobblestone", BlockType::Cobblestone, 20},
    {ItemId::Log, "log", u8"bûche", u8"bûches", "log", BlockType::None, 10},
    {ItemId::Logs, "logs", u8"bloc de rondins", u8"blocs de rondins", "logs", BlockType::Logs, 20},
    {ItemId::Pickaxe, "pickaxe", u8"pioche", u8"pioches", "pickaxe", BlockType::None, 1},
    {ItemId::Rock, "rock", u8"roche", u8"roches", "rock", BlockType::None, 50},
    {ItemId::Stick, "stick", u8"bâton", u8"bâtons", "stick", BlockType::SticksOnGround, 30},
}};

// The crafting column and the help list the recipes in this order.
inline constexpr std::array<Recipe, RecipeId::Count> recipeTable = {{
    {RecipeId::Cobblestone, "cobblestone", {{{ItemId::Rock, 8}}}, {{{ItemId::Cobblestone, 1}}}},
    {RecipeId::Logs, "logs", {{{ItemId::Log, 2}, {ItemId::Stick, 3}}}, {{{ItemId::Logs, 1}}}},
    {RecipeId::Pickaxe, "pickaxe", {{{ItemId::Stick, 2}, {ItemId::Rock, 3}}}, {{{ItemId::Pickaxe, 1}}}},
    {RecipeId::PickaxeApart,
     "pickaxe_apart",
     {{{ItemId::Pickaxe, 1}}},
     {{{ItemId::Stick, 1}, {ItemId::Rock, 2}}}},
}};

// Loaded in this order; "cobblestone" and "logs" are also the icons of their items.
inline constexpr std::array textureTable = {
    TextureEntry{"blocks", "grass", 1},
    TextureEntry{"blocks", "cobblestone", 1},
    TextureEntry{"blocks", "logs", 1},
    TextureEntry{"blocks", "sand", 1},
    TextureEntry{"blocks", "sticks_on_ground", 5},
    TextureEntry{"blocks", "stone", 1},
    TextureEntry{"blocks", "unknown_rock", 1},
    TextureEntry{"blocks", "water", 1},
    TextureEntry{"items", "log", 1},
    TextureEntry{"items", "rock", 1},
    TextureEntry{"items", "stick", 1},
    TextureEntry{"items", "pickaxe", 1},
    TextureEntry{"entities", "player", 5},
    TextureEntry{"entities", "tree", 1},
    TextureEntry{"ui", "arrow", 1},
    TextureEntry{"ui", "craft", 2},
    TextureEntry{"ui", "inv_case", 1},
    TextureEntry{"ui", "select_square", 1},
    TextureEntry{"ui", "toolbar", 1},
};

// Ids by stable key and back. An unknown key gives no id; an unknown id gives an empty key.
constexpr std::optional<int> blockTypeOfKey(std::string_view key) {
    return idOfKey(blockTable, key);
}
constexpr std::string_view blockKeyOf(int type) {
    return keyOfId(blockTable, type);
}
constexpr std::optional<int> itemIdOfKey(std::string_view key) {
    return idOfKey(itemTable, key);
}
constexpr std::string_view itemKeyOf(int item) {
    return keyOfId(itemTable, item);
}

// The texture table as entries "<folder>/<key>.<frames>" written back to back, no separator.
extern const char* const textureManifest;

// How many texture variants a block of the type may show: the frame count of its manifest entry for a
// type that draws one of several frames, else 1 (variant 0 only). 0 for a type outside the table.
int blockVariants(int blockType);

extern const char* const resourceRoot;
// The two fonts, relative to a resource root such as resourceRoot.
extern const char* const defaultFontPath;
extern const char* const titleFontPath;
// The window's icon, relative to a resource root or to the installed data folder.
extern const char* const windowIconPath;
// The families the installed game asks the system's fonts for, in place of the two font files.
extern const char* const defaultFontFamily;
extern const char* const titleFontFamily;

// Geometry shared by the map, the window and the entities.
constexpr int SQUARE_PIXELS = 16;
constexpr int CHUNK_SQUARES = 16;
constexpr int SQUARES_PER_CHUNK = CHUNK_SQUARES * CHUNK_SQUARES;
constexpr int CHUNK_PIXELS = SQUARE_PIXELS * CHUNK_SQUARES;
constexpr int WORLD_ORIGIN = 20000000;  // square whose top-left corner is world pixel 0
constexpr int WORLD_SQUARES = 40000000; // valid squares: 0 .. WORLD_SQUARES - 1 per axis
constexpr int WORLD_CHUNKS = 2500000;   // valid chunks: 0 .. WORLD_CHUNKS - 1 per axis
constexpr int BORDER_TEXTURES = 256;    // one outline per solid-neighbour mask
constexpr int SLOT_COUNT = 39;          // the player's slots
constexpr int TOOLBAR_SLOTS = 9;        // slots 0..8 form the toolbar
constexpr unsigned WINDOW_SIDE = 700;   // start size of the window and side of the overlay space

} // namespace trevalon
