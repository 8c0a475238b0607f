#include <gtest/gtest.h>

#include <fstream>

#include "data/GameData.hpp"
#include "data/Resources.hpp"
#include "support/TempDir.hpp"

namespace {

// A resource folder with a distinct 16x16 picture for every manifest file, so that tests can remove
// or spoil single files without touching the game's own pictures.
class ResourceFolder {
public:
    ResourceFolder() {
        for (const ManifestFile& file : manifestFiles(textureManifest, dir.prefix())) {
            std::filesystem::create_directories(std::filesystem::path(file.file).parent_path());
            sf::Image image;
            image.create(16, 16, sf::Color(10, 20, static_cast<sf::Uint8>(files.size()), 255));
            image.saveToFile(file.file);
            files.push_back(file.file);
        }
    }

    std::string root() const { return dir.prefix(); }
    std::string file(const std::string& relative) const { return dir.prefix() + relative; }

    // Builds the store and returns what it wrote to standard output.
    std::string load(std::unique_ptr<Resources>& store) const {
        testing::internal::CaptureStdout();
        store = std::make_unique<Resources>(root());
        return testing::internal::GetCapturedStdout();
    }

private:
    TempDir dir;
    std::vector<std::string> files;
};

const char* const FULL_REPORT = "Loaded data :\n\n"
                                "- 'arrow' : 1\n"
                                "- 'border' : 256\n"
                                "- 'cobblestone' : 1\n"
                                "- 'craft' : 2\n"
                                "- 'grass' : 1\n"
                                "- 'inv_case' : 1\n"
                                "- 'log' : 1\n"
                                "- 'logs' : 1\n"
                                "- 'pickaxe' : 1\n"
                                "- 'player' : 5\n"
                                "- 'rock' : 1\n"
                                "- 'sand' : 1\n"
                                "- 'select_square' : 1\n"
                                "- 'stick' : 1\n"
                                "- 'sticks_on_ground' : 5\n"
                                "- 'stone' : 1\n"
                                "- 'toolbar' : 1\n"
                                "- 'tree' : 1\n"
                                "- 'water' : 1\n";

std::string withoutLine(std::string text, const std::string& line) {
    const auto at = text.find(line);
    return at == std::string::npos ? text : text.erase(at, line.size());
}

sf::Image pixelsOf(const sf::Texture& texture) {
    return texture.copyToImage();
}

} // namespace

TEST(Resources, ReportsEveryKeyInByteOrder) {
    const ResourceFolder folder;
    std::unique_ptr<Resources> store;
    EXPECT_EQ(folder.load(store), FULL_REPORT);
}

