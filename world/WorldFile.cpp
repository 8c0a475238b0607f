/*
 * Keeps one world in a single SQLite database file: its seed, the player's record and the records
 * of chunks, stored as opaque bytes. Opening goes through checks on the path, then an exclusive
 * lock held for the object's lifetime, then either a read-only inspection of an existing world or
 * the creation of a new one in an empty file. Only a WorldFile that passed all of this is handed
 * out; a refusal carries a one-line message instead. Reads and saves then share one connection,
 * and a save is a single transaction. Failures inside SQLite leave their text in the shared error
 * member.
 */
#include "world/WorldFile.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The literal's own terminating zero counts in sizeof, so 16 bytes are compared: 15 characters and
// the zero.
constexpr char SQLITE_MAGIC[] = "SQLite format 3"; // followed by a zero byte
constexpr std::size_t HEADER_BYTES = 100;
// "saves/a" gives "saves", "a" gives "." and "/a" gives "/"; without the case for slash 0 the last
// would give an empty path.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string reason(int number) {
    return std::strerror(number);
}

// A statement that finalizes itself.
class Statement {
public:
    // The result code can be ignored because SQLite sets the statement to null when preparing
    // fails, which ready() reports; finalizing null does nothing.
    Statement(sqlite3* db, const char* text) { sqlite3_prepare_v2(db, text, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ready() const { return statement != nullptr; }
    sqlite3_stmt* get() const { return statement; }
    int step() { return sqlite3_step(statement); }

    // Copies the bytes out, since SQLite's pointer is valid only until the statement steps, resets
    // or is finalized. SQLite returns null for a NULL value and for a blob of zero length, so both
    // become an empty vector.
    std::vector<std::uint8_t> blob(int column) const {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(statement, column));
        const int size = sqlite3_column_bytes(statement, column);
        return bytes == nullptr ? std::vector<std::uint8_t>{}
                                : std::vector<std::uint8_t>(bytes, bytes + size);
    }

private:
    sqlite3_stmt* statement = nullptr;
};

// The number a pragma answers, or nothing when it cannot be read.
std::optional<std::int64_t> pragmaNumber(sqlite3* db, const char* pragma) {
    sqlite3_stmt* statement = nullptr;
    std::optional<std::int64_t> value;
    if (sqlite3_prepare_v2(db, pragma, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        value = sqlite3_column_int64(statement, 0);
    }
    sqlite3_finalize(statement);
    return value;
}

// A connection that closes itself.
struct Connection {
    sqlite3* db = nullptr;
    // SQLite usually hands out a handle even when opening fails, so the close is needed on that
    // path too; closing null does nothing.
    ~Connection() { sqlite3_close(db); }
};

// The value column has BLOB affinity, which converts nothing: the seed stays an integer beside the
// player's blob, and inspect relies on that when it checks the seed's type.
const char* const SCHEMA = "CREATE TABLE world(key TEXT PRIMARY KEY, value BLOB NOT NULL) WITHOUT ROWID;"
                           "CREATE TABLE chunk(x INTEGER NOT NULL, y INTEGER NOT NULL, data BLOB NOT NULL,"
                           " PRIMARY KEY(x, y)) WITHOUT ROWID;";

} // namespace

// Takes ownership of the descriptor, which carries the lock until the destructor closes it.
WorldFile::WorldFile(std::string path, int lockDescriptor)
    : filePath(std::move(path)), lock(lockDescriptor) {}

WorldFile::~WorldFile() {
    sqlite3_close(db); // before the lock goes: SQLite's own locks live on the same file
    if (lock >= 0) {
        ::close(lock);
    }
}

// Checks run from the cheapest to those that need the lock, so that each refusal can name its own
// cause. A missing file is not a refusal: it is created empty, and claim turns an empty file into
// a new world.
WorldFile::Opening WorldFile::open(const std::string& path, std::optional<std::int32_t> askedSeed,
                                   std::int32_t newSeed) {
    const auto refused = [&](const std::string& problem) {
        return Opening{nullptr, "trevalon: " + path + ": " + problem};
    };
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno != ENOENT) {
            return refused("cannot be reached (" + reason(errno) + ")");
        }
        struct stat folder {};
        if (::stat(folderOf(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
            return refused("its folder does not exist");
        }
    } else if (S_ISDIR(status.st_mode)) {
        return refused("is a folder, not a world file");
    } else if (!S_ISREG(status.st_mode)) {
        return refused("is not a regular file");
    }
    // status starts zeroed and a regular file has type bits in st_mode, so zero here means that
    // stat found nothing.
    const bool exists = status.st_mode != 0;
    const auto folderWritable = [&] { return ::access(folderOf(path).c_str(), W_OK) == 0; };
    // The journal of every save is written beside the world.
    const std::string folderProblem = "its folder cannot be written";
    if (!exists && !folderWritable()) {
        return refused(folderProblem + " (" + reason(errno) + ")");
    }
    // Close-on-exec keeps a child program from inheriting the descriptor, which would hold the
    // lock after the game has closed its own.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        // Saved first because the second open overwrites errno. That open only tells a file that
        // can be read but not written from one that cannot be read either.
        const int error = errno;
        const int readable = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (readable >= 0) {
            ::close(readable);
            return refused("cannot be written (" + reason(error) + ")");
        }
        return refused("cannot be read (" + reason(error) + ")");
    }
    if (exists && !folderWritable()) {
        const int error = errno;
        ::close(descriptor);
        return refused(folderProblem + " (" + reason(error) + ")");
    }
    // From here the object owns the descriptor, so a refusal by claim closes the connection and
    // releases the lock through the destructor.
    std::unique_ptr<WorldFile> file(new WorldFile(path, descriptor));
    if (const std::optional<std::string> problem = file->claim(askedSeed, newSeed)) {
        return refused(*problem);
    }
    return Opening{std::move(file), ""};
}

