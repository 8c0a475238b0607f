// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/SqlStatement.hpp"

#include <sqlite3.h>

namespace trevalon {

SqlStatement::SqlStatement(sqlite3* db, const char* text) {
    // A failed prepare leaves the statement null, which ready() reports and sqlite3_finalize
    // accepts.
    sqlite3_prepare_v2(db, text, -1, &statement, nullptr);
}

SqlStatement::SqlStatement(SafeConnection& connection, const char* text)
    : statement(connection.prepared(text)), kept(true) {}

SqlStatement::~SqlStatement() {
    if (kept) {
        // The connection still owns a kept statement, so it is not finalized here. A reset alone
        // would leave the parameters bound.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    } else {
        sqlite3_finalize(statement);
    }
}

int SqlStatement::step() {
    return sqlite3_step(statement);
}

std::vector<std::uint8_t> SqlStatement::blob(int column) const {
    const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
    // Asked after the blob call, which may convert the value and so change its size. A zero-length
    // blob gives a null pointer, hence an empty vector, as NULL does.
    const int size = sqlite3_column_bytes(statement, column);
    return bytes == nullptr ? std::vector<std::uint8_t>{} : std::vector<std::uint8_t>(bytes, bytes + size);
}

std::string SqlStatement::text(int column) const {
    const unsigned char* characters = sqlite3_column_text(statement, column);
    return characters != nullptr ? reinterpret_cast<const char*>(characters) : "";
}

std::optional<std::int64_t> SqlStatement::integer(int column, std::int64_t low, std::int64_t high) const {
    // Checked before reading, since sqlite3_column_int64 would turn text or a real into a number.
    if (sqlite3_column_type(statement, column) != SQLITE_INTEGER) {
        return std::nullopt;
    }
    const std::int64_t value = sqlite3_column_int64(statement, column);
    // With low 0 and high 256, 255 passes and 256 gives nothing.
    return value >= low && value < high ? std::optional<std::int64_t>(value) : std::nullopt;
}

} // namespace trevalon
