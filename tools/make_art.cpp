// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Draws every picture of the texture manifest, and the application icon, from the palettes and
// character grids below (one character per pixel) and writes them as PNG files under the folder given
// as the first argument (default "resources/"). Drawings are found by texture key; the manifest says
// which folder and file each frame goes to. These grids are the sources of the game's art: edit
// them, run the tool and commit the PNG files it writes.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "data/GameData.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

// One palette entry: the character used in a grid and the colour it stands for.
struct Ink {
    char symbol;
    sf::Color color;
};
using Palette = std::vector<Ink>;
using Grid = std::vector<std::string>;

// '.' is fully transparent in every palette: the floor or the screen shows through.
constexpr char CLEAR = '.';

// ---------------------------------------------------------------------------------------------------
// Blocks: 16x16 tiles drawn one per square; every one tiles seamlessly with itself.

// Grass is multiplied by a height tint that lowers green and blue to 150/255 at worst, so its base is
// a fairly light green that still reads as grass after the tint.
const Palette GRASS_INKS = {
    {'g', {104, 176, 72}}, {'h', {114, 186, 80}},  {'d', {82, 150, 58}},
    {'G', {132, 208, 90}}, {'t', {166, 228, 118}},
};
const Grid GRASS = {
    "ggggdggggdgGgggg", //
    "ggggggtggggdhggh", //
    "gGgghgdggggggtgt", //
    "gdggghggggggddgd", //
    "hgggggggghtggggg", //
    "ggdgggggggdhgGgg", //
    "ggdggggggggggdgg", //
    "gggGhggggGgggggg", //
    "gggdgggggdgghdgg", //
    "gggggggghggggggg", //
    "gggggggggggggGgg", //
    "gggGggtgggGggdgg", //
    "gtgdggdgggdhdggg", //
    "gdgghggggggggggg", //
    "gdgggggggggggggg", //
    "hgggGggggGgggggg", //
};

const Palette SAND_INKS = {
    {'s', {222, 200, 140}}, {'S', {236, 218, 166}}, {'d', {202, 178, 118}},
    {'p', {170, 148, 100}}, {'w', {248, 238, 196}},
};
const Grid SAND = {
    "ssssssssssssssss", //
    "sssdssssssssswss", //
    "sssssssSSSSsssss", //
    "ssSsssssddddSSss", //
    "sssssssssssddddd", //
    "ssssspssssssssss", //
    "ssssssssssssspss", //
    "SSSsssswssssssSS", //
    "dddSSSssssssSSdd", //
    "sssdddssssssddss", //
    "sssssssssdssssss", //
    "swssssssssssssss", //
    "sssssssssssSSSSs", //
    "ssssdsssssSSdddd", //
    "sssssssSSSddssss", //
    "ssssssssdddsssps", //
};

const Palette WATER_INKS = {
    {'w', {50, 110, 196}},
    {'W', {72, 136, 216}},
    {'h', {156, 200, 242}},
    {'D', {40, 92, 176}},
};
const Grid WATER = {
    "wwwwwwwwwwwwwwww", //
    "wwwwwwwwwwwwwwww", //
    "wwwWhhWwwwwwwwww", //
    "wwWwwwwWwwwwDDww", //
    "wwwwwwwwwwwwwwww", //
    "wwwwwwwwwwWhhhWw", //
    "wDDwwwwwwWwwwwwW", //
    "wwwwwwwwwwwwwwww", //
    "wwwwwwwwwwwwwwww", //
    "hhWwwwwwwwwwwwWh", //
    "wwwWwwwwwDDwwWww", //
    "wwwwwwwwwwwwwwww", //
    "wwwwwwWhhWwwwwww", //
    "wwwwwWwwwwWwwwww", //
    "wwwwwwwwwwwwwDDw", //
    "wwwwwwwwwwwwwwww", //
};

// Rock that no one has seen yet: every hidden wall is drawn with this one picture, whatever it is made
// of, so that it gives nothing away. Dark, but a speckled rock and never the black beyond the map.
const Palette UNKNOWN_ROCK_INKS = {
    {'u', {58, 56, 64}},
    {'U', {70, 68, 77}},
    {'v', {46, 44, 52}},
    {'w', {36, 35, 41}},
};
const Grid UNKNOWN_ROCK = {
    "uuuuUUuuuuvuuuuu", //
    "uuuUUuuuuuwvuuuu", //
    "uvuuuuuuuuuwvuuu", //
    "uuuuuuvuuuuuuuUu", //
    "uuuuuuwvuuuUuuuu", //
    "UuuuuuuwuuUUUuuU", //
    "uuuvuuuuuuuUuuuu", //
    "uuwvuuuuuuuuuuuu", //
    "uuuuuUuuuvuuuuvu", //
    "uuuuUUUuuwvuuuwu", //
    "uvuuuUuuuuwuuuuu", //
    "uwuuuuuuuuuuUuuu", //
    "uuuuuuuvuuuuUUuu", //
    "uuuUuuuwvuuuuuuu", //
    "uuUUuuuuwuuuvuuu", //
    "uuuuuuuuuuuuwvuu", //
};

