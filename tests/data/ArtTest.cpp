// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "data/GameData.hpp"
#include "support/TempDir.hpp"
#include "view/Resources.hpp"

namespace trevalon {

namespace {

// What the drawing code expects of each picture: its size and which pixels must let the floor or
// the screen show through.
enum class Background {
    Opaque,            // floor tiles cover their whole square, the toolbar and the inventory's cells
                       // their whole box, so that only their own icons show in them
    TransparentCorners // sprites, icons and rounded panels drawn over something else
};

struct Expected {
    unsigned width;
    unsigned height;
    Background background;
};

// By file name (for pictures whose frames differ in size) or else by texture key.
const std::map<std::string, Expected> EXPECTED = {
    {"grass", {16, 16, Background::Opaque}},
    {"cobblestone", {16, 16, Background::Opaque}},
    {"logs", {16, 16, Background::Opaque}},
    {"sand", {16, 16, Background::Opaque}},
    {"sticks_on_ground", {16, 16, Background::TransparentCorners}},
    {"stone", {16, 16, Background::Opaque}},
    {"unknown_rock", {16, 16, Background::Opaque}},
    {"water", {16, 16, Background::Opaque}},
    {"log", {16, 16, Background::TransparentCorners}},
    {"rock", {16, 16, Background::TransparentCorners}},
    {"stick", {16, 16, Background::TransparentCorners}},
    {"pickaxe", {16, 16, Background::TransparentCorners}},
    {"player", {16, 16, Background::TransparentCorners}},
    {"tree", {48, 48, Background::TransparentCorners}},
    {"arrow", {16, 16, Background::TransparentCorners}},
    {"craft_0", {135, 27, Background::TransparentCorners}},
    {"craft_1", {135, 45, Background::TransparentCorners}},
    {"inv_case", {20, 20, Background::Opaque}},
    {"select_square", {24, 24, Background::TransparentCorners}},
    {"toolbar", {182, 22, Background::Opaque}},
};

const Expected* expectedFor(const ManifestFile& file) {
    const std::size_t slash = file.file.rfind('/');
    const std::string stem =
        file.file.substr(slash + 1, file.file.size() - slash - 1 - std::string(".png").size());
    for (const std::string& name : {stem, file.key}) {
        const auto row = EXPECTED.find(name);
        if (row != EXPECTED.end()) {
            return &row->second;
        }
    }
    return nullptr;
}

// Alpha of the four corner pixels, all equal to `alpha`.
bool cornersHaveAlpha(const sf::Image& image, sf::Uint8 alpha) {
    const sf::Vector2u size = image.getSize();
    const unsigned right = size.x - 1;
    const unsigned bottom = size.y - 1;
    return image.getPixel(0, 0).a == alpha && image.getPixel(right, 0).a == alpha &&
           image.getPixel(0, bottom).a == alpha && image.getPixel(right, bottom).a == alpha;
}

bool everyPixelOpaque(const sf::Image& image) {
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y) {
        for (unsigned x = 0; x < size.x; ++x) {
            if (image.getPixel(x, y).a != 255) {
                return false;
            }
        }
    }
    return true;
}

// Perceived brightness, 0..255.
double luminance(sf::Color c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// Wood: red over green over blue, warm enough not to pass for grey.
bool brownish(sf::Color c) {
    return c.r > c.g && c.g > c.b && c.r - c.b >= 20;
}

// Groups of opaque pixels that touch, corners included (the faint shadow does not join them).
int opaqueGroups(const sf::Image& image) {
    const sf::Vector2u size = image.getSize();
    std::vector<bool> seen(size.x * size.y, false);
    int groups = 0;
    for (unsigned start = 0; start < size.x * size.y; ++start) {
        if (seen[start] || image.getPixel(start % size.x, start / size.x).a != 255) {
            continue;
        }
        ++groups;
        std::vector<unsigned> todo = {start};
        seen[start] = true;
        while (!todo.empty()) {
            const unsigned at = todo.back();
            todo.pop_back();
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = static_cast<int>(at % size.x) + dx;
                    const int y = static_cast<int>(at / size.x) + dy;
                    if (x < 0 || y < 0 || x >= static_cast<int>(size.x) || y >= static_cast<int>(size.y)) {
                        continue;
                    }
                    const unsigned next = static_cast<unsigned>(y) * size.x + static_cast<unsigned>(x);
                    if (!seen[next] && image.getPixel(x, y).a == 255) {
                        seen[next] = true;
                        todo.push_back(next);
                    }
                }
            }
        }
    }
    return groups;
}

std::vector<sf::Uint8> pixelsOf(const sf::Image& image) {
    const sf::Uint8* first = image.getPixelsPtr();
    return {first, first + 4 * image.getSize().x * image.getSize().y};
}