TEST(Resources, MissingOrSpoiledFileIsReportedAndSkipped) {
    const struct {
        const char* name;
        void (*spoil)(const std::string& file);
    } spoilers[] = {
        {"missing", [](const std::string& file) { std::filesystem::remove(file); }},
        {"empty", [](const std::string& file) { std::ofstream(file, std::ios::trunc); }},
        {"not a picture", [](const std::string& file) { std::ofstream(file, std::ios::trunc) << "hello"; }},
        {"truncated",
         [](const std::string& file) {
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
    };
    for (const auto& spoiler : spoilers) {
        const ResourceFolder folder;
        spoiler.spoil(folder.file("blocks/water.png"));
        std::unique_ptr<Resources> store;
        const std::string expected = "Impossible d'ouvrir le fichier blocks/water (1) !\n\n" +
                                     withoutLine(FULL_REPORT, "- 'water' : 1\n");
        EXPECT_EQ(folder.load(store), expected) << spoiler.name;
        EXPECT_TRUE(store->textures("water").list.empty()) << spoiler.name;
        EXPECT_EQ(&store->texture("water", 0), store->textures("water").fallback) << spoiler.name;
    }
}

TEST(Resources, MissingFrameShiftsTheLaterFramesDown) {
    const ResourceFolder folder;
    std::filesystem::remove(folder.file("entities/player_2.png"));
    std::unique_ptr<Resources> store;
    const std::string report = folder.load(store);
    EXPECT_EQ(report.rfind("Impossible d'ouvrir le fichier entities/player (5) !\n\nLoaded data :\n", 0), 0u);
    EXPECT_NE(report.find("- 'player' : 4\n"), std::string::npos);

    // Frame 2 of the store is file 3: the pictures differ by their blue component (file order).
    const TextureSet player = store->textures("player");
    ASSERT_EQ(player.list.size(), 4u);
    EXPECT_EQ(pixelsOf(*player.list[2]).getPixel(0, 0), pixelsOf(store->texture("player", 2)).getPixel(0, 0));
    EXPECT_EQ(pixelsOf(*player.list[2]).getPixel(0, 0).b, 18); // file index of player_3.png
}

TEST(Resources, LookupsFallBackWithoutAddingKeys) {
    const ResourceFolder folder;
    std::unique_ptr<Resources> store;
    folder.load(store);

    EXPECT_NE(&store->texture("craft", 1), &store->texture("craft", 2));
    EXPECT_EQ(&store->texture("craft", 2), store->textures("craft").fallback);
    const TextureSet absent = store->textures("no_such_key");
    EXPECT_TRUE(absent.list.empty());
    ASSERT_NE(absent.fallback, nullptr);
    EXPECT_EQ(&store->texture("no_such_key", 0), absent.fallback);
    EXPECT_EQ(store->textures("border").list.size(), 256u);
    EXPECT_EQ(store->textures("craft").list.size(), 2u);
}

TEST(Resources, MissingFontsLeaveEmptyFonts) {
    const ResourceFolder folder; // no fonts folder at all
    std::unique_ptr<Resources> store;
    folder.load(store);
    EXPECT_EQ(store->font("default").getInfo().family, "");
    EXPECT_EQ(store->font("title").getInfo().family, "");
}

TEST(Resources, FallbackIsAStripedCheckerboard) {
    const sf::Image image = Resources::fallbackImage();
    EXPECT_EQ(image.getPixel(4, 4), sf::Color::Black);
    EXPECT_EQ(image.getPixel(5, 4), sf::Color::White);
    for (unsigned x = 0; x < 16; ++x) {
        EXPECT_EQ(image.getPixel(x, 0), sf::Color::White);
        EXPECT_EQ(image.getPixel(x, 1), sf::Color::Black);
        EXPECT_EQ(image.getPixel(x, 2), sf::Color::White);
        EXPECT_EQ(image.getPixel(x, 3), sf::Color::Black);
    }
}

TEST(Resources, BorderOutlinesFollowTheMaskBits) {
    const sf::Color clear(0, 0, 0, 0);
    const auto expectOutline = [&](int mask, auto isWhite) {
        const sf::Image image = Resources::borderImage(mask);
        for (unsigned y = 0; y < 16; ++y) {
            for (unsigned x = 0; x < 16; ++x) {
                EXPECT_EQ(image.getPixel(x, y), isWhite(x, y) ? sf::Color::White : clear)
                    << "mask " << mask << " at " << x << "," << y;
            }
        }
    };
    expectOutline(0, [](unsigned, unsigned) { return false; });
    expectOutline(10, [](unsigned x, unsigned y) { return y == 0 || x == 15; });
    expectOutline(255, [](unsigned x, unsigned y) { return x == 0 || y == 0 || x == 15 || y == 15; });
    expectOutline(1 + 16, [](unsigned x, unsigned y) { return (x == 0 && y == 0) || (x == 15 && y == 15); });
}

TEST(Resources, StoredBorderTexturesMatchTheirMasks) {
    const ResourceFolder folder;
    std::unique_ptr<Resources> store;
    folder.load(store);
    EXPECT_EQ(pixelsOf(store->texture("border", 10)).getPixel(15, 8), sf::Color::White);
    EXPECT_EQ(pixelsOf(store->texture("border", 10)).getPixel(0, 8).a, 0);
    EXPECT_EQ(pixelsOf(*store->textures("border").fallback).getPixel(5, 4), sf::Color::White);
}