// Stone is both the bare floor and the wall; walls are drawn multiplied by a grey of 170.
const Palette STONE_INKS = {
    {'n', {138, 138, 142}},
    {'N', {156, 156, 160}},
    {'k', {118, 118, 124}},
    {'c', {94, 94, 100}},
};
const Grid STONE = {
    "nnnnNNnnnnnnnnnn", //
    "nnnNNNNnnnkknnnn", //
    "nknnNNnnnnnkcnnn", //
    "nnnnnnnnnnnnkcnn", //
    "nnnnnnknnnnnnnkn", //
    "NnnnnnnnnNNnnnnn", //
    "NNnnnnnnNNNNnnnn", //
    "nnnckknnnNNnnnnk", //
    "nnnnnccnnnnnnnnn", //
    "nnnnnnkcnnnnnNnn", //
    "nknnnnnnnnnnNNNn", //
    "nnnnnnnnnknnnNnn", //
    "nnNNnnnnnnnnnnnn", //
    "nNNNnnnnnnnkcnnn", //
    "nnNnnnkknnnnnccn", //
    "nnnnnnnnnnnnnnnn", //
};

const Palette COBBLESTONE_INKS = {
    {'m', {76, 74, 78}},    {'r', {136, 136, 140}}, {'q', {120, 120, 126}},
    {'R', {166, 166, 170}}, {'k', {100, 100, 106}}, {'L', {192, 192, 196}},
};
const Grid COBBLESTONE = {
    "RrrrrmLRqqqrmmmL", //
    "rrrrkmRqqqqqrmmr", //
    "rrrrkmrkqqkkmrmm", //
    "mrkkmmmmrkmmLrrm", //
    "mmmmLRrmmmrRrrrr", //
    "rmLRqqqRrmmrkrrr", //
    "kmRqqqqkmrmmmrkr", //
    "mmrkqqqkmRRrmmmr", //
    "rmmmrkkmLrrrRrmm", //
    "rRrmmmmmrkrrkmrR", //
    "rrrrmLrmmmrkmmmr", //
    "rrkmLqqRrmmmLrmm", //
    "mrkmRqqqqrmLrrrm", //
    "mmrmrqqqkkmrrrrr", //
    "rmmmmrkkmmmmrrrk", //
    "mLRrmmmmLRrmmrkm", //
};

// Four boards with staggered joints: the wooden wall built from logs.
const Palette LOGS_INKS = {
    {'w', {170, 120, 70}}, {'W', {200, 152, 98}}, {'g', {148, 102, 58}},
    {'d', {94, 62, 34}},   {'n', {70, 52, 36}},
};
const Grid LOGS = {
    "WWWWWdWWWWWWWWWW", //
    "wwggwdnwwwwggggw", //
    "wwwwwdwgggwwwwww", //
    "dddddddddddddddd", //
    "WWWWWWWWWWWWdWWW", //
    "wgggwwwwwwwwdnwg", //
    "wwwwwggggwwwdggw", //
    "dddddddddddddddd", //
    "WWdWWWWWWWWWWWWW", //
    "wwdnwwggggwwwwww", //
    "ggdwwwwwwwwgggww", //
    "dddddddddddddddd", //
    "WWWWWWWWWdWWWWWW", //
    "wwgggwwwwdnwwggg", //
    "wwwwwwggwdwwwwww", //
    "dddddddddddddddd", //
};

