// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/WorldFileCheck.hpp"

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "world/FilePlace.hpp"
#include "world/SafeConnection.hpp"
#include "world/SqlStatement.hpp"
#include "world/WorldContent.hpp"
#include "world/WorldFile.hpp"
#include "world/WorldSchema.hpp"

namespace trevalon {

namespace {

constexpr char SQLITE_MAGIC[] = "SQLite format 3"; // followed by a zero byte
constexpr std::size_t HEADER_BYTES = 100;
constexpr std::size_t APPLICATION_ID_AT = 68; // big-endian, in the database header
// Below this much free space SQLite cannot set up a world's WAL and its index.
constexpr unsigned long long NEARLY_FULL_BYTES = 1024 * 1024;

std::string reason(int number) {
    return std::strerror(number);
}

std::uint32_t bigEndian32(const unsigned char* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24U | static_cast<std::uint32_t>(bytes[1]) << 16U |
           static_cast<std::uint32_t>(bytes[2]) << 8U | static_cast<std::uint32_t>(bytes[3]);
}

// The number a pragma answers, or nothing when it cannot be read.
std::optional<std::int64_t> pragmaNumber(sqlite3* db, const char* pragma) {
    SqlStatement statement(db, pragma);
    if (statement.ready() && statement.step() == SQLITE_ROW) {
        return sqlite3_column_int64(statement.get(), 0);
    }
    return std::nullopt;
}

bool isDiskFailure(sqlite3* db) {
    const int code = db != nullptr ? sqlite3_errcode(db) : SQLITE_CANTOPEN;
    return code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_CANTOPEN;
}

} // namespace

WorldFileCheck::WorldFileCheck(int fileDescriptor, std::string path)
    : descriptor(fileDescriptor), realPath(std::move(path)) {}

bool WorldFileCheck::emptied() const {
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && status.st_size == 0;
}

std::string WorldFileCheck::failure(const std::string& what, const std::string& why, sqlite3* db,
                                    const std::string& realPath) {
    struct statvfs disk {};
    if (isDiskFailure(db) && ::statvfs(FilePlace::folderOf(realPath).c_str(), &disk) == 0 &&
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < NEARLY_FULL_BYTES) {
        return what + ": the disk is full (" + why + ")";
    }
    return what + " (" + why + ")";
}

std::string WorldFileCheck::problemOf(const std::string& what, const std::string& why, sqlite3* db) const {
    return failure(what, why, db, realPath);
}

// The first bytes are read by hand: SQLite never sees a file that is not even a database.
std::optional<std::string> WorldFileCheck::run(std::optional<std::int32_t> askedSeed) {
    unsigned char header[HEADER_BYTES] = {};
    const ssize_t read = ::pread(descriptor, header, sizeof header, 0);
    if (read < 0) {
        return "cannot be read (" + reason(errno) + ")";
    }
    if (journalEmptiesIt()) {
        // A world killed while it was being made: SQLite writes the first page last when a new
        // database spills its pages, so the header may not be there yet. Its rollback empties it.
        return recoverAndInspect(askedSeed);
    }
    if (static_cast<std::size_t>(read) < sizeof SQLITE_MAGIC ||
        std::memcmp(header, SQLITE_MAGIC, sizeof SQLITE_MAGIC) != 0) {
        return std::string("is not a Trevalon world (not an SQLite database)");
    }
    if (static_cast<std::size_t>(read) < HEADER_BYTES) {
        return std::string("is damaged (cut short)");
    }
    // The stamp is written when the world is made and never changes, so the header tells it even
    // while the last saves wait in the WAL: another program's journal is never taken up.
    if (bigEndian32(header + APPLICATION_ID_AT) != static_cast<std::uint32_t>(WorldFile::APPLICATION_ID)) {
        return std::string("is another program's SQLite database, not a Trevalon world");
    }
    const bool leftByKilledGame =
        FilePlace::exists(realPath + "-journal") || FilePlace::exists(realPath + "-wal");
    if (!leftByKilledGame) {
        SafeConnection reader;
        if (!reader.open(realPath, SafeConnection::Mode::Inspect)) {
            return problemOf("cannot be read", reader.problem());
        }
        return inspectContents(reader.get(), askedSeed);
    }
    const bool indexExisted = FilePlace::exists(realPath + "-shm");
    std::optional<std::string> problem = recoverAndInspect(askedSeed);
    if (!indexExisted) {
        ::unlink((realPath + "-shm").c_str()); // the WAL's index, made for this reading only
    }
    return problem;
}

// Whether a rollback journal beside the file was written while the file was made from nothing: its
// header says that the database had no page when the transaction began.
bool WorldFileCheck::journalEmptiesIt() const {
    static constexpr unsigned char JOURNAL_MAGIC[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};
    constexpr std::size_t PAGES_AT_START = 16; // big-endian, after the page count and the nonce
    unsigned char header[PAGES_AT_START + 4] = {};
    const int journal = ::open((realPath + "-journal").c_str(), O_RDONLY | O_CLOEXEC);
    if (journal < 0) {
        return false;
    }
    const ssize_t read = ::pread(journal, header, sizeof header, 0);
    ::close(journal);
    return read == static_cast<ssize_t>(sizeof header) &&
           std::memcmp(header, JOURNAL_MAGIC, sizeof JOURNAL_MAGIC) == 0 &&
           bigEndian32(header + PAGES_AT_START) == 0;
}

std::optional<std::string> WorldFileCheck::recoverAndInspect(std::optional<std::int32_t> askedSeed) {
    SafeConnection reader;
    if (!reader.open(realPath, SafeConnection::Mode::Recover)) {
        return problemOf("cannot be read", reader.problem());
    }
    if (!pragmaNumber(reader.get(), "PRAGMA schema_version")) { // the first read takes the journal up
        return problemOf("is damaged", reader.problem(), reader.get());
    }
    if (emptied()) {
        return std::nullopt; // killed while it was made: nothing of it was ever whole
    }
    return inspectContents(reader.get(), askedSeed);
}

std::optional<std::string> WorldFileCheck::inspectContents(sqlite3* db,
                                                           std::optional<std::int32_t> askedSeed) {
    const std::optional<std::int64_t> application = pragmaNumber(db, "PRAGMA application_id");
    const std::optional<std::int64_t> format = pragmaNumber(db, "PRAGMA user_version");
    if (!application || !format) {
        return problemOf("is damaged", sqlite3_errmsg(db), db);
    }
    if (*application != WorldFile::APPLICATION_ID) {
        return std::string("is another program's SQLite database, not a Trevalon world");
    }
    if (*format > WorldFile::FORMAT) {
        return "was saved by a newer Trevalon (world format " + std::to_string(*format) +
               ", this game reads " + std::to_string(WorldFile::FORMAT) + ")";
    }
    if (*format < 1) {
        return std::string("is damaged (it names no world format)");
    }
    fileFormat = static_cast<int>(*format);
    // Before anything reads a table: a view in a table's place would run its own query.
    std::optional<std::string> stranger = WorldSchema::problemIn(db, fileFormat);
    if (!stranger && fileFormat >= 2) {
        stranger = WorldContent::problemIn(db);
    }
    if (stranger) {
        return "is not a world as the game keeps it (" + *stranger + ")";
    }
    SqlStatement check(db, "PRAGMA quick_check");
    if (!check.ready() || check.step() != SQLITE_ROW) {
        return problemOf("is damaged", sqlite3_errmsg(db), db);
    }
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
        const std::string text = verdict != nullptr ? verdict : "no verdict";
        return "is damaged (" + text.substr(0, text.find('\n')) + ")"; // its first finding: one line
    }
    SqlStatement seed(db, "SELECT value FROM world WHERE key = 'seed'");
    const std::optional<std::int64_t> stored =
        seed.ready() && seed.step() == SQLITE_ROW
            ? seed.integer(0, std::numeric_limits<std::int32_t>::min(),
                           std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            : std::nullopt;
    if (!stored) {
        return std::string("is damaged (it holds no seed)");
    }
    worldSeed = static_cast<std::int32_t>(*stored);
    if (askedSeed && *askedSeed != worldSeed) {
        return "holds the world of seed " + std::to_string(worldSeed) + ", not of seed " +
               std::to_string(*askedSeed);
    }
    return std::nullopt;
}

} // namespace trevalon
