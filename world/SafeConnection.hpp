// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace trevalon {

// An SQLite connection to a world file that may come from anyone: nothing stored in the file runs
// (no triggers, no views, no functions the schema names, no extensions), the file's schema cannot be
// written through SQL, and no value it holds can make the game allocate more than a record needs.
// Closes itself.
class SafeConnection {
public:
    enum class Mode {
        // Reads a file that has no journal or WAL beside it, and makes none: nothing is locked or
        // created, so a file that turns out not to be playable is left exactly as it was.
        Inspect,
        // Reads a file beside which a killed game left its journal or WAL, as the game would read it:
        // SQLite rolls the journal back, or reads the WAL, but leaves the WAL as it is at the end.
        Recover,
        // Reads and writes; SQLite rolls back a journal, or takes up a WAL, that a killed game left.
        ReadWrite,
    };

    SafeConnection() = default;
    SafeConnection(const SafeConnection&) = delete;
    SafeConnection& operator=(const SafeConnection&) = delete;
    SafeConnection(SafeConnection&& other) noexcept;
    SafeConnection& operator=(SafeConnection&& other) noexcept;
    ~SafeConnection();

    // Opens path; false with the reason in problem() when it cannot be opened.
    bool open(const std::string& path, Mode mode);
    void close();

    sqlite3* get() const { return db; }
    // The statement for sql, prepared the first time it is asked for and kept until the connection
    // closes; reset, with its parameters cleared, every time it is handed out. Null when sql cannot be
    // prepared.
    sqlite3_stmt* prepared(const char* sql);
    // SQLite's words for the last failure on this connection.
    std::string problem() const;

    // The longest string or blob the game reads from a world: a chunk record is a few KiB, and a
    // hostile file must not make one read take gigabytes.
    static constexpr int LONGEST_VALUE = 1 << 20;

private:
    bool harden();

    sqlite3* db = nullptr;
    std::string openProblem;
    std::vector<std::pair<std::string, sqlite3_stmt*>> statements; // finalized before db closes
};

} // namespace trevalon