// Sticks lying on the ground: one to three twigs on a see-through floor, each 1 to 3 pixels thick with
// a dark outline and a faint shadow to stay readable on grass. The bark runs lit on the upper-left side
// and dark on the lower-right, with knots along it, and the end broken off the tree shows its pale wood.
const Palette STICK_INKS = {
    {'d', {104, 68, 38}},   {'b', {142, 98, 56}}, {'B', {182, 134, 82}},
    {'c', {230, 200, 146}}, {'o', {62, 40, 22}},  {'s', {0, 0, 0, 60}},
};
const Grid STICKS_0 = {
    "................", //
    "................", //
    ".........o..oo..", //
    "........odooBdo.", //
    "........odBBdo.s", //
    "........odBdo.s.", //
    ".......oBddo.s..", //
    "......oddbo.s...", //
    ".....oBbdo.s....", //
    "....oBbdo.s.....", //
    "...oBbdo.s......", //
    "..oBbdo.s.......", //
    ".occdo.s........", //
    ".occo.s.........", //
    "..oo.s..........", //
    "...ss...........", //
};
const Grid STICKS_1 = {
    "................", //
    "..........oo....", //
    "......oooocco...", //
    "...oooBBBbccos..", //
    "..oBBbbddooo.s..", //
    ".obdddooo.sss...", //
    "..oooo.sss......", //
    "...ssss......o..", //
    "..........oooBo.", //
    "........ooBBBbdo", //
    ".....oooBdbdddo.", //
    "...ooBBbbddooo.s", //
    "..ocbbddobo.sss.", //
    "..occooo.odo....", //
    "...oo.sssobos...", //
    "....ss....o.s...", //
};
const Grid STICKS_2 = {
    "................", //
    "..........o.....", //
    "..ooo....obo....", //
    ".occBo...obdo...", //
    "..ocbBoo..obos..", //
    "...oddBBo.obdo..", //
    "....oodbos.ocos.", //
    ".....soo.s..o.s.", //
    ".......ss....s..", //
    "........oooooo..", //
    "...oooooBBBBcco.", //
    "..oBBBdbbdddco.s", //
    ".obbbdddooooo.s.", //
    "..odoooo.sssss..", //
    "...o.ssss.......", //
    "....s...........", //
};
const Grid STICKS_3 = {
    "................", //
    "................", //
    "................", //
    "......o.........", //
    ".....odo......o.", //
    ".....oboooooooco", //
    ".....oboBBdBBccc", //
    ".....oodbbddddco", //
    "...oodbbdoooooo.", //
    "..oBBbdoo.ssssss", //
    ".oBbdoo.ss......", //
    "..odo.ss........", //
    "...o.s..........", //
    "....s...........", //
    "................", //
    "................", //
};
const Grid STICKS_4 = {
    "................", //
    "...o............", //
    "..oco...........", //
    ".occco..........", //
    "..ocbdo....o....", //
    "...oBbdoooobo...", //
    "....oBbdbbdo.s..", //
    ".....oBbdoo.s...", //
    "......oBddos....", //
    ".......oBbdo....", //
    "..ooo...oBbdo...", //
    ".ocBbo...oBbdo..", //
    "..oodbo...oBdos.", //
    "...soo.s...oo.s.", //
    ".....ss.....ss..", //
    "................", //
};

// ---------------------------------------------------------------------------------------------------
// Item icons: 16x16 on a transparent background, outlined so they read over any cell.

const Palette WOOD_ITEM_INKS = {
    {'o', {52, 34, 20}},    {'b', {142, 98, 56}},   {'B', {182, 134, 82}}, {'d', {104, 70, 40}},
    {'y', {226, 196, 140}}, {'Y', {204, 168, 110}}, {'r', {160, 120, 72}},
};
const Grid LOG_ICON = {
    "................", //
    "................", //
    "................", //
    "..oooooooooooo..", //
    ".oBBBBBBBoYYYYo.", //
    ".obbbbddboYyyYo.", //
    ".obddbbbboyrryo.", //
    ".obbbbbdoYryyrYo", //
    ".odbbbbboYryyrYo", //
    ".obbdddbboyrryo.", //
    ".obbbbbbboYyyYo.", //
    ".odddddddoYYYYo.", //
    "..oooooooooooo..", //
    "................", //
    "................", //
    "................", //
};
const Grid STICK_ICON = {
    "................", //
    "................", //
    "............oo..", //
    "...........oBdo.", //
    "..........oBbdo.", //
    ".....oo..oBbdo..", //
    "....oBbo.oBbdo..", //
    ".....oBboBbdo...", //
    "......oBBbdo....", //
    ".....oBbdo......", //
    "....oBbdo.......", //
    "...oBbdo........", //
    "..oBbdo.........", //
    "..oddo..........", //
    "...oo...........", //
    "................", //
};

const Palette ROCK_INKS = {
    {'o', {46, 46, 52}},    {'L', {204, 204, 210}}, {'R', {170, 170, 176}},
    {'r', {136, 136, 142}}, {'k', {100, 100, 108}},
};
const Grid ROCK_ICON = {
    "................", //
    "................", //
    "................", //
    "......oooo......", //
    "....ooLRRRoo....", //
    "...oLRRrrrrko...", //
    "..oLRrrrrrrrko..", //
    "..oRrrrrrrrrko..", //
    ".oRrrrrkrrrrrko.", //
    ".oRrrrrrrrrrkko.", //
    ".orrrrrrrrrkkko.", //
    "..okrrrrrkkkko..", //
    "...ookkkkkkoo...", //
    ".....oooooo.....", //
    "................", //
    "................", //
};

const Palette PICKAXE_INKS = {
    {'o', {40, 34, 30}},   {'L', {214, 214, 220}}, {'R', {170, 170, 178}}, {'k', {110, 110, 118}},
    {'b', {150, 104, 60}}, {'B', {190, 142, 88}},  {'d', {98, 66, 38}},
};
const Grid PICKAXE_ICON = {
    "................", //
    "....oooooo......", //
    "...oLLLRRRoo....", //
    "....oooRRRRRo...", //
    ".......ooRRRko..", //
    "........oBoRRko.", //
    ".......oBbooRko.", //
    "......oBbo.oRko.", //
    ".....oBbo..oRko.", //
    "....oBbo...okko.", //
    "...oBbo.....oo..", //
    "..oBbo..........", //
    ".oBbo...........", //
    ".obdo...........", //
    "..oo............", //
    "................", //
};

