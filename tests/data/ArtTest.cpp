#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include <SFML/Graphics/Image.hpp>

#include "data/GameData.hpp"
#include "data/Resources.hpp"

namespace {

// What the drawing code expects of each picture: its size and which pixels must let the floor or
// the screen show through.
enum class Background {
    Opaque,             // floor tiles cover their whole square
    TransparentCorners, // sprites, icons and rounded panels drawn over something else
    FramedCorners       // cell frames: opaque border around a see-through inside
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
    {"inv_case", {20, 20, Background::FramedCorners}},
    {"select_square", {24, 24, Background::TransparentCorners}},
    {"toolbar", {182, 22, Background::FramedCorners}},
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

std::vector<sf::Uint8> pixelsOf(const sf::Image& image) {
    const sf::Uint8* first = image.getPixelsPtr();
    return {first, first + 4 * image.getSize().x * image.getSize().y};
}

} // namespace

TEST(Art, EveryManifestPictureLoadsWithTheSizeItsDrawingExpects) {
    const std::vector<ManifestFile> files = manifestFiles(textureManifest, "resources/");
    ASSERT_EQ(files.size(), 27u);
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
        case Background::FramedCorners:
            EXPECT_TRUE(cornersHaveAlpha(image, 255));
            EXPECT_FALSE(everyPixelOpaque(image));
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