// The PNG files under root, by path relative to it, in order.
std::set<std::string> picturesUnder(const std::filesystem::path& root) {
    std::set<std::string> pictures;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".png") {
            pictures.insert(entry.path().lexically_relative(root).string());
        }
    }
    return pictures;
}

// The folders the game loads its pictures from, and installs whole.
const char* const PICTURE_FOLDERS[] = {"blocks", "entities", "items", "ui"};

// The application icon's sizes, each a whole multiple of the 16-pixel drawing.
const unsigned ICON_SIZES[] = {48, 64, 128, 256};
constexpr unsigned ICON_SIDE = 16;

std::string iconFile(unsigned size) {
    return "resources/icons/trevalon_" + std::to_string(size) + ".png";
}

// The image at 1/factor of its size, or nothing when some factor x factor square of it is not of one
// colour (a blurred or misplaced enlargement).
std::optional<sf::Image> reducedIfCrisp(const sf::Image& image, unsigned factor) {
    sf::Image reduced;
    reduced.create(image.getSize().x / factor, image.getSize().y / factor);
    for (unsigned y = 0; y < image.getSize().y; ++y) {
        for (unsigned x = 0; x < image.getSize().x; ++x) {
            const sf::Color square = image.getPixel(x - x % factor, y - y % factor);
            if (image.getPixel(x, y) != square) {
                return std::nullopt;
            }
            reduced.setPixel(x / factor, y / factor, square);
        }
    }
    return reduced;
}

} // namespace

TEST(Art, EveryManifestPictureLoadsWithTheSizeItsDrawingExpects) {
    const std::vector<ManifestFile> files = manifestFiles(textureManifest, "resources/");
    ASSERT_EQ(files.size(), 28u);
    for (const ManifestFile& file : files) {
        SCOPED_TRACE(file.file);
        const Expected* expected = expectedFor(file);
        ASSERT_NE(expected, nullptr);
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(file.file));
        EXPECT_EQ(image.getSize(), sf::Vector2u(expected->width, expected->height));
        switch (expected->background) {
        case Background::Opaque:
            EXPECT_TRUE(everyPixelOpaque(image));
            break;
        case Background::TransparentCorners:
            EXPECT_TRUE(cornersHaveAlpha(image, 0));
            break;
        }
    }
}

TEST(Art, SticksOnTheGroundAndWalkingFramesAreAllDistinct) {
    for (const char* stem : {"resources/blocks/sticks_on_ground_", "resources/entities/player_"}) {
        std::set<std::vector<sf::Uint8>> distinct;
        for (int frame = 0; frame < 5; ++frame) {
            sf::Image image;
            ASSERT_TRUE(image.loadFromFile(std::string(stem) + std::to_string(frame) + ".png"));
            distinct.insert(pixelsOf(image));
        }
        EXPECT_EQ(distinct.size(), 5u) << stem;
    }
}

// Sticks on the ground are twigs, not letters: wood-coloured, the bark in more than one shade, one to
// three separate twigs, and a pale cut end that is only an end, not a whole pale twig.
TEST(Art, SticksOnTheGroundAreBarkedTwigsWithAPaleCutEnd) {
    constexpr double PALE = 180.0;             // the cut wood; the lightest bark stays well below
    constexpr double BARK_LOW = 60.0;          // the outline stays below
    constexpr unsigned MOST_PALE_PERCENT = 15; // of a picture's twig pixels
    for (int frame = 0; frame < 5; ++frame) {
        const std::string file = "resources/blocks/sticks_on_ground_" + std::to_string(frame) + ".png";
        SCOPED_TRACE(file);
        sf::Image image;
        ASSERT_TRUE(image.loadFromFile(file));
        unsigned twig = 0;
        unsigned pale = 0;
        std::set<std::uint32_t> barkShades;
        for (unsigned y = 0; y < image.getSize().y; ++y) {
            for (unsigned x = 0; x < image.getSize().x; ++x) {
                const sf::Color c = image.getPixel(x, y);
                if (c.a != 255) {
                    continue;
                }
                EXPECT_TRUE(brownish(c))
                    << "pixel " << x << "," << y << " is " << int(c.r) << "," << int(c.g) << "," << int(c.b);
                ++twig;
                const double light = luminance(c);
                if (light >= PALE) {
                    ++pale;
                } else if (light > BARK_LOW) {
                    barkShades.insert(c.toInteger());
                }
            }
        }
        EXPECT_GE(pale, 1u);
        EXPECT_LE(pale * 100, twig * MOST_PALE_PERCENT);
        EXPECT_GE(barkShades.size(), 2u);
        const int twigs = opaqueGroups(image);
        EXPECT_GE(twigs, 1);
        EXPECT_LE(twigs, 3);
    }
}

