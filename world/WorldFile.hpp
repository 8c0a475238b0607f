// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

struct sqlite3;

#include "data/GridPoint.hpp"
#include "world/SafeConnection.hpp"
#include "world/WorldFileNotice.hpp"
#include "world/WorldSave.hpp"

namespace trevalon {

// A world kept in one SQLite file: its seed, the player's record and the chunks the player changed,
// each a blob of the World's own making. World files travel between players, so each is a stranger's:
// it is read through a SafeConnection, and played only when it holds exactly the game's tables.
// Opening checks everything before it changes anything, so a file the game cannot use is left byte
// for byte as it was (only a journal or WAL that a killed game left is first taken up, as SQLite
// itself does); afterwards the file changes only by whole transactions. The file stays locked
// against other games for as long as this object lives.
//
// One connection, used by one thread at a time: the game opens the file, then hands it to the thread
// that saves.
class WorldFile {
public:
    // The file, or the one line that says why it cannot be played (naming the file).
    struct Opening {
        std::unique_ptr<WorldFile> file;
        std::string problem;
    };

    // Opens the world kept in path, or creates it where there is no file or an empty one. A new world
    // takes askedSeed when given, else newSeed; an existing one keeps its own and refuses another
    // askedSeed. A refused opening leaves no file behind that was not there before.
    static Opening open(const std::string& path, std::optional<std::int32_t> askedSeed, std::int32_t newSeed);

    WorldFile(const WorldFile&) = delete;
    WorldFile& operator=(const WorldFile&) = delete;
    ~WorldFile(); // closes the connection, then lets go of the lock

    // The path the world was opened by, for messages.
    const std::string& path() const { return filePath; }
    std::int32_t seed() const { return worldSeed; }
    // Whether open created the world (no file, or an empty one).
    bool isNew() const { return created; }

    // The blob kept for chunk (cx, cy); empty when the chunk was never changed. Nothing on a read
    // error, with the reason in lastError.
    std::optional<std::vector<std::uint8_t>> chunk(GridPoint at);
    // Every chunk kept, by coordinates, leaving out rows that name no chunk of the world; the same on
    // a read error (with lastError) as for none.
    std::vector<GridPoint> chunkCoordinates();
    // The player's record; empty for a new world.
    std::vector<std::uint8_t> player();
    // Writes everything in one transaction; false (and nothing written) on any failure, with the
    // reason in lastError. Each write first makes sure the path still names this world's file: a
    // world whose file was removed or moved is written back whole to its path first, one whose path
    // now names another file is kept whole beside it, and one whose file another program wrote into
    // is written no more (see takeNotice).
    bool write(const WorldSave& save);
    const std::string& lastError() const { return error; }
    // Copies the world whole, as its last write left it, to its backup beside the file itself
    // (WorldBackup); the one line that says why it could not, or nothing.
    std::optional<std::string> backUp();
    // What happened to the file under the game since the last call, once.
    std::optional<WorldFileNotice> takeNotice();

    // Stamped into every world file by the game, and the newest format it reads.
    static constexpr std::int32_t APPLICATION_ID = 0x5452564C; // "TRVL"
    // Format 2 added the content table, which names the ids that records use by key.
    static constexpr std::int32_t FORMAT = 2;

private:
    // What identifies the file as the game last left it: which file it is, and its size and time of
    // change, which only the game's own writes move while it holds the lock.
    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t changedNs = 0;
        ino_t walInode = 0; // the WAL and its index beside it, 0 when there is none
        ino_t shmInode = 0;
    };

    WorldFile(std::string path, std::string realPath, int lockDescriptor);
    // The checks and the creation, in order; each returns the problem, or nothing when it went well.
    std::optional<std::string> claim(std::optional<std::int32_t> askedSeed, std::int32_t newSeed);
    std::optional<std::string> connect();
    std::optional<std::string> create(std::int32_t seed);
    std::optional<std::string> upgrade();
    // Removes what a refused opening made: the file when it was not there, and what SQLite made beside
    // it that was not there before.
    void leaveAsFound(bool existed, const std::vector<std::string>& sideFilesBefore);
    off_t sizeOnDisk() const;
    // "what (why)", or "what: the disk is full (why)" when SQLite failed on a disk without room.
    std::string failure(const std::string& what, const std::string& why, sqlite3* db = nullptr) const;

    bool writeInPlace(const WorldSave& save);
    // Whether the next write may go into the file; moves the world to a file of its own when the path
    // no longer names it.
    bool stillInPlace();
    void letGoOfChangedFile();
    bool moveToOwnFile(bool pathIsFree);
    std::optional<std::string> copyWhole(const std::string& target, std::string& copy);
    std::optional<std::string> takeOver(const std::string& path);
    void dropOwnSideFiles() const;
    Stamp stampNow() const;

    bool run(const char* statement);
    bool fail(const char* what);

    std::string filePath;
    std::string realPath;      // the file itself, links followed: where SQLite keeps its journal too
    int lock = -1;             // a descriptor of the file, locked for the object's life
    SafeConnection connection; // the one connection, once the checks have passed
    Stamp stamp;
    bool locked = false; // the lock was taken: what SQLite makes beside the file is this game's
    bool writtenByOther = false;
    std::int32_t worldSeed = 0;
    int fileFormat = FORMAT;
    bool created = false;
    std::string error;
    std::optional<WorldFileNotice> notice;
};

} // namespace trevalon
