// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>

#include "app/PrivateFolder.hpp"
#include "support/TempDir.hpp"

namespace trevalon {

namespace {

mode_t modeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// Sets the process's umask for its life and puts the previous one back.
class Umask {
public:
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    mode_t previous;
};

} // namespace

// Every folder made is the player's alone, whatever the umask; a folder that was there keeps its mode.
TEST(PrivateFolder, MakesMissingFoldersOwnerOnlyAndLeavesTheOthers) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{0}, mode_t{0700}}) {
        const TempDir home;
        std::filesystem::create_directories(home.path() / ".local");
        ::chmod((home.path() / ".local").c_str(), 0755);
        const std::filesystem::path worlds = home.path() / ".local/share/trevalon/worlds";
        {
            const Umask umask(mask);
            ASSERT_TRUE(PrivateFolder::make(worlds)) << "umask " << std::oct << mask;
        }
        EXPECT_EQ(modeOf(home.path() / ".local"), 0755u) << "umask " << std::oct << mask;
        for (const char* made : {".local/share", ".local/share/trevalon", ".local/share/trevalon/worlds"}) {
            EXPECT_EQ(modeOf(home.path() / made), 0700u) << made << ", umask " << std::oct << mask;
        }
        EXPECT_TRUE(PrivateFolder::make(worlds)) << "again, all there";
    }
}

// A file in the way or a parent that may not be written: false, and nothing is made past the fault.
TEST(PrivateFolder, RefusesWhatCannotBeMade) {
    const TempDir home;
    std::ofstream(home.prefix() + "share") << "a file where a folder should be";
    EXPECT_FALSE(PrivateFolder::make(home.path() / "share/trevalon/worlds"));
    EXPECT_FALSE(std::filesystem::exists(home.path() / "share/trevalon"));

    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write any folder";
    }
    std::filesystem::create_directory(home.path() / "locked");
    ::chmod((home.path() / "locked").c_str(), 0500);
    EXPECT_FALSE(PrivateFolder::make(home.path() / "locked/trevalon"));
    ::chmod((home.path() / "locked").c_str(), 0700);
}

} // namespace trevalon
