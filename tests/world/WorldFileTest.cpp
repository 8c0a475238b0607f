/*
 * Checks that a world file on disk brings back its seed, chunks and player, and that opening one
 * which cannot be played yields a problem text instead of a file. Tests build a file in a
 * temporary folder of their own, close it by letting its handle go out of scope, then open it
 * again and compare. Closing matters because a world already open is refused. Changes of user,
 * file size limits and sudden death are tried in child processes, which report through their exit
 * status, so the test process itself is unaffected.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <iterator>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.hpp"
#include "world/WorldFile.hpp"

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
    // With the default of 3 the chunks lie at (0, 0), (1, -1) and (2, -2), each 900 bytes holding
    // its index.
    for (int i = 0; i < chunks; ++i) {
        save.chunks[{i, -i}] = bytes(900, static_cast<std::uint8_t>(i));
    }
    save.player = bytes(40, 7);
    // A failed ASSERT leaves only this helper, and the calling test runs on. On return the handle
    // is destroyed, which closes the world.
    ASSERT_TRUE(opening.file->write(save)) << opening.file->lastError();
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
        // No seed is asked for, so the new world takes the fallback, 77.
        WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 77);
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        EXPECT_TRUE(opening.file->isNew());
        EXPECT_EQ(opening.file->seed(), 77);
        EXPECT_TRUE(opening.file->player().empty());
        // A chunk that was never saved reads as empty bytes, not as an error.
        EXPECT_EQ(opening.file->chunk({1, 2}), std::vector<std::uint8_t>{});
        WorldSave save;
        save.chunks = {{{1, 2}, bytes(10, 1)}, {{-3, 4}, bytes(20, 2)}};
        save.player = bytes(30, 3);
        ASSERT_TRUE(opening.file->write(save)) << opening.file->lastError();
        // The second save names one chunk only: (1, 2) shrinks from ten bytes to five, while (-3,
        // 4) has to survive unmentioned.
        save.chunks = {{{1, 2}, bytes(5, 9)}};
        save.player.clear(); // unchanged
        ASSERT_TRUE(opening.file->write(save)) << opening.file->lastError();
    }
    // Asking for no seed or for the stored one must both open the world; the fallback 12345 is
    // ignored because the file already has a seed.
    for (const std::optional<std::int32_t> asked :
         {std::optional<std::int32_t>(), std::optional<std::int32_t>(77)}) {
        WorldFile::Opening again = WorldFile::open(path, asked, 12345);
        ASSERT_NE(again.file, nullptr) << again.problem;
        EXPECT_FALSE(again.file->isNew());
        EXPECT_EQ(again.file->seed(), 77);
        EXPECT_EQ(again.file->chunk({1, 2}), bytes(5, 9));
        EXPECT_EQ(again.file->chunk({-3, 4}), bytes(20, 2));
        EXPECT_EQ(again.file->player(), bytes(30, 3));
        // Saving (1, 2) twice replaced its entry, so two chunks remain rather than three.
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
             // The eight bytes of the PNG signature and 200 more make 208, longer than SQLite's
             // 100-byte header, so the file is not merely too short to be a database.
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
             // SQLite keeps user_version in the database header, and the world format is read from
             // there; the rest of the world is left intact.
             runSql(p, "PRAGMA user_version = 2;");
         },
         {},
         "was saved by a newer Trevalon (world format 2"},
        {"cut short",
         [](const std::string& p) {
             // Forty chunks of 900 bytes hold 36,000 bytes of data, so the half that remains still
             // begins with a valid SQLite header but lacks later pages.
             makeWorld(p, SEED, 40);
             ::truncate(p.c_str(), static_cast<off_t>(contents(p).size() / 2));
         },
         {},
         "is damaged"},
        {"a damaged page",
         [](const std::string& p) {
             makeWorld(p, SEED, 40);
             std::string data = contents(p);
             // With pages of 4096 bytes this overwrites offsets 4104 to 5095, sparing the first 8
             // bytes of the second page. The header on the first page stays valid, so the damage
             // shows only when the pages themselves are checked.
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
        // Taken after the file is made and before it is opened, so the comparison at the end
        // covers just what the refused opening did.
        const std::string before = contents(path);
        const WorldFile::Opening opening = WorldFile::open(path, c.askedSeed, 1);
        EXPECT_EQ(opening.file, nullptr);
        // A search backwards from position 0 can match only at the start, so this tests that the
        // text begins with the program's name and the path.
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