// ---------------------------------------------------------------------------------------------------
// Entities.

// The player seen from above, facing up (toward smaller y). Frame 2 stands; frames 0 and 1 put the
// left foot and the right hand forward; frames 3 and 4 are their mirror images, so the ping-pong
// cycle 0 1 2 3 4 3 2 1 swings the legs and arms in turn.
const Palette PLAYER_INKS = {
    {'o', {34, 26, 24}},    {'h', {104, 64, 36}},  {'H', {140, 92, 52}}, {'s', {236, 196, 156}},
    {'S', {206, 160, 120}}, {'c', {58, 108, 192}}, {'C', {40, 78, 150}}, {'L', {96, 146, 224}},
    {'p', {70, 64, 96}},    {'b', {92, 60, 36}},   {'B', {60, 40, 26}},
};
const Grid PLAYER_STAND = {
    "................", //
    "................", //
    "................", //
    "................", //
    "................", //
    "......oooo......", //
    "..ooooHHhhoooo..", //
    ".oLLoHHhhhhoLLo.", //
    "occcoHhhhhhoccco", //
    "occcohhhhhhoccco", //
    "oCcccohhhhocccCo", //
    "oCCcccoooocccCCo", //
    "ossoCCCCCCCCosso", //
    "ossoooooooooosso", //
    ".oo..........oo.", //
    "................", //
};
const Grid PLAYER_STEP = {
    "................", //
    "................", //
    "....oo..........", //
    "...obbo.........", //
    "...oBBo......oo.", //
    "...oppoooo..osso", //
    "..ooooHHhhooosso", //
    ".oLLoHHhhhhoLCCo", //
    "occcoHhhhhhoccCo", //
    "occcohhhhhhoccco", //
    "oCcccohhhhocccCo", //
    "oCCcccoooocccCCo", //
    "ossoCCCCCCCCoo..", //
    "ossoooooobbo....", //
    ".oo.....oBBo....", //
    ".........oo.....", //
};
const Grid PLAYER_STRIDE = {
    "....oo..........", //
    "...obbo.........", //
    "...obbo......oo.", //
    "...oBBo.....osso", //
    "...oppo.....osso", //
    "...oppoooo..oCCo", //
    "..ooooHHhhooocCo", //
    ".oLLoHHhhhhoLcCo", //
    "occcoHhhhhhoccCo", //
    "occcohhhhhhoccco", //
    "oCcccohhhhocccCo", //
    "oCCcccoooocccCCo", //
    "oCCoCCCCCCCCoo..", //
    "ossooooooppo....", //
    "osso....obbo....", //
    ".oo.....oBBo....", //
};

