// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace trevalon {

// The copy of a world file kept beside it before something wipes the player's changes (a rebuild of
// the map), and bringing it back. Both copy through SQLite's online backup into a hidden file beside
// the target, sync it and only then rename it into place, so that a crash at any moment leaves either
// the old file or the new one whole, never half of one.
class WorldBackup {
public:
    // What bringing a backup back did: the one line that says why it did nothing, or where the file it
    // replaced is kept.
    struct Restoring {
        std::string problem;  // empty when the backup was brought back
        std::string keptAs;   // the replaced world file's new name; empty when there was none
        std::string fromPath; // the backup that was brought back
    };

    // "<worldPath>.backup": where the backup of the world file at worldPath lies.
    static std::string nameFor(const std::string& worldPath);
    // "<worldPath>.before-restore": where a restore puts the world file it replaces (another free
    // name beside it when that one is taken).
    static std::string asideNameFor(const std::string& worldPath);

    // Copies the database that from reads (the world file at worldPath, links followed) whole to its
    // backup, replacing an older backup; what went wrong, in a few words naming the backup, or
    // nothing.
    static std::optional<std::string> write(sqlite3* from, const std::string& worldPath);

    // Puts the backup of the world file at path (links followed) in the file's place, once it has
    // passed every check a world file passes before it is played; the file it replaces, if any, is
    // renamed aside with whatever SQLite kept beside it, never destroyed. Refused, with nothing
    // changed, when there is no backup, when it is not a sound world, or when the world is open in a
    // game.
    static Restoring restore(const std::string& path);
    // A whole copy of from into a hidden, synced file beside target; its name goes into copy. The
    // problem, said as what failed (e.g. "cannot be written") and why, or nothing.
    static std::optional<std::string> copyBeside(sqlite3* from, const std::string& target, std::string& copy,
                                                 const std::string& failed = "cannot be written");

private:
    // The checked backup copied into the world's place, the world put aside first; result says how
    // it went.
    static void putInPlace(const std::string& world, const std::string& backup, Restoring& result);
};

} // namespace trevalon
