// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/GameData.hpp"
#include "support/TempDir.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

namespace {

constexpr std::int32_t SEED = 4242;

// Reads the raw bytes without going through SQLite; a file that cannot be opened gives an empty
// string.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement, so the bytes are in
    // the file before anything opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<std::uint8_t> bytes(std::size_t count, std::uint8_t value) {
    return std::vector<std::uint8_t>(count, value);
}

// A world of the given seed with a few saved chunks and a player, closed again.
void makeWorld(const std::string& path, std::int32_t seed = SEED, int chunks = 3) {
    WorldFile::Opening opening = WorldFile::open(path, seed, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    WorldSave save;
    for (int i = 0; i < chunks; ++i) {
        save.chunks[{i, i + 10}] = bytes(900, static_cast<std::uint8_t>(i));
    }
    save.player = bytes(40, 7);
    ASSERT_TRUE(opening.file->write(save)) << opening.file->lastError();
}

// Makes the mount that holds folder private in this mount namespace, so that a file system mounted
// in the folder stays out of the namespace it was copied from: the first folder up from it that is a
// mount point. (A chroot's "/" need not be one.)
bool keepMountsHere(std::filesystem::path folder) {
    for (;; folder = folder.parent_path()) {
        if (::mount("none", folder.c_str(), nullptr, MS_PRIVATE, nullptr) == 0) {
            return true;
        }
        if (errno != EINVAL || folder == folder.root_path()) {
            return false; // EINVAL: not a mount point
        }
    }
}

// Runs sql on the file with a connection of its own, as another program would.
void runSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    // SQLite creates the file when there is none, which the case of another program's database
    // relies on.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Runs check in a child process under an ordinary user's identity when the test runs as root (who may
// read and write anything); the child's exit status is check's verdict.
bool asOrdinaryUser(const std::function<bool()>& check) {
    if (::geteuid() != 0) {
        return check();
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        // The group has to change first: once the user is no longer root, the process may not
        // change its group. If either call fails, the check is not run and the verdict is false.
        const bool switched = ::setgid(nobody) == 0 && ::setuid(nobody) == 0;
        ::_exit(switched && check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that died from a signal has no exit status and counts as a failed check.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

TEST(WorldFile, KeepsItsSeedChunksAndPlayerAcrossOpenings) {
    const TempDir dir;
    const std::string path = dir.prefix() + "kept.world";
    {
        WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 77);
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        EXPECT_TRUE(opening.file->isNew());
        EXPECT_EQ(opening.file->seed(), 77);
        EXPECT_TRUE(opening.file->player().empty());
        EXPECT_EQ(opening.file->chunk({1, 2}), std::vector<std::uint8_t>{});
        WorldSave save;
        save.chunks = {{{1, 2}, bytes(10, 1)}, {{3, 4}, bytes(20, 2)}};
        save.player = bytes(30, 3);
        ASSERT_TRUE(opening.file->write(save)) << opening.file->lastError();
        save.chunks = {{{1, 2}, bytes(5, 9)}};
        save.player.clear(); // unchanged
        ASSERT_TRUE(opening.file->write(save)) << opening.file->lastError();
    }
    for (const std::optional<std::int32_t> asked :
         {std::optional<std::int32_t>(), std::optional<std::int32_t>(77)}) {
        WorldFile::Opening again = WorldFile::open(path, asked, 12345);
        ASSERT_NE(again.file, nullptr) << again.problem;
        EXPECT_FALSE(again.file->isNew());
        EXPECT_EQ(again.file->seed(), 77);
        EXPECT_EQ(again.file->chunk({1, 2}), bytes(5, 9));
        EXPECT_EQ(again.file->chunk({3, 4}), bytes(20, 2));
        EXPECT_EQ(again.file->player(), bytes(30, 3));
        EXPECT_EQ(again.file->chunkCoordinates().size(), 2u);
    }
}

TEST(WorldFile, ARebuiltMapForgetsEveryKeptChunk) {
    const TempDir dir;
    const std::string path = dir.prefix() + "kept.world";
    makeWorld(path);
    WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    WorldSave save;
    // Forgetting comes before storing within one save: the three chunks of makeWorld go, and (8,
    // 8) from the same save stays. The player is left empty here, so the stored one is kept.
    save.forgetChunks = true;
    save.chunks = {{{8, 8}, bytes(3, 3)}};
    ASSERT_TRUE(opening.file->write(save));
    EXPECT_EQ(opening.file->chunkCoordinates().size(), 1u);
    EXPECT_EQ(opening.file->chunk({0, 0}), std::vector<std::uint8_t>{});
    EXPECT_EQ(opening.file->player(), bytes(40, 7));
}

TEST(WorldFile, AnEmptyFileBecomesANewWorld) {
    const TempDir dir;
    const std::string path = dir.prefix() + "empty.world";
    writeFile(path, "");
    // A file of zero bytes counts as new, not as damaged, and the asked seed 5 wins over the
    // fallback 0.
    WorldFile::Opening opening = WorldFile::open(path, 5, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    EXPECT_TRUE(opening.file->isNew());
    EXPECT_EQ(opening.file->seed(), 5);
}

// Every file the game cannot play gets one line naming it and stays byte for byte as it was.
TEST(WorldFile, RefusesWhatItCannotPlayAndLeavesItUntouched) {
    const struct {
        const char* name;
        std::function<void(const std::string& path)> make;
        std::optional<std::int32_t> askedSeed;
        const char* problem;
    } cases[] = {
        {"text", [](const std::string& p) { writeFile(p, "my notes\n"); }, {}, "is not a Trevalon world"},
        {"a picture",
         [](const std::string& p) {
             writeFile(p, std::string("\x89PNG\r\n\x1a\n", 8) + std::string(200, 'x'));
         },
         {},
         "is not a Trevalon world"},
        {"another program's database",
         [](const std::string& p) {
             runSql(p, "CREATE TABLE notes(text); INSERT INTO notes VALUES ('hello');");
         },
         {},
         "is another program's SQLite database"},
        {"a newer format",
         [](const std::string& p) {
             makeWorld(p);
             runSql(p, "PRAGMA user_version = 3;");
         },
         {},
         "was saved by a newer Trevalon (world format 3, this game reads 2)"},
        {"cut short",
         [](const std::string& p) {
             makeWorld(p, SEED, 40);
             ::truncate(p.c_str(), static_cast<off_t>(contents(p).size() / 2));
         },
         {},
         "is damaged"},
        {"a damaged page",
         [](const std::string& p) {
             makeWorld(p, SEED, 40);
             std::string data = contents(p);
             for (std::size_t i = 4096 + 8; i < 4096 + 1000; ++i) {
                 data[i] = static_cast<char>(0xA5); // the second page's cells, overwritten
             }
             writeFile(p, data);
         },
         {},
         "is damaged"},
        {"another seed", [](const std::string& p) { makeWorld(p, SEED); }, SEED + 1,
         "holds the world of seed 4242, not of seed 4243"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string path = dir.prefix() + "bad.world";
        c.make(path);
        const std::string before = contents(path);
        const WorldFile::Opening opening = WorldFile::open(path, c.askedSeed, 1);
        EXPECT_EQ(opening.file, nullptr);
        EXPECT_EQ(opening.problem.rfind("trevalon: " + path + ": ", 0), 0u) << opening.problem;
        EXPECT_NE(opening.problem.find(c.problem), std::string::npos) << opening.problem;
        EXPECT_EQ(opening.problem.find('\n'), std::string::npos) << opening.problem;
        EXPECT_EQ(contents(path), before);
    }
}

TEST(WorldFile, RefusesFoldersAndPathsWithoutAFolder) {
    const TempDir dir;
    const struct {
        std::string path;
        const char* problem;
    } cases[] = {
        {dir.prefix().substr(0, dir.prefix().size() - 1), "is a folder"},
        {dir.prefix() + "no/such/folder/x.world", "its folder does not exist"},
    };
    for (const auto& c : cases) {
        const WorldFile::Opening opening = WorldFile::open(c.path, std::nullopt, 1);
        EXPECT_EQ(opening.file, nullptr);
        EXPECT_NE(opening.problem.find(c.problem), std::string::npos) << opening.problem;
    }
    // The refused opening must not have created the missing folders on the way.
    EXPECT_FALSE(std::filesystem::exists(dir.prefix() + "no"));
}

TEST(WorldFile, RefusesAWorldOpenInAnotherGameWhichPlaysOn) {
    const TempDir dir;
    const std::string path = dir.prefix() + "shared.world";
    makeWorld(path);
    WorldFile::Opening first = WorldFile::open(path, std::nullopt, 0);
    ASSERT_NE(first.file, nullptr) << first.problem;

    // The first handle is still open here; the refusal must come back as a problem text and leave
    // that handle able to write and read.
    const WorldFile::Opening second = WorldFile::open(path, std::nullopt, 0);
    EXPECT_EQ(second.file, nullptr);
    EXPECT_NE(second.problem.find("is open in another game"), std::string::npos) << second.problem;

    WorldSave save;
    save.chunks = {{{5, 5}, bytes(8, 8)}};
    EXPECT_TRUE(first.file->write(save)) << first.file->lastError();
    EXPECT_EQ(first.file->chunk({5, 5}), bytes(8, 8));
}

TEST(WorldFile, RefusesFilesAndFoldersItMayNotReadOrWrite) {
    // Each row blocks one thing: in the last, the file itself may be read and written, and only
    // its folder forbids creating files beside it, which SQLite needs for its journal.
    const struct {
        const char* name;
        mode_t fileMode;
        mode_t folderMode;
        const char* problem;
    } cases[] = {
        {"unreadable", 0000, 0755, "cannot be read"},
        {"read-only", 0444, 0755, "cannot be written"},
        {"in a read-only folder", 0666, 0555, "its folder cannot be written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string path = dir.prefix() + "locked.world";
        // The world is made and closed while the modes still allow it; the restrictions come
        // afterwards.
        makeWorld(path);
        const std::string before = contents(path);
        ::chmod(path.c_str(), c.fileMode);
        ::chmod(dir.path().c_str(), c.folderMode);
        const std::string expected = c.problem;
        // Root passes over file modes, so under root the opening would succeed; the helper gives
        // up that identity first. The child has its own copy of the captured variables.
        EXPECT_TRUE(asOrdinaryUser([&] {
            const WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
            return opening.file == nullptr && opening.problem.find(expected) != std::string::npos;
        }));
        ::chmod(dir.path().c_str(), 0700);
        ::chmod(path.c_str(), 0600);
        // The modes had to be restored first: an ordinary user running the tests could otherwise
        // not read the file back or delete it from its folder.
        EXPECT_EQ(contents(path), before);
    }
}

// A save that the disk cannot take is not written at all: the file keeps the last good save and
// passes its check; a later save that fits goes through.
TEST(WorldFile, ASaveThatCannotBeWrittenLeavesTheLastGoodOne) {
    const TempDir dir;
    const std::string path = dir.prefix() + "full.world";
    makeWorld(path);
    // No world is open at this point, as a SQLite connection must not be carried across a fork.
    // The limit set in the child ends with it, so the parent can write freely.
    const pid_t child = ::fork();
    if (child == 0) {
        WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
        std::signal(SIGXFSZ, SIG_IGN); // a write past the limit fails instead of ending the process
        // The soft and hard limits are both 65,536 bytes, while the big save holds 200 chunks of
        // 1000 bytes, 200,000 in all, and cannot fit.
        const rlimit limit{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WorldSave big;
        for (int i = 0; i < 200; ++i) {
            big.chunks[{100 + i, 0}] = bytes(1000, 1);
        }
        big.player = bytes(40, 9);
        const bool refused = opening.file != nullptr && !opening.file->write(big);
        WorldSave small;
        small.chunks = {{{7, 7}, bytes(10, 7)}};
        // The same handle is used again, so a refused save must leave the connection ready for the
        // next one.
        const bool later = opening.file != nullptr && opening.file->write(small);
        ::_exit(refused && later ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the big save went through, or the small one failed";

    WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem; // the quick check passed
    // The refused save also carried a player of nines; finding the sevens shows that its player
    // was dropped along with its chunks.
    EXPECT_EQ(opening.file->player(), bytes(40, 7));
    EXPECT_EQ(opening.file->chunk({100, 0}), std::vector<std::uint8_t>{});
    EXPECT_EQ(opening.file->chunk({7, 7}), bytes(10, 7));
    // Three chunks from makeWorld and (7, 7) make four: none of the 200 got in.
    EXPECT_EQ(opening.file->chunkCoordinates().size(), 4u);
}

// A game killed at once leaves its last saves in the journal beside the file: they count, and the
// world opens with them.
TEST(WorldFile, AWorldLeftByAKilledGameOpensWithItsLastSave) {
    const TempDir dir;
    const std::string path = dir.prefix() + "killed.world";
    const pid_t child = ::fork();
    if (child == 0) {
        WorldFile::Opening opening = WorldFile::open(path, 31, 0);
        WorldSave save;
        save.chunks[{2, 3}] = bytes(50, 5);
        save.player = bytes(40, 4);
        // Exiting here means the child was not killed by a signal, so a failed opening or write is
        // caught by the parent's check of the status.
        if (opening.file == nullptr || !opening.file->write(save)) {
            ::_exit(1);
        }
        ::raise(SIGKILL); // nothing closed, nothing copied back into the file
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The dead child's locks were released by the system, so the world can be opened again. The
    // fallback is 0, so a seed of 31 can only come from what the child saved.
    WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    EXPECT_EQ(opening.file->seed(), 31);
    EXPECT_EQ(opening.file->player(), bytes(40, 4));
    EXPECT_EQ(opening.file->chunk({2, 3}), bytes(50, 5));
}

namespace {

// What a game killed while it made a new world leaves: a rollback journal beside a file that holds
// pages of the world being made. With a tiny page cache SQLite spills pages before the header.
void leaveWorldKilledWhileMade(const std::string& path, bool headerWritten) {
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     "PRAGMA cache_size = 2; BEGIN IMMEDIATE;"
                     "CREATE TABLE world(key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID;"
                     "CREATE TABLE chunk(x INTEGER NOT NULL, y INTEGER NOT NULL, data BLOB NOT NULL,"
                     " PRIMARY KEY(x, y)) WITHOUT ROWID;"
                     "PRAGMA application_id = 1414682188; PRAGMA user_version = 1;"
                     "INSERT INTO world VALUES ('seed', 9);"
                     "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r LIMIT 40)"
                     " INSERT INTO chunk SELECT n, n, randomblob(3000) FROM r;",
                     nullptr, nullptr, nullptr);
        ::raise(SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
    if (headerWritten) {
        // The game's own first page, as a commit that was cut short after it would leave it.
        const TempDir other;
        makeWorld(other.prefix() + "whole.world");
        std::string data = contents(path);
        const std::string whole = contents(other.prefix() + "whole.world");
        data.replace(0, 4096, whole.substr(0, 4096));
        std::fstream(path, std::ios::binary | std::ios::in | std::ios::out).write(data.data(), 4096);
    }
}

// Runs check in a child process of its own; the child's exit status is check's verdict.
bool inChild(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// Killed in its first milliseconds, while the journal of its making is beside it, a new world opens
// again as a new world: nothing of it was ever whole.
TEST(WorldFile, AWorldKilledWhileItWasMadeOpensAsANewWorld) {
    for (const bool headerWritten : {false, true}) {
        SCOPED_TRACE(headerWritten ? "its first page written" : "its first page not written yet");
        const TempDir dir;
        const std::string path = dir.prefix() + "young.world";
        leaveWorldKilledWhileMade(path, headerWritten);
        ASSERT_TRUE(std::filesystem::exists(path + "-journal"));
        ASSERT_GT(std::filesystem::file_size(path), 0u);

        WorldFile::Opening opening = WorldFile::open(path, 12, 0);
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        EXPECT_TRUE(opening.file->isNew());
        EXPECT_EQ(opening.file->seed(), 12);
        EXPECT_TRUE(opening.file->chunkCoordinates().empty());
    }
}

// A new world that cannot be made leaves nothing behind, not even the empty file.
TEST(WorldFile, ANewWorldThatCannotBeMadeLeavesNoFile) {
    const TempDir dir;
    const std::string path = dir.prefix() + "new.world";
    EXPECT_TRUE(inChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{2048, 2048}; // less than the first pages of a world
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const WorldFile::Opening opening = WorldFile::open(path, 3, 0);
        return opening.file == nullptr && opening.problem.find("cannot be written") != std::string::npos;
    }));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A disk without room is said to be full, never a sound world to be damaged; the world is left as it
// was. Runs on a small file system of its own, in a mount namespace of the test's (root only).
TEST(WorldFile, AFullDiskIsSaidToBeFull) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a file system of its own needs root";
    }
    const TempDir dir;
    const std::string disk = dir.prefix() + "disk";
    std::filesystem::create_directory(disk);
    const std::string path = disk + "/full.world";
    std::string problem;
    EXPECT_TRUE(inChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 || !keepMountsHere(disk) ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0) {
            return false;
        }
        makeWorld(path);
        const std::string before = contents(path);
        std::ofstream filler(disk + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        const WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
        std::fprintf(stderr, "%s\n", opening.problem.c_str());
        return opening.file == nullptr && opening.problem.find("the disk is full") != std::string::npos &&
               opening.problem.find("damaged") == std::string::npos && contents(path) == before &&
               !std::filesystem::exists(path + "-wal") && !std::filesystem::exists(path + "-shm");
    }));
}

// A link to a world in a folder the player may not write is refused for that folder, as the world by
// its own path is: the journal goes beside the file itself.
TEST(WorldFile, TheFolderCheckFollowsLinksToTheWorldsOwnFolder) {
    const TempDir dir;
    const std::string locked = dir.prefix() + "locked";
    std::filesystem::create_directory(locked);
    const std::string world = locked + "/real.world";
    makeWorld(world);
    const std::string link = dir.prefix() + "link.world";
    std::filesystem::create_symlink(world, link);
    ::chmod(world.c_str(), 0666);
    ::chmod(locked.c_str(), 0555);
    ::chmod(dir.path().c_str(), 0777);
    EXPECT_TRUE(asOrdinaryUser([&] {
        const WorldFile::Opening opening = WorldFile::open(link, std::nullopt, 0);
        return opening.file == nullptr &&
               opening.problem.find("its folder cannot be written") != std::string::npos;
    }));
    ::chmod(locked.c_str(), 0700);
    ::chmod(dir.path().c_str(), 0700);
}

// What another program does to the file while the game holds it is found at the next save: a world
// whose file was removed or moved is written back whole to its path, one whose path another file
// took is kept whole beside it, and a file that another program wrote into gets nothing more.
TEST(WorldFile, AFileTakenAwayUnderTheGameIsNoticedAtTheNextSave) {
    using Kind = WorldFileNotice::Kind;
    const struct {
        const char* name;
        std::function<void(const std::string& path, const std::string& folder)> act;
        bool saves;
        Kind kind;
        const char* keptIn;  // the file that holds the world afterwards, in the folder
        const char* foreign; // a file that must keep its bytes, in the folder
    } cases[] = {
        {"removed", [](const std::string& p, const std::string&) { ::unlink(p.c_str()); }, true,
         Kind::WrittenBack, "w.world", nullptr},
        {"moved",
         [](const std::string& p, const std::string& f) { ::rename(p.c_str(), (f + "moved").c_str()); }, true,
         Kind::WrittenBack, "w.world", nullptr},
        {"replaced",
         [](const std::string& p, const std::string& f) {
             writeFile(f + "other", "another file\n");
             ::rename((f + "other").c_str(), p.c_str());
         },
         true, Kind::KeptElsewhere, "w-2.world", "w.world"},
        {"emptied", [](const std::string& p, const std::string&) { ::truncate(p.c_str(), 0); }, false,
         Kind::WrittenByOther, nullptr, "w.world"},
        {"overwritten", [](const std::string& p, const std::string&) { writeFile(p, "someone's notes\n"); },
         false, Kind::WrittenByOther, nullptr, "w.world"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string path = dir.prefix() + "w.world";
        std::string foreignBytes;
        {
            WorldFile::Opening opening = WorldFile::open(path, 8, 0);
            ASSERT_NE(opening.file, nullptr) << opening.problem;
            WorldSave first;
            first.chunks[{1, 1}] = bytes(700, 1);
            first.player = bytes(40, 1);
            ASSERT_TRUE(opening.file->write(first));
            c.act(path, dir.prefix());
            if (c.foreign != nullptr) {
                foreignBytes = contents(dir.prefix() + c.foreign);
            }
            WorldSave second;
            second.chunks[{2, 2}] = bytes(700, 2);
            second.player = bytes(40, 2);
            EXPECT_EQ(opening.file->write(second), c.saves) << opening.file->lastError();
            const std::optional<WorldFileNotice> notice = opening.file->takeNotice();
            ASSERT_TRUE(notice.has_value());
            EXPECT_EQ(notice->kind, c.kind);
            EXPECT_EQ(notice->path, path);
            EXPECT_EQ(notice->keptIn, c.kind == Kind::KeptElsewhere ? dir.prefix() + c.keptIn : "");
            EXPECT_FALSE(opening.file->takeNotice().has_value()) << "told once";
        }
        if (c.foreign != nullptr) {
            EXPECT_EQ(contents(dir.prefix() + c.foreign), foreignBytes) << "another's bytes were written";
            EXPECT_FALSE(std::filesystem::exists(dir.prefix() + c.foreign + "-wal"));
        }
        if (c.keptIn != nullptr) {
            WorldFile::Opening kept = WorldFile::open(dir.prefix() + c.keptIn, std::nullopt, 0);
            ASSERT_NE(kept.file, nullptr) << kept.problem;
            EXPECT_EQ(kept.file->seed(), 8);
            EXPECT_EQ(kept.file->chunk({1, 1}), bytes(700, 1));
            EXPECT_EQ(kept.file->chunk({2, 2}), bytes(700, 2));
            EXPECT_EQ(kept.file->player(), bytes(40, 2));
        }
    }
}

// A world of the first format, which had no content table, opens with everything it held and is
// written in the newest format from then on: its ids were this game's.
TEST(WorldFile, AWorldOfTheFirstFormatOpensAndTakesTheNewest) {
    const TempDir dir;
    const std::string path = dir.prefix() + "first.world";
    runSql(path, "PRAGMA application_id = 1414682188; PRAGMA user_version = 1;"
                 "CREATE TABLE world(key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID;"
                 "CREATE TABLE chunk(x INTEGER NOT NULL, y INTEGER NOT NULL, data BLOB NOT NULL,"
                 " PRIMARY KEY(x, y)) WITHOUT ROWID;"
                 "INSERT INTO world VALUES ('seed', 77), ('player', x'0102');"
                 "INSERT INTO chunk VALUES (4, 5, x'0304');");
    {
        WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        EXPECT_EQ(opening.file->seed(), 77);
        EXPECT_EQ(opening.file->player(), (std::vector<std::uint8_t>{1, 2}));
        EXPECT_EQ(opening.file->chunk({4, 5}), (std::vector<std::uint8_t>{3, 4}));
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* read = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT (SELECT user_version FROM pragma_user_version),"
                                 " (SELECT key FROM content WHERE kind = 'item' AND id = 5),"
                                 " (SELECT count(*) FROM content)",
                                 -1, &read, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(read, 0), 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(read, 1)), "rock");
    EXPECT_EQ(sqlite3_column_int(read, 2), BlockType::Count + ItemId::Count);
    sqlite3_finalize(read);
    sqlite3_close(db);
}

} // namespace trevalon
