// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

struct sqlite3;

namespace trevalon {

// The content table of a world file: every block and item id the file's records use, with its stable
// key. Records store ids as numbers; the table is what lets a game whose numbering differs read them
// by key, and what lets this game refuse a file that numbers its content otherwise, instead of
// misreading it.
class WorldContent {
public:
    // The statement that fills the table (see WorldSchema) with this game's ids and keys.
    static std::string rowsStatement();
    // What keeps the file open in db from being read with this game's ids, in a few words; nothing
    // when every row names an id as this game does.
    static std::optional<std::string> problemIn(sqlite3* db);
};

} // namespace trevalon
