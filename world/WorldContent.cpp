// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/WorldContent.hpp"

#include <cstdint>
#include <string_view>

#include <sqlite3.h>

#include "data/GameData.hpp"
#include "world/SqlStatement.hpp"

namespace trevalon {

namespace {

// These words are stored in the table's kind column and compared on reading, so changing one makes
// rowProblem refuse the files already written.
constexpr std::string_view BLOCK = "block";
constexpr std::string_view ITEM = "item";

// The id this game gives key, of kind.
std::optional<int> idOf(std::string_view kind, std::string_view key) {
    // Any kind other than BLOCK is looked up as an item, so callers must have ruled out unknown
    // kinds first.
    return kind == BLOCK ? blockTypeOfKey(key) : itemIdOfKey(key);
}

std::string_view keyOf(std::string_view kind, int id) {
    return kind == BLOCK ? blockKeyOf(id) : itemKeyOf(id);
}

// What is wrong with one row, or nothing.
std::optional<std::string> rowProblem(const std::string& kind, const SqlStatement& row) {
    if (kind != BLOCK && kind != ITEM) {
        return "it holds content of a kind this game does not know ('" + kind + "')";
    }
    const std::string key = row.text(2);
    const std::optional<int> ours = idOf(kind, key);
    if (!ours) {
        return "it holds an " + kind + " '" + key + "' that this game does not know";
    }
    // The upper bound is exclusive, so the range admits one value: if this game's id is 7, only 7
    // lies in 7 to 8. Widening to 64 bits before adding 1 keeps the largest int from overflowing.
    const std::optional<std::int64_t> theirs = row.integer(1, *ours, std::int64_t{*ours} + 1);
    if (!theirs || keyOf(kind, *ours) != key) {
        return "it numbers its content otherwise than this game (" + kind + " '" + key + "')";
    }
    return std::nullopt;
}

} // namespace

// The keys are the game's own constants, checked at compile time to be lower-case words.
std::string WorldContent::rowsStatement() {
    // Builds one list for a single INSERT, in the form ('block', 3, 'a'), ('item', 4, 'b'); the
    // comma goes before each row but the first.
    std::string rows;
    const auto add = [&](std::string_view kind, int id, std::string_view key) {
        rows += std::string(rows.empty() ? "" : ", ") + "('" + std::string(kind) + "', " +
                std::to_string(id) + ", '" + std::string(key) + "')";
    };
    for (const BlockInfo& block : blockTable) {
        add(BLOCK, block.id, block.key);
    }
    for (const ItemInfo& item : itemTable) {
        add(ITEM, item.id, item.key);
    }
    // Ends without a semicolon, which WorldFile adds when it joins this to other statements.
    return "INSERT INTO content VALUES " + rows;
}

// Only rows present in the file are judged: a block or item of this game that the file does not
// list is no problem.
std::optional<std::string> WorldContent::problemIn(sqlite3* db) {
    SqlStatement rows(db, "SELECT kind, id, key FROM content");
    if (!rows.ready()) {
        return std::string(sqlite3_errmsg(db));
    }
    int result = SQLITE_ROW;
    while ((result = rows.step()) == SQLITE_ROW) {
        if (std::optional<std::string> problem = rowProblem(rows.text(0), rows)) {
            return problem;
        }
    }
    // The loop also ends on a read error; without this test a table read halfway would pass as
    // matching.
    if (result != SQLITE_DONE) {
        return std::string(sqlite3_errmsg(db));
    }
    return std::nullopt;
}

} // namespace trevalon