// A tree crown seen from above, lit from the upper left, with the top of the trunk showing through a
// gap in the middle. The sprite's corner is put on the corner of the square up-left of the tree's own,
// so the 48x48 picture covers exactly the 3x3 squares around it: where its sticks fall and where a
// click hits it.
const Palette TREE_INKS = {
    {'o', {18, 46, 28}},  {'D', {30, 80, 46}},    {'g', {44, 110, 58}}, {'G', {64, 140, 70}},
    {'h', {94, 166, 86}}, {'t', {128, 192, 104}}, {'n', {62, 40, 24}},  {'b', {110, 74, 42}},
    {'B', {140, 98, 58}}, {'s', {0, 0, 0, 64}},
};
const Grid TREE = {
    "................................................", //
    "................................................", //
    "..............ooooo....ooooooo..................", //
    "............ootttthooootttththo.................", //
    "...........otttttthttttttttthhGo................", //
    "..........ottttttthtttttttthhhGgo...............", //
    ".........ottttttthhttttththhhhGGGoo.............", //
    ".........otttttthhhtttttthhGhGGtthhoooo.........", //
    "........ottttthtthhttttttthGGttttthhhGGo........", //
    "........ottttttththttttthttthhttththhhGGo.......", //
    "........otthhhhhtttthhhtttttthhGththhGGGgo......", //
    "......oottthhhtttttthGttttttthhhDthhGGgggos.....", //
    ".....ottttthhttttttttttttttthhGGGDGGGGggggos....", //
    "....ottttttttttttththtttttthhhhGGDghGGgggDoss...", //
    "...otttttthttttttththtttttthhGGGgDggGgGggDoss...", //
    "...otttthhtttttttttGhtthhtthhhGgggDgggggDDosss..", //
    "..otttthhhtttttththhhhtthhhhGGGggDDDggDgDDosss..", //
    "..otttthhhhhtthhhhhhGhhhhhGhGggggDghGhGGGossss..", //
    "..otthhhhhGtttthhhGGGhhhGGhGggggDDhGGGhhGGosss..", //
    "..ohtthhGhGhthhhGhGgghGhGGGgtttthGhhhGhGGGGoss..", //
    "...ohhhhhhGGhGhhtGgggDgGGgGtttthhhhGDhhGGgggo...", //
    "...oGttttthhGttttthGDDDgggtttttthGGGDGGGGgggos..", //
    "....ottttthttttttthhGDnngDttttthhhGggDgGgggDDos.", //
    "...ottttthtttttththGGGnbnhthhhtGGGGggDgggggDDoss", //
    "..otttttthttttththhGggnbBtththhGGgGggDDgggDDDoss", //
    "..otttttthtttththhGGGghhhhhhhhhGGggggDDDgDDDosss", //
    "..ottthhhhhttthhhGGGttthtGhGGGhggggDDDDDDDDDosss", //
    ".otthhhhhGhthhhhhhGttttthhGGGGgggggDDDDDDDDDosss", //
    ".ohhthhhhhhhhGGhGGgtthhhthggGgggggDDDDDDDDDossss", //
    ".ohhhhhhGGGhGhGGGgtthtthhhGDGgggDDDDDDDDDDosssss", //
    "..ohhhGGGGhGGGgGgghtthhGhhGGDDDDDDDggDDDDossssss", //
    "..ohhhGGGhtgDggggDtththhhGGggDDDDgggDDDDDosssss.", //
    "...oGGGggttthDDDDDthhhGGhGggggDDggDgDgDDDossss..", //
    "...oGgggtthttGhgGGhhhhhGGggggDDDggggDDDDDosss...", //
    "....oogDhhtthhGGGgGhhGGGGggDDDDgDDgggDDDDosss...", //
    ".....soohthhhhGhGghgGggggDDDDDDDDDDggDDDDosss...", //
    ".....sssohhhGGGGGGhggGgggDDDDDDDDDDgDDDDossss...", //
    "......ssohGhhGGGGGGhDDDgDDDDDDDDDDDDDDDDossss...", //
    "........ohhGGGGGggGGGgDDDDDDDDDDDDDDDDDosssss...", //
    "........oGGGGGgggDGhGGgDDDDDDDDDDDDDDoosssss....", //
    ".........ogGGggggDDGggggDDDDDDDDooooosssssss....", //
    ".........oggggDDgDDggGgggDDDDDDosssssssssss.....", //
    "..........ooDgDDDDDooggDgDDDDDosssssssssss......", //
    "...........sooooooossoDDDDDDDossssssssss........", //
    "...........sssssssssssooooooossssss.............", //
    "............ssssssssssssssssssssss..............", //
    "..............ssssssss.ssssssssss...............", //
    "........................ssssssss................", //
};

// ---------------------------------------------------------------------------------------------------
// Interface pictures.

const Palette UI_INKS = {
    {'O', {26, 24, 22}},      {'k', {122, 114, 104}}, {'d', {18, 16, 14, 210}}, {'i', {50, 46, 42, 180}},
    {'l', {78, 72, 66, 200}}, {'w', {250, 246, 232}}, {'W', {196, 190, 176}},   {'o', {24, 22, 20}},
};

// The toolbar is its left edge, nine cells on a 20-pixel pitch and its right edge: 182x22. Each cell
// is a 20x20 box one pixel inside the outer frame; its 16x16 icon sits 3 pixels from the cell corner.
// The toolbar stays on screen over whatever the map shows, so its cells are solid: the inks of UI_INKS
// with the inside made opaque, dark enough for every icon and the white selection ring to stand out.
// The inventory's cells are the same picture: see-through, they let ground, sticks and walls show
// beside the icons, and a stick on the ground reads as one in the cell.
const Palette TOOLBAR_INKS = {
    {'O', {26, 24, 22}}, {'k', {122, 114, 104}}, {'d', {18, 16, 14}},
    {'i', {46, 42, 38}}, {'l', {72, 66, 60}},
};
const Grid TOOLBAR_EDGE = {
    "O", "O", "O", "O", "O", "O", "O", "O", "O", "O", "O",
    "O", "O", "O", "O", "O", "O", "O", "O", "O", "O", "O",
};
const Grid TOOLBAR_CELL = {
    "OOOOOOOOOOOOOOOOOOOO", //
    "kkkkkkkkkkkkkkkkkkkk", //
    "kddddddddddddddddddk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdlllllllllllllllllk", //
    "kkkkkkkkkkkkkkkkkkkk", //
    "OOOOOOOOOOOOOOOOOOOO", //
};

// The selection marker: 24x24, placed one pixel left of and above a cell corner, so its ring frames the
// cell's box with one pixel to spare on every side and the icon sits in its middle.
const Grid SELECT_SQUARE = {
    "..oooooooooooooooooooo..", //
    ".owwwwwwwwwwwwwwwwwwwwo.", //
    "owWWWWWWWWWWWWWWWWWWWWwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owW..................Wwo", //
    "owWWWWWWWWWWWWWWWWWWWWwo", //
    ".owwwwwwwwwwwwwwwwwwwwo.", //
    "..oooooooooooooooooooo..", //
};

