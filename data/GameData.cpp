#include "data/GameData.hpp"

const std::array<BlockInfo, BlockType::Count> blockTable = {{
    {"", false, false, 0, 0},
    {"", false, false, 0, 0},
    {"cobblestone", true, false, ItemId::Cobblestone, 1},
    {"grass", true, false, 0, 0},
    {"logs", true, false, ItemId::Logs, 1},
    {"sand", true, false, 0, 0},
    {"sticks_on_ground", false, true, ItemId::Stick, 1},
    {"stone", true, false, ItemId::Rock, 5},
    {"water", false, false, 0, 0},
}};

const std::array<ItemInfo, ItemId::Count> itemTable = {{
    {"", BlockType::None, 0},
    {"cobblestone", BlockType::Cobblestone, 20},
    {"log", BlockType::None, 10},
    {"logs", BlockType::Logs, 20},
    {"pickaxe", BlockType::None, 1},
    {"rock", BlockType::None, 50},
    {"stick", BlockType::SticksOnGround, 30},
}};

const std::array<Recipe, RECIPE_COUNT> recipeTable = {{
    {{{{ItemId::Rock, 8}}}, {{{ItemId::Cobblestone, 1}}}},
    {{{{ItemId::Log, 2}, {ItemId::Stick, 3}}}, {{{ItemId::Logs, 1}}}},
    {{{{ItemId::Stick, 2}, {ItemId::Rock, 3}}}, {{{ItemId::Pickaxe, 1}}}},
    {{{{ItemId::Pickaxe, 1}}}, {{{ItemId::Stick, 1}, {ItemId::Rock, 2}}}},
}};

const char* const textureManifest =
    "blocks/grass.1blocks/cobblestone.1blocks/logs.1blocks/sand.1blocks/sticks_on_ground.5blocks/stone.1"
    "blocks/water.1items/log.1items/rock.1items/stick.1items/pickaxe.1entities/player.5entities/tree.1"
    "ui/arrow.1ui/craft.2ui/inv_case.1ui/select_square.1ui/toolbar.1";

const char* const resourceRoot = "resources/";
const char* const defaultFontPath = "fonts/consola.ttf";
const char* const titleFontPath = "fonts/frostbite.ttf";
const char* const windowIconPath = "icons/trevalon_64.png";
const char* const defaultFontFamily = "DejaVu Sans Mono";
const char* const titleFontFamily = "Bebas Neue";
