// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/WorldContent.hpp"

#include <string_view>

#include <sqlite3.h>

#include "data/GameData.hpp"

namespace {

constexpr std::string_view BLOCK = "block";
constexpr std::string_view ITEM = "item";

// The id this game gives key, of kind.
std::optional<int> idOf(std::string_view kind, std::string_view key) {
    return kind == BLOCK ? blockTypeOfKey(key) : itemIdOfKey(key);
}

std::string_view keyOf(std::string_view kind, int id) {
    return kind == BLOCK ? blockKeyOf(id) : itemKeyOf(id);
}

std::string textOf(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// What is wrong with one row, or nothing.
std::optional<std::string> rowProblem(const std::string& kind, sqlite3_stmt* row) {
    if (kind != BLOCK && kind != ITEM) {
        return "it holds content of a kind this game does not know ('" + kind + "')";
    }
    const std::string key = textOf(row, 2);
    const std::optional<int> ours = idOf(kind, key);
    if (!ours) {
        return "it holds an " + kind + " '" + key + "' that this game does not know";
    }
    const bool numbered = sqlite3_column_type(row, 1) == SQLITE_INTEGER;
    const sqlite3_int64 theirs = sqlite3_column_int64(row, 1);
    if (!numbered || theirs != *ours || keyOf(kind, *ours) != key) {
        return "it numbers its content otherwise than this game (" + kind + " '" + key + "')";
    }
    return std::nullopt;
}

} // namespace

// The keys are the game's own constants, checked at compile time to be lower-case words.
std::string WorldContent::rowsStatement() {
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
    return "INSERT INTO content VALUES " + rows;
}

std::optional<std::string> WorldContent::problemIn(sqlite3* db) {
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT kind, id, key FROM content", -1, &rows, nullptr) != SQLITE_OK) {
        return std::string(sqlite3_errmsg(db));
    }
    std::optional<std::string> problem;
    int result = SQLITE_ROW;
    while (!problem && (result = sqlite3_step(rows)) == SQLITE_ROW) {
        problem = rowProblem(textOf(rows, 0), rows);
    }
    if (!problem && result != SQLITE_DONE) {
        problem = std::string(sqlite3_errmsg(db));
    }
    sqlite3_finalize(rows);
    return problem;
}
