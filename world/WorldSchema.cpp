// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/WorldSchema.hpp"

#include <algorithm>
#include <vector>

#include <sqlite3.h>

#include "world/SqlStatement.hpp"

namespace trevalon {

namespace {

// SQLite keeps each CREATE statement as it was written, so the texts identify the tables whole:
// their columns, types, constraints and keys.
struct Table {
    const char* name;
    const char* sql;
    int since; // the first world format that has it
};
const Table TABLES[] = {
    {"chunk",
     "CREATE TABLE chunk(x INTEGER NOT NULL, y INTEGER NOT NULL, data BLOB NOT NULL, PRIMARY KEY(x, y))"
     " WITHOUT ROWID",
     1},
    {"content",
     "CREATE TABLE content(kind TEXT NOT NULL, id INTEGER NOT NULL, key TEXT NOT NULL, PRIMARY KEY(kind, id))"
     " WITHOUT ROWID",
     2},
    {"world", "CREATE TABLE world(key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID", 1},
};
constexpr std::size_t TABLE_COUNT = sizeof TABLES / sizeof TABLES[0];

struct Object {
    std::string type;
    std::string name;
    std::string sql;
};

const Table* tableNamed(const std::string& name, int format) {
    for (const Table& table : TABLES) {
        if (name == table.name && table.since <= format) {
            return &table;
        }
    }
    return nullptr;
}

// The first thing in objects that the game did not make, in a few words.
std::optional<std::string> strangerIn(const std::vector<Object>& objects, int format) {
    for (const Object& object : objects) {
        const Table* table = tableNamed(object.name, format);
        if (table == nullptr) {
            return "it holds a " + object.type + " '" + object.name + "' of another's making";
        }
        if (object.type != "table") {
            return "its '" + object.name + "' is a " + object.type + ", not the game's table";
        }
        if (object.sql != table->sql) {
            return "its table '" + object.name + "' has other columns or keys than the game's";
        }
    }
    for (const Table& table : TABLES) {
        const auto named = [&](const Object& object) { return object.name == table.name; };
        if (table.since <= format && std::none_of(objects.begin(), objects.end(), named)) {
            return std::string("it has no table '") + table.name + "'";
        }
    }
    return std::nullopt;
}

} // namespace

std::string WorldSchema::createStatements() {
    return upgradeStatements(0);
}

std::string WorldSchema::upgradeStatements(int format) {
    std::string statements;
    for (const Table& table : TABLES) {
        if (table.since > format) {
            statements += std::string(table.sql) + ";";
        }
    }
    return statements;
}

std::optional<std::string> WorldSchema::problemIn(sqlite3* db, int format) {
    SqlStatement schema(db, "SELECT type, name, sql FROM sqlite_schema ORDER BY type, name");
    if (!schema.ready()) {
        return std::string(sqlite3_errmsg(db));
    }
    std::vector<Object> objects;
    int result = SQLITE_ROW;
    // A few more than the game's own are enough to name the first stranger.
    while (objects.size() <= TABLE_COUNT + 8 && (result = schema.step()) == SQLITE_ROW) {
        objects.push_back(Object{schema.text(0), schema.text(1), schema.text(2)});
    }
    if (result != SQLITE_DONE && result != SQLITE_ROW) {
        return std::string(sqlite3_errmsg(db));
    }
    return strangerIn(objects, format);
}

} // namespace trevalon