std::optional<std::string> WorldFile::claim(std::optional<std::int32_t> askedSeed, std::int32_t newSeed) {
    // Does not wait: a lock held through another open of the file fails at once with EWOULDBLOCK.
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? "is open in another game" : "cannot be locked (" + reason(errno) + ")";
    }
    struct stat status {};
    if (::fstat(lock, &status) != 0) {
        return "cannot be read (" + reason(errno) + ")";
    }
    // Measured only under the lock, as another game could be filling the file before that. An
    // existing file of 0 bytes counts as new, just like one that open has just made.
    created = status.st_size == 0;
    if (!created) {
        if (std::optional<std::string> problem = inspect(askedSeed)) {
            return problem;
        }
    }
    if (std::optional<std::string> problem = connect()) {
        return problem;
    }
    if (created) {
        // Made whole under a rollback journal: a game killed meanwhile leaves an empty file, which
        // becomes a new world again. Only then are saves journaled ahead.
        if (std::optional<std::string> problem = create(askedSeed.value_or(newSeed))) {
            return problem;
        }
    }
    // Comes after inspect because switching the journal mode can write to the file, which must not
    // happen to a file that is refused.
    if (!run("PRAGMA journal_mode = WAL")) {
        return "cannot be opened (" + error + ")";
    }
    return std::nullopt;
}

