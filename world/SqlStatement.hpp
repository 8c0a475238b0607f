// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "world/SafeConnection.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace trevalon {

// A statement used once: prepared here and finalized after, or one the connection keeps, which is
// reset after, so that no read stays open between two uses.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const char* text);
    SqlStatement(SafeConnection& connection, const char* text);
    ~SqlStatement();
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    bool ready() const { return statement != nullptr; }
    sqlite3_stmt* get() const { return statement; }
    int step();

    std::vector<std::uint8_t> blob(int column) const;
    // The column's text; empty for none.
    std::string text(int column) const;
    // The column's number when it holds an integer within [low, high).
    std::optional<std::int64_t> integer(int column, std::int64_t low, std::int64_t high) const;

private:
    sqlite3_stmt* statement = nullptr;
    bool kept = false;
};

} // namespace trevalon
