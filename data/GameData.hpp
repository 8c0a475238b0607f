#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "data/ItemStack.hpp"

// The game's fixed content: block types, item types, recipes and the texture manifest.
// Ids are plain indexes into these tables and are used as such everywhere.

struct BlockInfo {
    std::string name;           // texture key; empty for types that are never drawn
    bool solid = false;         // stops entities, hides enclosed blocks, is drawn shaded
    bool randomVariant = false; // a new block shows one of the frames of its key, drawn for its square
    int dropItem = 0;           // item handed back when the player replaces it on top
    int dropCount = 0;
};

struct ItemInfo {
    std::string name;  // texture key of the icon (frame 0)
    int blockType = 0; // block placed on the top layer; 0 = places nothing
    int maxStack = 0;  // topping up a slot never goes above this
};

constexpr int RECIPE_ENTRIES = 4;

struct Recipe {
    std::array<ItemStack, RECIPE_ENTRIES> ingredients{};
    std::array<ItemStack, RECIPE_ENTRIES> products{};
};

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

constexpr int RECIPE_COUNT = 4;

extern const std::array<BlockInfo, BlockType::Count> blockTable;
extern const std::array<ItemInfo, ItemId::Count> itemTable;
extern const std::array<Recipe, RECIPE_COUNT> recipeTable;

// Entries "<folder>/<key>.<frames>" written back to back, no separator.
extern const char* const textureManifest;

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