// One cell of the inventory grid: 20x20 on the grid's 20-pixel pitch, icon 2 pixels inside.
const Grid INV_CASE = {
    "kkkkkkkkkkkkkkkkkkkk", //
    "kddddddddddddddddddk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdiiiiiiiiiiiiiiiilk", //
    "kdlllllllllllllllllk", //
    "kkkkkkkkkkkkkkkkkkkk", //
};

// Crafting panel background, stretched to 135x27 (one row of icons) and 135x45 (two rows) by repeating
// one column and one row of its inside. The inset box on the left frames the count of possible crafts.
const Palette PANEL_INKS = {
    {'O', {28, 24, 20}}, {'L', {150, 128, 100}}, {'f', {98, 80, 60}}, {'D', {64, 52, 40}},
    {'d', {44, 36, 28}}, {'l', {124, 104, 80}},  {'b', {72, 58, 44}},
};
constexpr unsigned PANEL_STRETCH_COLUMN = 21;
constexpr unsigned PANEL_STRETCH_ROW = 3;
const Grid PANEL = {
    ".OOOOOOOOOOOOOOOOOOOOOO.", //
    "OLLLLLLLLLLLLLLLLLLLLLDO", //
    "OLddddddddddddddddddffDO", //
    "OLdbbbbbbbbbbbbbbbblffDO", //
    "OLdlllllllllllllllllffDO", //
    "OLDDDDDDDDDDDDDDDDDDDDDO", //
    ".OOOOOOOOOOOOOOOOOOOOOO.", //
};

// The arrow between a recipe's ingredients and its products.
const Palette ARROW_INKS = {
    {'o', {40, 32, 24}},
    {'w', {250, 240, 200}},
    {'W', {212, 190, 140}},
};
const Grid ARROW = {
    "................", //
    "........o.......", //
    "........oo......", //
    "........owo.....", //
    "........owwo....", //
    ".oooooooowwwo...", //
    ".owwwwwwwwwwwo..", //
    ".owwwwwwwwwwwwo.", //
    ".oWWWWWWWWWWWWo.", //
    ".oWWWWWWWWWWWo..", //
    ".ooooooooWWWo...", //
    "........oWWo....", //
    "........oWo.....", //
    "........oo......", //
    "........o.......", //
    "................", //
};

// ---------------------------------------------------------------------------------------------------
// The application icon that desktops show: the pickaxe over a square of grass with rounded corners,
// drawn at 16x16 from the game's own pictures and enlarged by whole factors, so every pixel stays a
// crisp square at each size a desktop asks for.

// 'o' is the outline, 'x' lets the grass show, '.' stays clear.
const Palette ICON_FRAME_INKS = {
    {'o', {34, 52, 26}},
    {'x', {255, 255, 255}},
};
const Grid ICON_FRAME = {
    "..oooooooooooo..", //
    ".oxxxxxxxxxxxxo.", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    "oxxxxxxxxxxxxxxo", //
    ".oxxxxxxxxxxxxo.", //
    "..oooooooooooo..", //
};
constexpr unsigned ICON_SIDE = 16;
constexpr unsigned ICON_SIZES[] = {48, 64, 128, 256};

// ---------------------------------------------------------------------------------------------------

// Paints a grid with a palette. Fails, naming the problem, on ragged rows or an unknown character.
bool paint(const Grid& grid, const Palette& palette, sf::Image& image, std::string& problem) {
    const std::size_t width = grid.empty() ? 0 : grid.front().size();
    if (width == 0) {
        problem = "empty grid";
        return false;
    }
    image.create(static_cast<unsigned>(width), static_cast<unsigned>(grid.size()), sf::Color::Transparent);
    for (std::size_t y = 0; y < grid.size(); ++y) {
        if (grid[y].size() != width) {
            problem = "row " + std::to_string(y) + " is " + std::to_string(grid[y].size()) + " wide, not " +
                      std::to_string(width);
            return false;
        }
        for (std::size_t x = 0; x < width; ++x) {
            const char symbol = grid[y][x];
            if (symbol == CLEAR) {
                continue;
            }
            const Ink* ink = nullptr;
            for (const Ink& candidate : palette) {
                if (candidate.symbol == symbol) {
                    ink = &candidate;
                }
            }
            if (ink == nullptr) {
                problem = std::string("unknown character '") + symbol + "' at row " + std::to_string(y);
                return false;
            }
            image.setPixel(static_cast<unsigned>(x), static_cast<unsigned>(y), ink->color);
        }
    }
    return true;
}

// Copies src into dst with its top-left corner at (left, top).
void blit(const sf::Image& src, sf::Image& dst, unsigned left, unsigned top) {
    dst.copy(src, left, top, sf::IntRect(0, 0, 0, 0), false);
}

