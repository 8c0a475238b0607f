// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/SafeConnection.hpp"

#include <cctype>
#include <cstdio>
#include <utility>

#include <sqlite3.h>

namespace trevalon {

namespace {

// A path as an SQLite URI, every byte that is not plainly safe escaped, so that no '?' or '#' in a
// file name can add a parameter of its own.
std::string uriOf(const std::string& path) {
    std::string uri = "file:";
    for (const char c : path) {
        // isalnum is undefined for negative values, which a plain char above 127 may be.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            uri += c;
        } else {
            // Room for the percent sign, two hex digits and the closing zero: '?' becomes %3F.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            uri += escaped;
        }
    }
    return uri;
}

} // namespace

// The source is left with no handle and no statements, so its destructor releases nothing that now
// belongs here.
SafeConnection::SafeConnection(SafeConnection&& other) noexcept
    : db(std::exchange(other.db, nullptr)), openProblem(std::move(other.openProblem)),
      statements(std::exchange(other.statements, {})) {}

SafeConnection& SafeConnection::operator=(SafeConnection&& other) noexcept {
    if (this != &other) {
        close();
        db = std::exchange(other.db, nullptr);
        openProblem = std::move(other.openProblem);
        statements = std::exchange(other.statements, {});
    }
    return *this;
}

SafeConnection::~SafeConnection() {
    close();
}

// Statements go first, because sqlite3_close refuses a connection that still has some and would
// leave it open. With nothing open this does nothing, so it can be called repeatedly.
void SafeConnection::close() {
    for (const auto& kept : statements) {
        sqlite3_finalize(kept.second);
    }
    statements.clear();
    sqlite3_close(db);
    db = nullptr;
}

bool SafeConnection::open(const std::string& path, Mode mode) {
    close();
    openProblem.clear();
    const bool inspecting = mode == Mode::Inspect;
    // immutable=1 makes SQLite read the file without locks and without looking at a write-ahead
    // log.
    const std::string uri = uriOf(path) + (inspecting ? "?immutable=1" : "");
    // Without the create flag a missing file is an error, not a new database. NOMUTEX leaves it to
    // the caller that one thread at a time uses the connection.
    const int flags =
        SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | (inspecting ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    if (sqlite3_open_v2(uri.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed;
        // the text is copied before that.
        openProblem = db != nullptr ? sqlite3_errmsg(db) : "out of memory";
        close();
        return false;
    }
    int applied = 0;
    // Set before harden, so that even a close after its failure leaves the write-ahead log
    // unmerged.
    if (mode == Mode::Recover &&
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &applied) != SQLITE_OK) {
        openProblem = sqlite3_errmsg(db);
        close();
        return false;
    }
    if (!harden()) {
        openProblem = sqlite3_errmsg(db);
        close();
        return false;
    }
    return true;
}

// The connection keeps ownership, so callers must not finalize the result. Asking again for the
// same sql resets the statement and clears its bindings, which ends any use of it still under way.
sqlite3_stmt* SafeConnection::prepared(const char* sql) {
    for (const auto& [text, statement] : statements) {
        if (text == sql) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
            return statement;
        }
    }
    sqlite3_stmt* statement = nullptr;
    if (db == nullptr ||
        sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    statements.emplace_back(sql, statement);
    return statement;
}

std::string SafeConnection::problem() const {
    // Once open has failed the handle is gone, and the text saved there answers instead.
    return db != nullptr ? sqlite3_errmsg(db) : openProblem;
}

// SQLite's own advice for files from strangers, as far as the library offers it.
bool SafeConnection::harden() {
    const struct {
        int option;
        int value;
    } settings[] = {
        {SQLITE_DBCONFIG_DEFENSIVE, 1},
        {SQLITE_DBCONFIG_ENABLE_TRIGGER, 0},
        {SQLITE_DBCONFIG_ENABLE_VIEW, 0},
        {SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
        {SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0},
        {SQLITE_DBCONFIG_ENABLE_FKEY, 0},
        {SQLITE_DBCONFIG_WRITABLE_SCHEMA, 0},
        {SQLITE_DBCONFIG_DQS_DDL, 0},
        {SQLITE_DBCONFIG_DQS_DML, 0},
    };
    for (const auto& setting : settings) {
        // Starts at -1, which matches no setting, so an option that reports nothing back counts as
        // refused.
        int applied = -1;
        if (sqlite3_db_config(db, setting.option, setting.value, &applied) != SQLITE_OK ||
            applied != setting.value) {
            return false;
        }
    }
    // Strings, blobs and rows longer than this fail with an error, whatever size the file claims.
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, LONGEST_VALUE);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    // A damaged page is found as it is read rather than trusted; no file is mapped into memory.
    return sqlite3_exec(db, "PRAGMA cell_size_check = ON; PRAGMA mmap_size = 0;", nullptr, nullptr,
                        nullptr) == SQLITE_OK;
}

} // namespace trevalon
