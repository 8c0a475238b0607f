// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace trevalon {

// The tables of a world file, exactly as the game makes them. A file is played only when it holds
// these and nothing else: a trigger, a view, an index or a table of another's making could change
// what a save does, and a table of other columns or keys could not take the game's saves.
class WorldSchema {
public:
    // The statements that make the tables of a new world, of the newest format.
    static std::string createStatements();
    // The statements that make what a world of format has not and the newest format has.
    static std::string upgradeStatements(int format);
    // What is wrong with the schema of the file open in db, a world of format, in a few words;
    // nothing when it is the game's own for that format.
    static std::optional<std::string> problemIn(sqlite3* db, int format);
};

} // namespace trevalon
