// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Text.hpp>

#include "data/GameData.hpp"
#include "support/TempDir.hpp"
#include "view/Resources.hpp"

namespace trevalon {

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
                                "- 'unknown_rock' : 1\n"
                                "- 'water' : 1\n";

sf::Image pixelsOf(const sf::Texture& texture) {
    return texture.copyToImage();
}

} // namespace

TEST(Resources, ReportsEveryKeyInByteOrder) {
    const ResourceFolder folder;
    std::unique_ptr<Resources> store;
    EXPECT_EQ(folder.load(store), FULL_REPORT);
}

namespace {

// The ways a picture can be spoiled on disk.
struct Spoiler {
    const char* name;
    void (*spoil)(const std::string& file);
};

const Spoiler SPOILERS[] = {
    {"missing", [](const std::string& file) { std::filesystem::remove(file); }},
    {"empty", [](const std::string& file) { std::ofstream(file, std::ios::trunc); }},
    {"truncated",
     [](const std::string& file) {
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"not a picture",
     [](const std::string& file) {
         std::ofstream(file, std::ios::trunc) << "this is plain text, not a picture";
     }},
    // Opening a pipe that nobody writes to waits for ever: the store must not even try.
    {"a named pipe",
     [](const std::string& file) {
         std::filesystem::remove(file);
         ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
     }},
    {"a folder",
     [](const std::string& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
     }},
};

// The load report with one frame fewer for key (the line gone when it had one frame).
std::string reportWithoutOneFrame(const ManifestFile& file) {
    const std::string line = "- '" + file.key + "' : " + std::to_string(file.frames) + "\n";
    std::string report = FULL_REPORT;
    const std::size_t at = report.find(line);
    return report.replace(at, line.size(),
                          file.frames > 1 ? "- '" + file.key + "' : " + std::to_string(file.frames - 1) + "\n"
                                          : "");
}

} // namespace

// Every picture of the manifest, spoiled in each way: reported with its entry's path and frame count,
// skipped, and its key's lookups fall back where the frame is gone. One process for the whole table:
// each case builds a store of its own.
TEST(Resources, EverySpoiledPictureIsReportedAndSkipped) {
    for (const ManifestFile& file : manifestFiles(textureManifest, "")) {
        for (const Spoiler& spoiler : SPOILERS) {
            SCOPED_TRACE(file.file + " " + spoiler.name);
            const ResourceFolder folder;
            spoiler.spoil(folder.file(file.file));
            std::unique_ptr<Resources> store;
            const std::string expected = "Impossible d'ouvrir le fichier " + file.path + " (" +
                                         std::to_string(file.frames) + ") !\n\n" +
                                         reportWithoutOneFrame(file);
            EXPECT_EQ(folder.load(store), expected);
            const TextureSet set = store->textures(file.key);
            EXPECT_EQ(set.list.size(), static_cast<std::size_t>(file.frames - 1));
            EXPECT_EQ(&store->texture(file.key, static_cast<unsigned>(file.frames - 1)), set.fallback);
        }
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
    EXPECT_EQ(pixelsOf(*player.list[2]).getPixel(0, 0).b, 19); // file index of player_3.png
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

// A picture of another size than the game draws it at is no failure: it is kept at its own size.
TEST(Resources, WrongSizedPicturesAreKeptAtTheirSize) {
    const struct {
        const char* file;
        const char* key;
        unsigned frame;
        sf::Vector2u size;
    } cases[] = {
        {"blocks/grass.png", "grass", 0, {1, 1}},
        {"entities/player_3.png", "player", 3, {3, 40}},
        {"ui/toolbar.png", "toolbar", 0, {4096, 16}},
    };
    for (const auto& c : cases) {
        const ResourceFolder folder;
        sf::Image image;
        image.create(c.size.x, c.size.y, sf::Color::Magenta);
        ASSERT_TRUE(image.saveToFile(folder.file(c.file)));
        std::unique_ptr<Resources> store;
        EXPECT_EQ(folder.load(store), FULL_REPORT) << c.file;
        EXPECT_EQ(store->texture(c.key, c.frame).getSize(), c.size) << c.file;
    }
}

TEST(Resources, MissingFontsLeaveEmptyFonts) {
    const ResourceFolder folder; // no fonts folder at all
    std::unique_ptr<Resources> store;
    folder.load(store);
    EXPECT_EQ(store->font("default").getInfo().family, "");
    EXPECT_EQ(store->font("title").getInfo().family, "");
}

// Both fonts missing, empty, not fonts at all or pipes that would never be written: nothing is reported, the
// fonts stay empty and texts can still be drawn with them.
TEST(Resources, UnreadableFontsLeaveEmptyFonts) {
    const struct {
        const char* name;
        const char* contents; // null: no file
        bool pipe;
    } cases[] = {{"missing", nullptr, false},
                 {"empty", "", false},
                 {"not a font", "this is no TrueType font", false},
                 {"a named pipe", nullptr, true}};
    for (const auto& c : cases) {
        const ResourceFolder folder;
        if (c.contents != nullptr || c.pipe) {
            std::filesystem::create_directories(folder.file("fonts"));
        }
        for (const char* font : {"fonts/consola.ttf", "fonts/frostbite.ttf"}) {
            if (c.contents != nullptr) {
                std::ofstream(folder.file(font)) << c.contents;
            } else if (c.pipe) {
                ASSERT_EQ(mkfifo(folder.file(font).c_str(), 0600), 0); // no writer: opening it waits
            }
        }
        std::unique_ptr<Resources> store;
        EXPECT_EQ(folder.load(store), FULL_REPORT) << c.name;
        for (const char* key : {"default", "title"}) {
            EXPECT_EQ(store->font(key).getInfo().family, "") << c.name << " " << key;
            sf::RenderTexture target;
            ASSERT_TRUE(target.create(64, 32));
            target.draw(sf::Text("Inventaire 42", store->font(key), 20));
            target.display();
        }
    }
}

// Installed, the game has no resources folder in its working directory: the pictures come from the
// data folder beside its executable and the fonts from the system's font packages, all loaded.
TEST(Resources, InstalledGameLoadsEverythingFromBesideItsExecutable) {
    const TempDir prefix;
    const TempDir working;
    const std::string pictures = prefix.prefix() + "share/games/trevalon/";
    for (const ManifestFile& file : manifestFiles(textureManifest, pictures)) {
        std::filesystem::create_directories(std::filesystem::path(file.file).parent_path());
        const std::string relative = file.file.substr(pictures.size());
        std::filesystem::copy_file(std::string(TREVALON_SOURCE_DIR) + "/resources/" + relative, file.file);
    }
    const DataLocation location =
        DataLocation::find(working.path().string(), prefix.prefix() + "games/trevalon");
    testing::internal::CaptureStdout();
    Resources store(location);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), FULL_REPORT);
    EXPECT_EQ(store.font("default").getInfo().family, "DejaVu Sans Mono");
    EXPECT_EQ(store.font("title").getInfo().family, "Bebas Neue");
}

// A family the system lacks is said on standard error in one line naming it; its font stays empty,
// the other font and every picture load as usual.
TEST(Resources, AFamilyTheSystemLacksIsReportedAndItsFontStaysEmpty) {
    const ResourceFolder folder;
    DataLocation location = DataLocation::installed(folder.root());
    location.titleFont.family = "No Such Family";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Resources store(location);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), FULL_REPORT);
    EXPECT_EQ(errors,
              "trevalon: no font of the family 'No Such Family' is installed: the texts written with it "
              "stay blank\n");
    EXPECT_EQ(store.font("title").getInfo().family, "");
    EXPECT_EQ(store.font("default").getInfo().family, "DejaVu Sans Mono");
}

// The window's icon is the 64-pixel one make_art draws. Spoiled in any way, it is reported in one line
// naming its file, with nothing from the graphics library, and the game goes on without it.
TEST(Resources, TheWindowIconLoadsOrIsReportedInOneLine) {
    const std::string icon = std::string(TREVALON_SOURCE_DIR) + "/resources/" + windowIconPath;
    sf::Image loaded;
    std::ostringstream report;
    ASSERT_TRUE(Resources::loadIcon(icon, loaded, report));
    EXPECT_EQ(loaded.getSize(), sf::Vector2u(64, 64));
    EXPECT_EQ(report.str(), "");

    for (const Spoiler& spoiler : SPOILERS) {
        const TempDir dir;
        const std::string file = dir.prefix() + "icon.png";
        std::filesystem::copy_file(icon, file);
        spoiler.spoil(file);
        std::ostringstream said;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Resources::loadIcon(file, loaded, said)) << spoiler.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << spoiler.name;
        EXPECT_EQ(said.str(),
                  "trevalon: " + file + ": the window's icon cannot be read: the window has none\n")
            << spoiler.name;
    }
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

} // namespace trevalon