// The toolbar stays over the map: behind an empty cell's icon place nothing of the map may show, and
// the inside is dark so that every icon and the selection ring stand out. The frame keeps its place:
// a light ring one pixel inside the strip's dark outer edge, on a 20-pixel pitch.
TEST(Art, EmptyToolbarCellsAreSolidAndDarkInsideTheirFrame) {
    constexpr unsigned CELLS = 9;
    constexpr unsigned PITCH = 20;
    constexpr double DARK = 90.0;
    sf::Image strip;
    ASSERT_TRUE(strip.loadFromFile("resources/ui/toolbar.png"));
    ASSERT_EQ(strip.getSize(), sf::Vector2u(1 + CELLS * PITCH + 1, 22));
    for (unsigned cell = 0; cell < CELLS; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        const unsigned left = 1 + cell * PITCH; // the cell's 20x20 box, frame included
        const unsigned top = 1;
        double frame = 255.0;
        double inside = 0.0;
        for (unsigned y = top; y < top + PITCH; ++y) {
            for (unsigned x = left; x < left + PITCH; ++x) {
                const sf::Color c = strip.getPixel(x, y);
                ASSERT_EQ(c.a, 255) << "pixel " << x << "," << y;
                const bool onFrame = x == left || y == top || x == left + PITCH - 1 || y == top + PITCH - 1;
                if (onFrame) {
                    frame = std::min(frame, luminance(c));
                } else {
                    inside = std::max(inside, luminance(c));
                }
            }
        }
        EXPECT_LT(inside, DARK);
        EXPECT_GT(frame, inside);
    }
}

// The picture folders hold the manifest's pictures and nothing else: they are installed whole, and
// the game's report of what it loaded names no other file.
TEST(Art, PictureFoldersHoldExactlyTheManifestPictures) {
    std::set<std::string> manifest;
    for (const ManifestFile& file : manifestFiles(textureManifest, "")) {
        manifest.insert(file.file);
    }
    std::set<std::string> folders;
    for (const char* folder : PICTURE_FOLDERS) {
        for (const std::string& picture : picturesUnder(std::filesystem::path("resources") / folder)) {
            folders.insert(std::string(folder) + "/" + picture);
        }
    }
    EXPECT_EQ(folders, manifest);
}

// Every size of the icon is the same 16-pixel drawing, enlarged with square pixels, with clear
// corners, and shows the game's own pickaxe on an opaque square of grass.
TEST(Art, IconIsOneCrispDrawingOfThePickaxeOnGrassAtEverySize) {
    sf::Image pickaxe;
    ASSERT_TRUE(pickaxe.loadFromFile("resources/items/pickaxe.png"));
    std::optional<sf::Image> first;
    for (const unsigned size : ICON_SIZES) {
        SCOPED_TRACE(size);
        sf::Image icon;
        ASSERT_TRUE(icon.loadFromFile(iconFile(size)));
        ASSERT_EQ(icon.getSize(), sf::Vector2u(size, size));
        const std::optional<sf::Image> drawing = reducedIfCrisp(icon, size / ICON_SIDE);
        ASSERT_TRUE(drawing.has_value());
        EXPECT_TRUE(cornersHaveAlpha(*drawing, 0));
        EXPECT_EQ(drawing->getPixel(ICON_SIDE / 2, ICON_SIDE - 2).a, 255);
        for (unsigned y = 0; y < ICON_SIDE; ++y) {
            for (unsigned x = 0; x < ICON_SIDE; ++x) {
                if (pickaxe.getPixel(x, y).a == 255) {
                    EXPECT_EQ(drawing->getPixel(x, y), pickaxe.getPixel(x, y)) << x << "," << y;
                }
            }
        }
        if (first) {
            EXPECT_EQ(pixelsOf(*drawing), pixelsOf(*first));
        } else {
            first = drawing;
        }
    }
}

// The committed pictures are what the grids of tools/make_art draw: a grid edited without running
// the tool, or a picture edited by hand, shows here.
TEST(Art, MakeArtDrawsExactlyTheCommittedPictures) {
    const TempDir dir;
    const std::string command = "'" + std::string(TREVALON_MAKE_ART) + "' '" + dir.prefix() + "' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::set<std::string> drawn = picturesUnder(dir.path());
    const std::set<std::string> committed = picturesUnder("resources");
    ASSERT_EQ(drawn, committed);
    for (const std::string& picture : drawn) {
        SCOPED_TRACE(picture);
        sf::Image fresh;
        sf::Image kept;
        ASSERT_TRUE(fresh.loadFromFile((dir.path() / picture).string()));
        ASSERT_TRUE(kept.loadFromFile("resources/" + picture));
        EXPECT_EQ(fresh.getSize(), kept.getSize());
        EXPECT_TRUE(pixelsOf(fresh) == pixelsOf(kept));
    }
}

} // namespace trevalon
