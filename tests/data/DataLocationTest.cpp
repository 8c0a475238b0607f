// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <fstream>

#include "data/DataLocation.hpp"
#include "support/TempDir.hpp"

namespace trevalon {

namespace {

// An install tree under a prefix of its own: the program's folder and, when asked, the data folder.
struct InstallTree {
    explicit InstallTree(bool withData) {
        std::filesystem::create_directories(prefix.path() / "games");
        if (withData) {
            std::filesystem::create_directories(prefix.path() / "share/games/trevalon");
        }
    }
    std::string executable() const { return prefix.prefix() + "games/trevalon"; }
    std::string data() const { return prefix.prefix() + "share/games/trevalon/"; }

    TempDir prefix;
};

void expectInstalled(const DataLocation& found, const std::string& data, const std::string& name) {
    EXPECT_EQ(found.pictures, data) << name;
    EXPECT_EQ(found.icon, data + "icons/trevalon_64.png") << name;
    EXPECT_EQ(found.defaultFont.file, "") << name;
    EXPECT_EQ(found.defaultFont.family, "DejaVu Sans Mono") << name;
    EXPECT_EQ(found.titleFont.file, "") << name;
    EXPECT_EQ(found.titleFont.family, "Bebas Neue") << name;
}

void expectFolder(const DataLocation& found, const std::string& root, const std::string& name) {
    EXPECT_EQ(found.pictures, root) << name;
    EXPECT_EQ(found.icon, root + "icons/trevalon_64.png") << name;
    EXPECT_EQ(found.defaultFont.file, root + "fonts/consola.ttf") << name;
    EXPECT_EQ(found.titleFont.file, root + "fonts/frostbite.ttf") << name;
}

} // namespace

// An installed game reads its own data folder whatever its working directory holds. A game outside an
// install layout (its build tree) reads a resources folder in the working directory; without one, or
// with a file of that name, it looks where an install would put the data.
TEST(DataLocation, OnlyAGameOutsideAnInstallReadsTheWorkingFolder) {
    const struct {
        const char* name;
        bool installed;        // the executable lies in games/ with its data folder beside it
        const char* resources; // in the working folder: "folder", "file" or null for nothing
        bool readsWorking;
    } cases[] = {
        {"build tree, a resources folder", false, "folder", true},
        {"build tree, no resources", false, nullptr, false},
        {"build tree, a file named resources", false, "file", false},
        {"installed, a resources folder", true, "folder", false},
        {"installed, no resources", true, nullptr, false},
    };
    for (const auto& c : cases) {
        const InstallTree tree(c.installed);
        const TempDir working;
        const std::string resources = working.prefix() + "resources";
        if (c.resources != nullptr && std::string(c.resources) == "folder") {
            std::filesystem::create_directory(resources);
        } else if (c.resources != nullptr) {
            std::ofstream(resources) << "not a folder";
        }
        EXPECT_EQ(DataLocation::isInstalled(tree.executable()), c.installed) << c.name;
        const DataLocation found = DataLocation::find(working.path().string(), tree.executable());
        if (c.readsWorking) {
            expectFolder(found, resources + "/", c.name);
        } else {
            expectInstalled(found, tree.data(), c.name);
        }
    }
}

// Installed means both: the program in a folder named games/ and the data folder beside it. A build
// folder that happens to be called games/, or a data folder beside a program elsewhere, is no install.
TEST(DataLocation, AnInstallIsTheProgramInGamesWithItsDataBeside) {
    const TempDir root;
    std::filesystem::create_directories(root.path() / "usr/games");
    std::filesystem::create_directories(root.path() / "usr/share/games/trevalon");
    std::filesystem::create_directories(root.path() / "src/games");
    std::filesystem::create_directories(root.path() / "usr/build");
    std::filesystem::create_directories(root.path() / "usr/share/build/trevalon");
    const struct {
        const char* executable;
        bool installed;
    } cases[] = {
        {"usr/games/trevalon", true},      {"usr/./games//trevalon", true},
        {"src/games/trevalon", false}, // no data beside it
        {"usr/build/trevalon", false}, // beside data, but not in games/
        {"nowhere/games/trevalon", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataLocation::isInstalled(root.prefix() + c.executable), c.installed) << c.executable;
    }
    EXPECT_FALSE(DataLocation::isInstalled("")); // an executable that could not be named
}

// The data folder moves with the executable: any prefix, however it is spelled.
TEST(DataLocation, InstalledDataFollowsTheExecutable) {
    const TempDir empty;
    const struct {
        const char* executable;
        const char* pictures;
    } cases[] = {
        {"/usr/games/trevalon", "/usr/share/games/trevalon/"},
        {"/home/ana/.local/games/trevalon", "/home/ana/.local/share/games/trevalon/"},
        {"/tmp/root/./usr//games/trevalon", "/tmp/root/usr/share/games/trevalon/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataLocation::find(empty.path().string(), c.executable).pictures, c.pictures)
            << c.executable;
    }
}

// A folder the player names is read as a resources folder, fonts included, with or without its slash.
TEST(DataLocation, TheChosenFolderIsReadAsAResourcesFolder) {
    const TempDir chosen;
    for (const std::string& given : {chosen.path().string(), chosen.prefix()}) {
        expectFolder(DataLocation::forThisProcess(given), chosen.prefix(), given);
    }
}

} // namespace trevalon