// The left edge, `count` cells and the right edge, side by side.
sf::Image row(const sf::Image& edge, const sf::Image& cell, unsigned count) {
    const sf::Vector2u edgeSize = edge.getSize();
    const sf::Vector2u cellSize = cell.getSize();
    sf::Image image;
    image.create(2 * edgeSize.x + count * cellSize.x, cellSize.y, sf::Color::Transparent);
    blit(edge, image, 0, 0);
    for (unsigned i = 0; i < count; ++i) {
        blit(cell, image, edgeSize.x + i * cellSize.x, 0);
    }
    blit(edge, image, edgeSize.x + count * cellSize.x, 0);
    return image;
}

// Index of the source pixel that output pixel i of a stretch to `size` reads: everything before
// `stretch` is kept, pixel `stretch` is repeated, everything after it keeps its distance to the end.
unsigned stretchedIndex(unsigned i, unsigned size, unsigned sourceSize, unsigned stretch) {
    const unsigned tail = sourceSize - stretch - 1;
    if (i < stretch) {
        return i;
    }
    if (i >= size - tail) {
        return sourceSize - (size - i);
    }
    return stretch;
}

// The source stretched to width x height by repeating its pixel column `column` and pixel row `line`.
sf::Image stretched(const sf::Image& source, unsigned width, unsigned height, unsigned column,
                    unsigned line) {
    const sf::Vector2u size = source.getSize();
    sf::Image image;
    image.create(width, height, sf::Color::Transparent);
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            image.setPixel(x, y,
                           source.getPixel(stretchedIndex(x, width, size.x, column),
                                           stretchedIndex(y, height, size.y, line)));
        }
    }
    return image;
}

// The image flipped left to right.
sf::Image mirrored(sf::Image image) {
    image.flipHorizontally();
    return image;
}

// The background where the frame is white, the frame's own colour elsewhere (clear stays clear).
sf::Image framed(const sf::Image& background, const sf::Image& frame) {
    sf::Image image = frame;
    const sf::Vector2u size = frame.getSize();
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            if (frame.getPixel(x, y) == sf::Color::White) {
                image.setPixel(x, y, background.getPixel(x, y));
            }
        }
    }
    return image;
}

// Every pixel of the source becomes a factor x factor square.
sf::Image enlarged(const sf::Image& source, unsigned factor) {
    const sf::Vector2u size = source.getSize();
    sf::Image image;
    image.create(size.x * factor, size.y * factor, sf::Color::Transparent);
    for (unsigned y = 0; y < size.y * factor; ++y) {
        for (unsigned x = 0; x < size.x * factor; ++x) {
            image.setPixel(x, y, source.getPixel(x / factor, y / factor));
        }
    }
    return image;
}

// One picture to write: its file under the output folder and the image.
struct Output {
    std::string file;
    sf::Image image;
};

// A grid with its palette and the name it is reported under (a texture key, or its role).
struct Source {
    const char* name;
    const Grid& grid;
    const Palette& palette;
};

// The drawn frames of every texture key, in frame order.
using Frames = std::map<std::string, std::vector<sf::Image>>;

// Pictures kept exactly as painted, by texture key; a key's sources are its frames in order.
const std::vector<Source> PLAIN_PICTURES = {
    {"grass", GRASS, GRASS_INKS},
    {"cobblestone", COBBLESTONE, COBBLESTONE_INKS},
    {"logs", LOGS, LOGS_INKS},
    {"sand", SAND, SAND_INKS},
    {"sticks_on_ground", STICKS_0, STICK_INKS},
    {"sticks_on_ground", STICKS_1, STICK_INKS},
    {"sticks_on_ground", STICKS_2, STICK_INKS},
    {"sticks_on_ground", STICKS_3, STICK_INKS},
    {"sticks_on_ground", STICKS_4, STICK_INKS},
    {"stone", STONE, STONE_INKS},
    {"unknown_rock", UNKNOWN_ROCK, UNKNOWN_ROCK_INKS},
    {"water", WATER, WATER_INKS},
    {"log", LOG_ICON, WOOD_ITEM_INKS},
    {"rock", ROCK_ICON, ROCK_INKS},
    {"stick", STICK_ICON, WOOD_ITEM_INKS},
    {"pickaxe", PICKAXE_ICON, PICKAXE_INKS},
    {"player", PLAYER_STRIDE, PLAYER_INKS},
    {"player", PLAYER_STEP, PLAYER_INKS},
    {"player", PLAYER_STAND, PLAYER_INKS},
    {"tree", TREE, TREE_INKS},
    {"arrow", ARROW, ARROW_INKS},
    {"inv_case", INV_CASE, TOOLBAR_INKS},
    {"select_square", SELECT_SQUARE, UI_INKS},
};

constexpr unsigned TOOLBAR_CELLS = 9;
constexpr unsigned CRAFT_WIDTH = 135;
constexpr unsigned CRAFT_ONE_ROW = 27;
constexpr unsigned CRAFT_TWO_ROWS = 45;