// Reads the first bytes itself, then checks the contents through a connection that cannot write:
// nothing here may change a file that turns out not to be a playable world.
std::optional<std::string> WorldFile::inspect(std::optional<std::int32_t> askedSeed) {
    unsigned char header[HEADER_BYTES] = {};
    const ssize_t read = ::pread(lock, header, sizeof header, 0);
    if (read < 0) {
        return "cannot be read (" + reason(errno) + ")";
    }
    // Under 16 bytes or with another beginning, the file is no SQLite database; from 16 to 99
    // bytes with the right beginning, it is one whose 100-byte header is cut off.
    if (static_cast<std::size_t>(read) < sizeof SQLITE_MAGIC ||
        std::memcmp(header, SQLITE_MAGIC, sizeof SQLITE_MAGIC) != 0) {
        return std::string("is not a Trevalon world (not an SQLite database)");
    }
    if (static_cast<std::size_t>(read) < HEADER_BYTES) {
        return std::string("is damaged (cut short)");
    }
    // The stamps are read through SQLite: the file's own header lags behind the journal of the last
    // saves until they are copied into it.
    Connection reader;
    if (sqlite3_open_v2(filePath.c_str(), &reader.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        return "cannot be read (" + std::string(sqlite3_errmsg(reader.db)) + ")";
    }
    // SQLite answers 0 for a stamp that was never set, so a missing value here means that the read
    // itself failed.
    const std::optional<std::int64_t> application = pragmaNumber(reader.db, "PRAGMA application_id");
    const std::optional<std::int64_t> format = pragmaNumber(reader.db, "PRAGMA user_version");
    if (!application || !format) {
        return "is damaged (" + std::string(sqlite3_errmsg(reader.db)) + ")";
    }
    if (*application != APPLICATION_ID) {
        return std::string("is another program's SQLite database, not a Trevalon world");
    }
    // Only a higher format is refused; an equal or lower one goes on to the content checks.
    if (*format > FORMAT) {
        return "was saved by a newer Trevalon (world format " + std::to_string(*format) +
               ", this game reads " + std::to_string(FORMAT) + ")";
    }
    Statement check(reader.db, "PRAGMA quick_check");
    if (!check.ready() || check.step() != SQLITE_ROW) {
        return "is damaged (" + std::string(sqlite3_errmsg(reader.db)) + ")";
    }
    // The text belongs to the statement, so it is copied into a string before anything is cut from
    // it. A sound database answers the single row "ok"; otherwise the rows describe the findings.
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict == nullptr || std::strcmp(verdict, "ok") != 0) {
        const std::string text = verdict != nullptr ? verdict : "no verdict";
        return "is damaged (" + text.substr(0, text.find('\n')) + ")"; // its first finding: one line
    }
    Statement seed(reader.db, "SELECT value FROM world WHERE key = 'seed'");
    if (!seed.ready() || seed.step() != SQLITE_ROW || sqlite3_column_type(seed.get(), 0) != SQLITE_INTEGER) {
        return std::string("is damaged (it holds no seed)");
    }
    worldSeed = static_cast<std::int32_t>(sqlite3_column_int64(seed.get(), 0));
    if (askedSeed && *askedSeed != worldSeed) {
        return "holds the world of seed " + std::to_string(worldSeed) + ", not of seed " +
               std::to_string(*askedSeed);
    }
    return std::nullopt;
}

std::optional<std::string> WorldFile::connect() {
    // Opens without the create flag, as open has already made the file; SQLite takes an empty file
    // as an empty database. After a failure the handle still supplies the message and is closed by
    // the destructor.
    if (sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        return "cannot be opened (" + std::string(sqlite3_errmsg(db)) + ")";
    }
    // A save is whole or absent, after a crash or a power cut alike.
    if (!run("PRAGMA synchronous = FULL")) {
        return "cannot be opened (" + error + ")";
    }
    return std::nullopt;
}

std::optional<std::string> WorldFile::create(std::int32_t seed) {
    worldSeed = seed;
    const std::string stamp = "PRAGMA application_id = " + std::to_string(APPLICATION_ID) +
                              "; PRAGMA user_version = " + std::to_string(FORMAT) + ";";
    const std::string statements = std::string("BEGIN IMMEDIATE;") + SCHEMA + stamp +
                                   "INSERT INTO world VALUES ('seed', " + std::to_string(seed) + "); COMMIT;";
    if (!run(statements.c_str())) {
        run("ROLLBACK");
        return "cannot be written (" + error + ")";
    }
    return std::nullopt;
}

