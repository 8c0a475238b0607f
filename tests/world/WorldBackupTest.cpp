// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.hpp"
#include "world/FilePlace.hpp"
#include "world/WorldBackup.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

namespace {

constexpr std::int32_t SEED = 5151;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> bytes(std::size_t count, std::uint8_t value) {
    return std::vector<std::uint8_t>(count, value);
}

// Everything a world file keeps, as its reader hands it out.
struct Kept {
    std::int32_t seed = 0;
    std::map<GridPoint, std::vector<std::uint8_t>> chunks;
    std::vector<std::uint8_t> player;
    bool operator==(const Kept& other) const {
        return seed == other.seed && chunks == other.chunks && player == other.player;
    }
};

Kept keptIn(const std::string& path) {
    WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
    EXPECT_NE(opening.file, nullptr) << opening.problem;
    Kept kept;
    if (opening.file != nullptr) {
        kept.seed = opening.file->seed();
        for (const GridPoint at : opening.file->chunkCoordinates()) {
            kept.chunks[at] = opening.file->chunk(at).value_or(std::vector<std::uint8_t>{});
        }
        kept.player = opening.file->player();
    }
    return kept;
}

// A world file open as a game holds it, with chunks saved in it.
std::unique_ptr<WorldFile> changedWorld(const std::string& path, std::uint8_t mark) {
    WorldFile::Opening opening = WorldFile::open(path, SEED, 0);
    EXPECT_NE(opening.file, nullptr) << opening.problem;
    WorldSave save;
    save.chunks = {{{3, 4}, bytes(700, mark)}, {{10, 2}, bytes(40, mark + 1)}};
    save.player = bytes(30, mark);
    EXPECT_TRUE(opening.file->write(save)) << opening.file->lastError();
    return std::move(opening.file);
}

// The names in the folder, hidden ones included.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Runs check in a child process as an ordinary user when the test runs as root (who may write into
// any folder); the child's exit status is check's verdict.
bool asOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        const bool switched = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(switched && check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// The backup is a world file of its own, with the same seed, chunks and player as the world, while
// the world stays open and plays on; nothing but the backup is left beside it.
TEST(WorldBackup, HoldsWhatTheWorldHolds) {
    const TempDir dir;
    const std::string path = FilePlace::resolved(dir.prefix()) + "/kept.world";
    std::unique_ptr<WorldFile> world = changedWorld(path, 5);
    const std::set<std::string> before = namesIn(dir.path());
    ASSERT_EQ(world->backUp(), std::nullopt);
    std::set<std::string> expected = before;
    expected.insert("kept.world.backup");
    EXPECT_EQ(namesIn(dir.path()), expected) << "no temporary file is left";

    WorldSave later;
    later.chunks = {{{3, 4}, bytes(10, 99)}};
    ASSERT_TRUE(world->write(later)) << "the world plays on after its backup";
    world.reset();
    const Kept backup = keptIn(WorldBackup::nameFor(path));
    EXPECT_EQ(backup.seed, SEED);
    EXPECT_EQ(backup.chunks.size(), 2u);
    EXPECT_EQ(backup.chunks.at({3, 4}), bytes(700, 5)) << "as it was when it was backed up";
    EXPECT_EQ(backup.chunks.at({10, 2}), bytes(40, 6));
    EXPECT_EQ(backup.player, bytes(30, 5));
}

// A second backup replaces the first one whole.
TEST(WorldBackup, ANewBackupReplacesTheOlderOne) {
    const TempDir dir;
    const std::string path = FilePlace::resolved(dir.prefix()) + "/kept.world";
    std::unique_ptr<WorldFile> world = changedWorld(path, 5);
    ASSERT_EQ(world->backUp(), std::nullopt);
    WorldSave later;
    later.forgetChunks = true;
    later.chunks = {{{7, 7}, bytes(12, 42)}};
    ASSERT_TRUE(world->write(later));
    ASSERT_EQ(world->backUp(), std::nullopt);
    world.reset();
    const Kept backup = keptIn(WorldBackup::nameFor(path));
    EXPECT_EQ(backup.chunks, (std::map<GridPoint, std::vector<std::uint8_t>>{{{7, 7}, bytes(12, 42)}}));
}

// A backup that cannot be written says so, naming it, and leaves the world, an older backup's place
// and the folder as they were.
TEST(WorldBackup, ABackupThatCannotBeWrittenChangesNothing) {
    const TempDir dir;
    const std::string path = FilePlace::resolved(dir.prefix()) + "/kept.world";
    std::unique_ptr<WorldFile> world = changedWorld(path, 5);
    const std::string backup = WorldBackup::nameFor(path);
    std::filesystem::create_directory(backup); // something else holds the name
    std::ofstream(backup + "/mine") << "kept";
    const std::set<std::string> before = namesIn(dir.path());
    const std::optional<std::string> problem = world->backUp();
    ASSERT_NE(problem, std::nullopt);
    EXPECT_NE(problem->find(backup), std::string::npos) << *problem;
    EXPECT_EQ(problem->find('\n'), std::string::npos) << "one line";
    EXPECT_EQ(namesIn(dir.path()), before);
    EXPECT_EQ(contents(backup + "/mine"), "kept");
    world.reset();
    EXPECT_EQ(keptIn(path).chunks.size(), 2u);
}

TEST(WorldBackup, ABackupInAFolderThatCannotBeWrittenChangesNothing) {
    const TempDir dir;
    const std::string folder = FilePlace::resolved(dir.prefix()) + "/worlds";
    std::filesystem::create_directory(folder);
    ::chmod(dir.path().c_str(), 0755);
    ::chmod(folder.c_str(), 0777);
    const std::string path = folder + "/kept.world";
    changedWorld(path, 5).reset();
    ::chmod(path.c_str(), 0666);
    if (::geteuid() == 0 && ::chown(folder.c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "the folder cannot be handed to an ordinary user";
    }
    // Opened while the folder can still take SQLite's WAL, then the folder is locked.
    EXPECT_TRUE(asOrdinaryUser([&] {
        WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
        if (opening.file == nullptr || ::chmod(folder.c_str(), 0555) != 0) {
            return false;
        }
        const std::optional<std::string> problem = opening.file->backUp();
        const bool refused = problem && problem->find("cannot be written") != std::string::npos;
        return refused && !FilePlace::exists(WorldBackup::nameFor(path));
    }));
    ::chmod(folder.c_str(), 0700);
    std::set<std::string> left = namesIn(folder);
    EXPECT_EQ(left.count("kept.world"), 1u);
    EXPECT_EQ(left.count("kept.world.backup"), 0u);
    for (const std::string& name : left) {
        EXPECT_NE(name[0], '.') << "no temporary file is left: " << name;
    }
}

// Bringing the backup back puts its world in the file's place and keeps the file it replaces aside;
// a second restore keeps that one under another free name.
TEST(WorldBackup, RestoreBringsTheBackupBackAndKeepsTheReplacedFile) {
    const TempDir dir;
    const std::string path = FilePlace::resolved(dir.prefix()) + "/kept.world";
    std::unique_ptr<WorldFile> world = changedWorld(path, 5);
    ASSERT_EQ(world->backUp(), std::nullopt);
    WorldSave rebuilt;
    rebuilt.forgetChunks = true;
    ASSERT_TRUE(world->write(rebuilt));
    world.reset();
    const Kept backedUp = keptIn(WorldBackup::nameFor(path));
    const Kept wiped = keptIn(path);
    ASSERT_TRUE(wiped.chunks.empty());

    const WorldBackup::Restoring first = WorldBackup::restore(path);
    ASSERT_EQ(first.problem, "");
    EXPECT_EQ(first.keptAs, WorldBackup::asideNameFor(path));
    EXPECT_TRUE(keptIn(path) == backedUp);
    EXPECT_TRUE(keptIn(first.keptAs) == wiped) << "the replaced file is kept whole";
    EXPECT_TRUE(keptIn(WorldBackup::nameFor(path)) == backedUp) << "the backup stays";

    const WorldBackup::Restoring second = WorldBackup::restore(path);
    ASSERT_EQ(second.problem, "");
    EXPECT_NE(second.keptAs, first.keptAs);
    EXPECT_TRUE(FilePlace::exists(first.keptAs));
    EXPECT_TRUE(keptIn(second.keptAs) == backedUp);
}

// A world file that is gone is brought back too, with nothing to keep aside.
TEST(WorldBackup, RestoreMakesAWorldFileThatIsGone) {
    const TempDir dir;
    const std::string path = FilePlace::resolved(dir.prefix()) + "/kept.world";
    ASSERT_EQ(changedWorld(path, 8)->backUp(), std::nullopt);
    const Kept backedUp = keptIn(WorldBackup::nameFor(path));
    for (const char* side : {"", "-wal", "-shm"}) {
        ::unlink((path + side).c_str());
    }
    const WorldBackup::Restoring restoring = WorldBackup::restore(path);
    ASSERT_EQ(restoring.problem, "");
    EXPECT_EQ(restoring.keptAs, "");
    EXPECT_TRUE(keptIn(path) == backedUp);
}

// No backup, one that is not a sound world, or a world open in a game: refused in one line naming the
// file, and the world file is left byte for byte as it was.
TEST(WorldBackup, RestoreRefusesWhatItCannotBringBackSafely) {
    const struct {
        const char* name;
        std::function<void(const std::string& path, const std::string& backup)> prepare;
        const char* problem;
    } cases[] = {
        {"no backup", [](const std::string&, const std::string&) {}, "there is no backup"},
        {"not a database",
         [](const std::string&, const std::string& backup) {
             std::ofstream(backup, std::ios::binary) << std::string(4096, 'x');
         },
         "not an SQLite database"},
        {"empty", [](const std::string&, const std::string& backup) { std::ofstream{backup}; },
         "not an SQLite database"},
        {"another program's database",
         [](const std::string&, const std::string& backup) {
             sqlite3* db = nullptr;
             sqlite3_open(backup.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE t (x); INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "another program's"},
        {"cut short",
         [](const std::string& path, const std::string& backup) {
             std::filesystem::copy_file(path, backup);
             ::truncate(backup.c_str(), 100);
         },
         "damaged"},
        {"a folder",
         [](const std::string&, const std::string& backup) { std::filesystem::create_directory(backup); },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string path = FilePlace::resolved(dir.prefix()) + "/kept.world";
        changedWorld(path, 3).reset();
        const std::string backup = WorldBackup::nameFor(path);
        c.prepare(path, backup);
        const std::string before = contents(path);
        const std::set<std::string> names = namesIn(dir.path());
        const WorldBackup::Restoring restoring = WorldBackup::restore(path);
        EXPECT_NE(restoring.problem.find(c.problem), std::string::npos) << restoring.problem;
        EXPECT_EQ(restoring.problem.find('\n'), std::string::npos);
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(namesIn(dir.path()), names);
    }
}

TEST(WorldBackup, RestoreRefusesAWorldOpenInAGame) {
    const TempDir dir;
    const std::string path = FilePlace::resolved(dir.prefix()) + "/kept.world";
    std::unique_ptr<WorldFile> world = changedWorld(path, 5);
    ASSERT_EQ(world->backUp(), std::nullopt);
    const WorldBackup::Restoring restoring = WorldBackup::restore(path);
    EXPECT_NE(restoring.problem.find("is open in another game"), std::string::npos) << restoring.problem;
    EXPECT_FALSE(FilePlace::exists(WorldBackup::asideNameFor(path)));
    WorldSave later;
    later.chunks = {{{1, 1}, bytes(3, 1)}};
    EXPECT_TRUE(world->write(later)) << "the game's file is still its own";
}

} // namespace trevalon
