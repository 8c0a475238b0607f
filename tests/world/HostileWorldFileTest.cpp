// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <sqlite3.h>

#include "support/TempDir.hpp"
#include "world/SafeConnection.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

// World files come from other players, so each is a stranger's: whatever SQL it stores never runs,
// and whatever it holds beyond the game's own tables keeps it from being played at all.
namespace {

// Some SQL below repeats this number as the literal 4242, so that such a case differs in its
// schema and not in its seed. Change them together.
constexpr std::int32_t SEED = 4242;

std::string contents(const std::string& path) {
    // Binary mode keeps the bytes as stored, without newline translation. A file that cannot be
    // opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Comparing these names before and after an open shows side files such as SQLite's -journal, -wal
// or -shm. Subfolders are listed by name but not entered.
std::set<std::string> filesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// A world of the game's making with three chunks and a player, closed again.
void makeWorld(const std::string& path) {
    // The seed is passed here because the world is new; later opens pass std::nullopt, and the
    // seed must then come from the file.
    WorldFile::Opening opening = WorldFile::open(path, SEED, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    WorldSave save;
    for (int i = 0; i < 3; ++i) {
        // The chunks sit at (0, 10), (1, 10) and (2, 10). The tests below count on these three and
        // on one of them having x = 0.
        save.chunks[{i, 10}] = std::vector<std::uint8_t>(900, static_cast<std::uint8_t>(i));
    }
    save.player = std::vector<std::uint8_t>(40, 7);
    // A failed ASSERT returns from this helper but not from the test that called it. On return the
    // opening is destroyed, before tamper() touches the file.
    ASSERT_TRUE(opening.file->write(save)) << opening.file->lastError();
}

// Runs sql on the file as another program would, with nothing guarding it.
void tamper(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // In DELETE mode the changes land in the database file itself and the journal goes away at
    // commit, so contents() sees the whole change. sqlite3_exec runs the statements one after
    // another and stops at the first error.
    ASSERT_EQ(sqlite3_exec(db, ("PRAGMA journal_mode = DELETE;" + sql).c_str(), nullptr, nullptr, nullptr),
              SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// The recursive part has no condition or limit, so each row yields another. This is a prefix that
// needs a SELECT after it; creating a view or trigger from it merely stores the text, so tamper()
// still returns.
const char* const ENDLESS = "WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r)";

} // namespace

// Each refused file gets one line naming it, and it stays byte for byte as it was, with nothing new
// beside it.
TEST(HostileWorldFile, FilesHoldingMoreOrOtherThanTheGamesTablesAreRefusedUntouched) {
    // A std::string lets the cases below join it to literals with +.
    const std::string endless = ENDLESS;
    const struct {
        const char* name;
        // The SQL runs on a freshly made, valid world, so each case should spoil just what its
        // name says. The seed 4294967296 is 2^32, which would turn into 0 if it were merely cut to
        // 32 bits.
        std::string sql;
        // This is a fragment the message must contain. Where a case adds several objects it names
        // the one expected to be reported: the trigger that grows the file is refused for its
        // table 'ballast'.
        const char* problem;
    } cases[] = {
        {"a trigger that deletes the other chunks",
         "CREATE TRIGGER wipe AFTER INSERT ON chunk BEGIN DELETE FROM chunk WHERE x <> NEW.x; END;",
         "trigger 'wipe'"},
        {"a trigger that drops every chunk save",
         "CREATE TRIGGER swallow BEFORE INSERT ON chunk BEGIN SELECT RAISE(IGNORE); END;",
         "trigger 'swallow'"},
        {"a trigger that rewrites the seed",
         "CREATE TRIGGER reseed AFTER INSERT ON world BEGIN UPDATE world SET value = 1 WHERE key = 'seed'; "
         "END;",
         "trigger 'reseed'"},
        {"a trigger that grows the file",
         "CREATE TABLE ballast(b); CREATE TRIGGER grow AFTER INSERT ON chunk BEGIN "
         "INSERT INTO ballast VALUES (randomblob(1000000)); END;",
         "table 'ballast'"},
        {"a trigger that never ends",
         "CREATE TRIGGER spin AFTER INSERT ON chunk BEGIN SELECT count(*) FROM (" + endless +
             " SELECT n FROM r); END;",
         "trigger 'spin'"},
        {"a trigger that aborts every save",
         "CREATE TRIGGER refuse BEFORE INSERT ON chunk BEGIN SELECT RAISE(ABORT, 'no'); END;",
         "trigger 'refuse'"},
        {"a world view that never ends",
         "ALTER TABLE world RENAME TO kept; CREATE VIEW world AS " + endless +
             " SELECT 'seed' AS key, n AS value "
             "FROM r;",
         "table 'kept'"},
        {"a world view in the table's place",
         "DROP TABLE world; CREATE VIEW world AS SELECT 'seed' AS key, 4242 AS value;", "'world' is a view"},
        {"a chunk view that swallows every save",
         "ALTER TABLE chunk RENAME TO hidden; CREATE VIEW chunk AS SELECT * FROM hidden; "
         "CREATE TRIGGER sink INSTEAD OF INSERT ON chunk BEGIN SELECT 1; END;",
         "of another's making"},
        {"no chunk table", "DROP TABLE chunk;", "it has no table 'chunk'"},
        {"no world table", "DROP TABLE world;", "it has no table 'world'"},
        {"no content table", "DROP TABLE content;", "it has no table 'content'"},
        {"its content numbered otherwise", "UPDATE content SET id = 9 WHERE kind = 'item' AND key = 'rock';",
         "numbers its content otherwise than this game (item 'rock')"},
        {"its content under other keys",
         "UPDATE content SET key = 'stick' WHERE kind = 'item' AND key = 'rock';",
         "numbers its content otherwise than this game (item 'stick')"},
        {"an id that is not a number", "UPDATE content SET id = 'five' WHERE kind = 'item' AND key = 'rock';",
         "numbers its content otherwise than this game (item 'rock')"},
        {"content this game does not know", "INSERT INTO content VALUES ('item', 7, 'plank');",
         "holds an item 'plank' that this game does not know"},
        {"content of an unknown kind", "INSERT INTO content VALUES ('entity', 0, 'tree');",
         "content of a kind this game does not know ('entity')"},
        {"a chunk table of other columns",
         "DROP TABLE chunk; CREATE TABLE chunk(x INTEGER NOT NULL, y INTEGER NOT NULL, data BLOB NOT NULL, "
         "extra,"
         " PRIMARY KEY(x, y)) WITHOUT ROWID;",
         "table 'chunk' has other columns or keys"},
        {"a chunk table without its key",
         "DROP TABLE chunk; CREATE TABLE chunk(x INTEGER NOT NULL, y INTEGER NOT NULL, data BLOB NOT NULL);",
         "table 'chunk' has other columns or keys"},
        {"a world table of other keys",
         "DROP TABLE world; CREATE TABLE world(key TEXT, value BLOB); INSERT INTO world VALUES ('seed', "
         "4242);",
         "table 'world' has other columns or keys"},
        {"an index", "CREATE INDEX by_data ON chunk(data);", "index 'by_data'"},
        {"an expression index", "CREATE INDEX by_length ON chunk(length(data));", "index 'by_length'"},
        {"statistics", "ANALYZE;", "table 'sqlite_stat1'"},
        {"a seed as text", "UPDATE world SET value = '4242' WHERE key = 'seed';", "holds no seed"},
        {"a seed beyond 32 bits", "UPDATE world SET value = 4294967296 WHERE key = 'seed';", "holds no seed"},
        {"no seed", "DELETE FROM world WHERE key = 'seed';", "holds no seed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so files left by one cannot show up in another's listing.
        // It is declared before the opening and is therefore destroyed after it.
        const TempDir dir;
        const std::string path = dir.prefix() + "hostile.world";
        makeWorld(path);
        tamper(path, c.sql);
        // Both snapshots are taken after tampering and before the open, so any difference found
        // later comes from WorldFile::open().
        const std::string before = contents(path);
        const std::set<std::string> beside = filesIn(dir.path());

        const WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 1);
        EXPECT_EQ(opening.file, nullptr);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(opening.problem.rfind("trevalon: " + path + ": ", 0), 0u) << opening.problem;
        EXPECT_NE(opening.problem.find(c.problem), std::string::npos) << opening.problem;
        EXPECT_EQ(opening.problem.find('\n'), std::string::npos) << opening.problem;
        // Refusal must come before any write: even a changed header byte or a leftover journal
        // would fail these two checks.
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(filesIn(dir.path()), beside);
    }
}

// Values the game never writes, in rows of its own tables: each is left out, and the world plays and
// saves on.
TEST(HostileWorldFile, OddValuesInTheGamesOwnTablesAreLeftOut) {
    // The SQL here changes rows and leaves the schema alone, so the open must succeed and the odd
    // values be dropped on reading.
    const struct {
        const char* name;
        const char* sql;
        // This stays 3 in each case. The oversized chunk is still listed although its record
        // cannot be read, while rows with odd coordinates are not. SQLite stores 'a' and 1.5 even
        // in INTEGER columns, because neither converts to an integer without loss.
        std::size_t chunksListed;
        bool playerKept;
        // This concerns the chunk at (0, 10), the one whose data the two-megabyte case replaces.
        bool firstChunkReadable;
    } cases[] = {
        {"chunks outside the world",
         "INSERT INTO chunk VALUES (-1, 5, x'00'), (2500000, 0, x'00'), (0, -7, x'00'), (2147483648, 3, "
         "x'00');",
         3, true, true},
        {"coordinates that are not numbers", "INSERT INTO chunk VALUES ('a', 'b', x'00'), (1.5, 2, x'00');",
         3, true, true},
        {"a player record as text", "UPDATE world SET value = 'me' WHERE key = 'player';", 3, false, true},
        {"a chunk record of two megabytes", "UPDATE chunk SET data = zeroblob(2000000) WHERE x = 0;", 3, true,
         false},
        {"keys the game does not know", "INSERT INTO world VALUES ('motd', 'hello');", 3, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const std::string path = dir.prefix() + "odd.world";
        makeWorld(path);
        tamper(path, c.sql);

        WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 1);
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        // No seed was passed to open(), so this value was read from the file's own world table.
        EXPECT_EQ(opening.file->seed(), SEED);
        EXPECT_EQ(opening.file->chunkCoordinates().size(), c.chunksListed);
        // A player record of the wrong type reads as an empty one and not as an error, so 'me'
        // must give an empty vector.
        EXPECT_EQ(opening.file->player().empty(), !c.playerKept);
        const std::optional<std::vector<std::uint8_t>> first = opening.file->chunk({0, 10});
        EXPECT_EQ(first.has_value(), c.firstChunkReadable);
        WorldSave save;
        // The new record goes over the chunk checked above, so in the two-megabyte case saving
        // also has to replace the record that could not be read.
        save.chunks[{0, 10}] = {1, 2, 3};
        save.player = {4, 5};
        ASSERT_TRUE(opening.file->write(save)) << opening.file->lastError();
        EXPECT_EQ(opening.file->chunk({0, 10}), (std::vector<std::uint8_t>{1, 2, 3}));
    }
}

// Even where a file's SQL does reach a connection (it is read before its schema is checked), none of
// it runs: triggers do not fire and views cannot be read.
TEST(HostileWorldFile, NothingStoredInAFileRunsThroughItsConnection) {
    const TempDir dir;
    const std::string path = dir.prefix() + "stored.world";
    makeWorld(path);
    // The trigger leaves a row in fired each time it runs, which makes a firing countable
    // afterwards.
    tamper(path, "CREATE TABLE fired(n); CREATE TRIGGER mark AFTER INSERT ON chunk BEGIN INSERT INTO fired "
                 "VALUES (1); END; CREATE VIEW endless AS " +
                     std::string(ENDLESS) + " SELECT n FROM r;");
    // The connection is used directly because WorldFile::open() would refuse this file for its
    // extra objects, and nothing would reach the SQL under test.
    SafeConnection connection;
    ASSERT_TRUE(connection.open(path, SafeConnection::Mode::ReadWrite)) << connection.problem();
    // The insert itself must succeed. Had it failed, the trigger would have had no occasion to
    // fire and the count of 0 below would prove nothing.
    ASSERT_EQ(
        sqlite3_exec(connection.get(), "INSERT INTO chunk VALUES (9, 9, x'01')", nullptr, nullptr, nullptr),
        SQLITE_OK)
        << connection.problem();
    sqlite3_stmt* count = nullptr;
    // Preparing this also shows that the table fired exists, so a count of 0 means no firing and
    // not a missing table.
    ASSERT_EQ(sqlite3_prepare_v2(connection.get(), "SELECT count(*) FROM fired", -1, &count, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 0) << "the trigger fired";
    // Statements are finalized before the connection goes out of scope, since SQLite does not
    // fully close a connection that still has open ones.
    sqlite3_finalize(count);

    sqlite3_stmt* view = nullptr;
    // The refusal is expected when the statement is prepared, so the endless query is not stepped
    // at all.
    EXPECT_NE(sqlite3_prepare_v2(connection.get(), "SELECT n FROM endless", -1, &view, nullptr), SQLITE_OK)
        << "the view could be read";
    // After a failed prepare the pointer is null, and finalizing null does nothing.
    sqlite3_finalize(view);
    EXPECT_NE(sqlite3_exec(connection.get(), "PRAGMA writable_schema = ON; DELETE FROM sqlite_schema",
                           nullptr, nullptr, nullptr),
              SQLITE_OK)
        << "the schema could be written";
}

} // namespace trevalon