// Runs one or several statements separated by semicolons and stops at the first that fails. The
// message is allocated by SQLite and must be released with its own free function.
bool WorldFile::run(const char* statement) {
    char* message = nullptr;
    if (sqlite3_exec(db, statement, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : sqlite3_errmsg(db);
        sqlite3_free(message);
        return false;
    }
    return true;
}

// Returns false so that callers can report and leave in one expression. Call it before any other
// use of the connection, because sqlite3_errmsg describes the latest call.
bool WorldFile::fail(const char* what) {
    error = std::string(what) + ": " + sqlite3_errmsg(db);
    return false;
}

// Three outcomes: the stored record, an empty vector when the chunk has no row, and nothing when
// reading failed, with the cause in error.
std::optional<std::vector<std::uint8_t>> WorldFile::chunk(GridPoint at) {
    Statement select(db, "SELECT data FROM chunk WHERE x = ? AND y = ?");
    if (!select.ready()) {
        fail("reading a chunk");
        return std::nullopt;
    }
    sqlite3_bind_int(select.get(), 1, at.x);
    sqlite3_bind_int(select.get(), 2, at.y);
    const int result = select.step();
    if (result == SQLITE_DONE) {
        return std::vector<std::uint8_t>{};
    }
    if (result != SQLITE_ROW) {
        fail("reading a chunk");
        return std::nullopt;
    }
    return select.blob(0);
}

std::vector<GridPoint> WorldFile::chunkCoordinates() {
    std::vector<GridPoint> points;
    Statement select(db, "SELECT x, y FROM chunk");
    while (select.ready() && select.step() == SQLITE_ROW) {
        points.push_back({sqlite3_column_int(select.get(), 0), sqlite3_column_int(select.get(), 1)});
    }
    return points;
}

// Empty for a world without a player row, such as one just created, since create writes only the
// seed.
std::vector<std::uint8_t> WorldFile::player() {
    Statement select(db, "SELECT value FROM world WHERE key = 'player'");
    if (select.ready() && select.step() == SQLITE_ROW) {
        return select.blob(0);
    }
    return {};
}

bool WorldFile::write(const WorldSave& save) {
    // Takes the write lock at the start, so a conflict with another writer shows before any change
    // is made.
    if (!run("BEGIN IMMEDIATE")) {
        return false;
    }
    // Running the steps in a lambda brings every early return to the one place that commits or
    // rolls back, and finalizes the statements before that happens.
    const auto written = [&] {
        // The delete precedes the inserts, so the chunks of this same save survive it.
        if (save.forgetChunks && !run("DELETE FROM chunk")) {
            return false;
        }
        Statement insert(db, "INSERT OR REPLACE INTO chunk VALUES (?, ?, ?)");
        if (!insert.ready()) {
            return fail("saving a chunk");
        }
        for (const auto& [at, data] : save.chunks) {
            sqlite3_bind_int(insert.get(), 1, at.x);
            sqlite3_bind_int(insert.get(), 2, at.y);
            // SQLITE_STATIC makes SQLite read the bytes in place without a copy; save outlives the
            // statement, so they stay valid through the step.
            sqlite3_bind_blob(insert.get(), 3, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
            if (insert.step() != SQLITE_DONE) {
                return fail("saving a chunk");
            }
            // A statement that has been stepped refuses new bindings until it is reset, so the
            // next chunk depends on this.
            sqlite3_reset(insert.get());
        }
        // An empty player record leaves the row of an earlier save as it was.
        if (save.player.empty()) {
            return true;
        }
        Statement player(db, "INSERT OR REPLACE INTO world VALUES ('player', ?)");
        if (!player.ready()) {
            return fail("saving the player");
        }
        sqlite3_bind_blob(player.get(), 1, save.player.data(), static_cast<int>(save.player.size()),
                          SQLITE_STATIC);
        return player.step() == SQLITE_DONE || fail("saving the player");
    }();
    if (!written || !run("COMMIT")) {
        // ROLLBACK can fail in turn, for instance when SQLite has already rolled back by itself,
        // and run would then replace the message that explains the failed save.
        const std::string reasonKept = error;
        run("ROLLBACK");
        error = reasonKept;
        return false;
    }
    return true;
}
