// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <sys/stat.h>

#include "data/GameData.hpp"
#include "support/GameProcess.hpp"
#include "support/PrivateDisplay.hpp"
#include "support/TempDir.hpp"
#include "view/Resources.hpp"

namespace trevalon {

// The game as a player gets it: the package unpacked into a folder of its own (which the Package test
// makes), started with the menu's command line from a working directory that holds nothing, or a
// resources/ folder of someone else's that is broken throughout. Either way it reads its pictures and
// icon from beside itself and its fonts from the system's, draws, keeps its world in folders of the
// player's alone and leaves on a close request.
namespace {

bool drawsSomething(const sf::Image& picture) {
    if (picture.getSize().x == 0 || picture.getSize().y == 0) {
        return false;
    }
    const sf::Color first = picture.getPixel(0, picture.getSize().y / 2);
    for (unsigned x = 0; x < picture.getSize().x; x += 7) {
        if (picture.getPixel(x, picture.getSize().y / 2) != first) {
            return true;
        }
    }
    return false;
}

// A resources/ folder laid out as the game's, where every picture, the icon and both fonts are text.
void writeBrokenResources(const std::filesystem::path& working) {
    const std::string root = (working / "resources").string() + "/";
    std::vector<std::string> files = {root + defaultFontPath, root + titleFontPath, root + windowIconPath};
    for (const ManifestFile& file : manifestFiles(textureManifest, root)) {
        files.push_back(file.file);
    }
    for (const std::string& file : files) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << "not what the game wants";
    }
}

// What xprop says of a property of a window on a display.
std::string windowProperty(const std::string& display, const std::string& window, const std::string& name) {
    const std::string command = "xprop -display '" + display + "' -id " + window + " " + name + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string said;
    char buffer[4096];
    while (pipe != nullptr && fgets(buffer, sizeof buffer, pipe.get()) != nullptr) {
        said += buffer;
    }
    return said;
}

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// The load report of a store that read every picture of the manifest: each key with all its frames,
// and the generated outlines, in byte order.
std::string fullReport() {
    std::map<std::string, int> frames = {{"border", BORDER_TEXTURES}};
    for (const ManifestFile& file : manifestFiles(textureManifest, "")) {
        frames[file.key] = file.frames;
    }
    std::string report = "Loaded data :\n\n";
    for (const auto& [key, count] : frames) {
        report += "- '" + key + "' : " + std::to_string(count) + "\n";
    }
    return report;
}

} // namespace

TEST(InstalledGameEndToEnd, PlaysWithItsOwnDataWhateverTheWorkingFolderHolds) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the package is made and checked from the plain build";
#endif
    const std::string binary = std::string(TREVALON_PACKAGE_ROOT) + "/usr/games/trevalon";
    ASSERT_TRUE(std::filesystem::is_regular_file(binary))
        << "no installed game at " << binary << ": the Package test unpacks it there";
    const std::string report = fullReport();
    for (const bool foreignResources : {false, true}) {
        SCOPED_TRACE(foreignResources ? "a broken resources/ in the working folder"
                                      : "an empty working folder");
        const PrivateDisplay display;
        ASSERT_FALSE(display.name().empty());
        const TempDir working;
        if (foreignResources) {
            writeBrokenResources(working.path());
        }
        const TempDir home;
        GameLaunch how;
        how.binary = binary;
        how.arguments = {"--world", "main", "--fps", "60"};
        how.display = display.name();
        how.workingDirectory = working.path().string();
        how.environment = {{"HOME", home.path().string()}, {"XDG_DATA_HOME", ""}};
        GameProcess game(how);

        ASSERT_TRUE(game.waitForWindow(60.0)) << game.errors();
        ASSERT_TRUE(game.waitForOutput("- 'water' : 1\n", 60.0)) << game.output();
        EXPECT_EQ(game.output().rfind(report, 0), 0u) << game.output();
        sf::Image picture;
        EXPECT_TRUE(game.waitForScreen(drawsSomething, picture, 60.0));
        EXPECT_NE(windowProperty(display.name(), game.windowId(), "_NET_WM_ICON").find("Icon (64 x 64)"),
                  std::string::npos);
        ASSERT_TRUE(game.requestClose());
        EXPECT_EQ(game.waitForExit(60.0), 0);
        // The graphics library reports a font or picture it cannot read on standard error, and the
        // game a font family or an icon it cannot find.
        EXPECT_EQ(game.errors().find("Failed"), std::string::npos) << game.errors();
        EXPECT_EQ(game.errors().find("trevalon:"), std::string::npos) << game.errors();
        EXPECT_TRUE(
            std::filesystem::is_regular_file(home.path() / ".local/share/trevalon/worlds/main.world"));
        for (const char* made :
             {".local", ".local/share", ".local/share/trevalon", ".local/share/trevalon/worlds"}) {
            EXPECT_EQ(modeOf(home.path() / made), 0700u) << made;
        }
    }
}

} // namespace trevalon