// Paints a source, prefixing any problem with the source's name.
bool paintSource(const Source& source, sf::Image& image, std::string& problem) {
    if (paint(source.grid, source.palette, image, problem)) {
        return true;
    }
    problem = std::string(source.name) + ": " + problem;
    return false;
}

// The application icon at every size, under icons/ (outside the folders the game loads).
bool drawIcons(std::vector<Output>& outputs, std::string& problem) {
    sf::Image grass;
    sf::Image frame;
    sf::Image pickaxe;
    if (!paintSource({"icon grass", GRASS, GRASS_INKS}, grass, problem) ||
        !paintSource({"icon frame", ICON_FRAME, ICON_FRAME_INKS}, frame, problem) ||
        !paintSource({"icon pickaxe", PICKAXE_ICON, PICKAXE_INKS}, pickaxe, problem)) {
        return false;
    }
    sf::Image icon = framed(grass, frame);
    icon.copy(pickaxe, 0, 0, sf::IntRect(0, 0, 0, 0), true);
    for (const unsigned size : ICON_SIZES) {
        outputs.push_back(
            {"icons/trevalon_" + std::to_string(size) + ".png", enlarged(icon, size / ICON_SIDE)});
    }
    return true;
}

// Paints every picture and assembles the composed ones. Fails with the name of the bad grid.
bool drawFrames(Frames& frames, std::string& problem) {
    for (const Source& source : PLAIN_PICTURES) {
        std::vector<sf::Image>& drawn = frames[source.name];
        const std::string name = std::string(source.name) + " frame " + std::to_string(drawn.size());
        drawn.emplace_back();
        if (!paintSource({name.c_str(), source.grid, source.palette}, drawn.back(), problem)) {
            return false;
        }
    }
    sf::Image edge;
    sf::Image cell;
    sf::Image panel;
    sf::Image step;
    sf::Image stride;
    if (!paintSource({"toolbar edge", TOOLBAR_EDGE, TOOLBAR_INKS}, edge, problem) ||
        !paintSource({"toolbar cell", TOOLBAR_CELL, TOOLBAR_INKS}, cell, problem) ||
        !paintSource({"craft panel", PANEL, PANEL_INKS}, panel, problem) ||
        !paintSource({"player step", PLAYER_STEP, PLAYER_INKS}, step, problem) ||
        !paintSource({"player stride", PLAYER_STRIDE, PLAYER_INKS}, stride, problem)) {
        return false;
    }
    frames["toolbar"].push_back(row(edge, cell, TOOLBAR_CELLS));
    frames["craft"].push_back(
        stretched(panel, CRAFT_WIDTH, CRAFT_ONE_ROW, PANEL_STRETCH_COLUMN, PANEL_STRETCH_ROW));
    frames["craft"].push_back(
        stretched(panel, CRAFT_WIDTH, CRAFT_TWO_ROWS, PANEL_STRETCH_COLUMN, PANEL_STRETCH_ROW));
    frames["player"].push_back(mirrored(step));
    frames["player"].push_back(mirrored(stride));
    return true;
}

// Files named as the game's manifest names them, frame by frame. A frame the manifest lists and
// nothing draws would show the game's fallback, a drawing it does not list would never be loaded:
// both are problems.
bool placeFrames(const Frames& frames, std::vector<Output>& outputs, std::string& problem) {
    std::map<std::string, std::size_t> listed;
    for (const ManifestFile& file : manifestFiles(textureManifest, "")) {
        const auto drawn = frames.find(file.key);
        std::size_t& frame = listed[file.key];
        if (drawn == frames.end() || frame >= drawn->second.size()) {
            problem = "nothing draws " + file.file;
            return false;
        }
        outputs.push_back({file.file, drawn->second[frame++]});
    }
    for (const auto& [key, drawn] : frames) {
        if (listed[key] != drawn.size()) {
            problem = key + ": " + std::to_string(drawn.size()) + " frames drawn, the manifest lists " +
                      std::to_string(listed[key]);
            return false;
        }
    }
    return true;
}

bool drawAll(std::vector<Output>& outputs, std::string& problem) {
    Frames frames;
    return drawFrames(frames, problem) && placeFrames(frames, outputs, problem) &&
           drawIcons(outputs, problem);
}

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char** argv) {
    std::string root = argc > 1 ? argv[1] : "resources/";
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    std::vector<Output> outputs;
    std::string problem;
    if (!drawAll(outputs, problem)) {
        std::fprintf(stderr, "make_art: %s\n", problem.c_str());
        return 1;
    }
    for (const Output& output : outputs) {
        const std::filesystem::path file = root + output.file;
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (!output.image.saveToFile(file.string())) {
            std::fprintf(stderr, "make_art: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    std::printf("make_art: wrote %zu pictures under %s\n", outputs.size(), root.c_str());
    return 0;
}
