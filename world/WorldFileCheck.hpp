// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct sqlite3;

namespace trevalon {

// The checks a world file passes before the game plays it, made on a file the game has opened and
// locked: its first bytes read by hand, then, through a SafeConnection, its stamps, its tables and
// content, PRAGMA quick_check and its seed. A file with no journal or WAL beside it is read without a
// lock or a file of SQLite's, so that nothing here changes a file that turns out not to be a playable
// world. One that a killed game left with its journal or WAL is first brought back to its last whole
// save by SQLite, under the game's own lock, as SQLite would at any opening.
class WorldFileCheck {
public:
    // descriptor: the file, open and locked; realPath: where it lies, links followed.
    WorldFileCheck(int descriptor, std::string realPath);

    // What keeps the file from being played, in a few words; nothing when it may be.
    std::optional<std::string> run(std::optional<std::int32_t> askedSeed);
    // After a run that passed: the world's seed and format, and whether a killed game's journal took
    // the file back to nothing (a world killed while it was being made, to be made anew).
    std::int32_t seed() const { return worldSeed; }
    int format() const { return fileFormat; }
    bool emptied() const;

    // "what (why)", or "what: the disk is full (why)" when SQLite failed on db on a disk without room
    // beside realPath.
    static std::string failure(const std::string& what, const std::string& why, sqlite3* db,
                               const std::string& realPath);

private:
    bool journalEmptiesIt() const;
    std::optional<std::string> recoverAndInspect(std::optional<std::int32_t> askedSeed);
    std::optional<std::string> inspectContents(sqlite3* db, std::optional<std::int32_t> askedSeed);
    std::string problemOf(const std::string& what, const std::string& why, sqlite3* db = nullptr) const;

    int descriptor = -1; // not owned
    std::string realPath;
    std::int32_t worldSeed = 0;
    int fileFormat = 0;
};

} // namespace trevalon
