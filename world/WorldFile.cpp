// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/WorldFile.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "data/GameData.hpp"
#include "world/FilePlace.hpp"
#include "world/SqlStatement.hpp"
#include "world/WorldBackup.hpp"
#include "world/WorldContent.hpp"
#include "world/WorldFileCheck.hpp"
#include "world/WorldSchema.hpp"

namespace trevalon {

namespace {

// What SQLite keeps beside a database: its rollback journal, its WAL and the WAL's index.
constexpr const char* SIDE_FILES[] = {"-journal", "-wal", "-shm"};

std::string reason(int number) {
    return std::strerror(number);
}

std::int64_t nanoseconds(const timespec& time) {
    return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

WorldFile::WorldFile(std::string path, std::string real, int lockDescriptor)
    : filePath(std::move(path)), realPath(std::move(real)), lock(lockDescriptor) {}

WorldFile::~WorldFile() {
    connection.close(); // before the lock goes: SQLite's own locks live on the same file
    if (lock >= 0) {
        ::close(lock);
    }
}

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
        if (::stat(FilePlace::folderOf(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
            return refused("its folder does not exist");
        }
    } else if (S_ISDIR(status.st_mode)) {
        return refused("is a folder, not a world file");
    } else if (!S_ISREG(status.st_mode)) {
        return refused("is not a regular file");
    }
    const bool existed = status.st_mode != 0;
    // SQLite follows links and keeps its journal beside the file itself, so that is the folder
    // that must take it.
    const std::string real = existed ? FilePlace::resolved(path) : path;
    const auto folderWritable = [&] { return ::access(FilePlace::folderOf(real).c_str(), W_OK) == 0; };
    std::vector<std::string> sideFilesBefore;
    for (const char* side : SIDE_FILES) {
        if (FilePlace::exists(real + side)) {
            sideFilesBefore.push_back(real + side);
        }
    }
    const std::string folderProblem = "its folder cannot be written";
    if (!existed && !folderWritable()) {
        return refused(folderProblem + " (" + reason(errno) + ")");
    }
    const int descriptor = existed ? ::open(real.c_str(), O_RDWR | O_CLOEXEC)
                                   : ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        const int error = errno;
        const int readable = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
        if (readable >= 0) {
            ::close(readable);
            return refused("cannot be written (" + reason(error) + ")");
        }
        return refused((existed ? "cannot be read (" : "cannot be made (") + reason(error) + ")");
    }
    if (existed && !folderWritable()) {
        const int error = errno;
        ::close(descriptor);
        return refused(folderProblem + " (" + reason(error) + ")");
    }
    std::unique_ptr<WorldFile> file(
        new WorldFile(path, existed ? real : FilePlace::resolved(path), descriptor));
    if (const std::optional<std::string> problem = file->claim(askedSeed, newSeed)) {
        file->leaveAsFound(existed, sideFilesBefore);
        return refused(*problem);
    }
    return Opening{std::move(file), ""};
}

void WorldFile::leaveAsFound(bool existed, const std::vector<std::string>& sideFilesBefore) {
    connection.close();
    if (!locked) {
        return; // another game holds the file: what lies beside it is that game's
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(lock, &held) != 0 || ::stat(realPath.c_str(), &named) != 0 || held.st_ino != named.st_ino ||
        held.st_dev != named.st_dev) {
        return; // the path names another file now: nothing there is the game's
    }
    for (const char* side : SIDE_FILES) {
        const std::string beside = realPath + side;
        if (std::find(sideFilesBefore.begin(), sideFilesBefore.end(), beside) == sideFilesBefore.end()) {
            ::unlink(beside.c_str());
        }
    }
    if (!existed) {
        ::unlink(realPath.c_str());
    }
}

std::optional<std::string> WorldFile::claim(std::optional<std::int32_t> askedSeed, std::int32_t newSeed) {
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        return errno == EWOULDBLOCK ? "is open in another game" : "cannot be locked (" + reason(errno) + ")";
    }
    locked = true;
    created = sizeOnDisk() == 0;
    if (!created) {
        WorldFileCheck check(lock, realPath);
        if (std::optional<std::string> problem = check.run(askedSeed)) {
            return problem;
        }
        worldSeed = check.seed();
        fileFormat = check.format();
        // A world killed while it was being made goes back to nothing: it is made anew.
        created = check.emptied();
    }
    if (std::optional<std::string> problem = connect()) {
        return problem;
    }
    if (created) {
        // Made whole under a rollback journal: a game killed meanwhile leaves an empty file, or one
        // whose journal takes it back to empty, which becomes a new world again. Only then are saves
        // journaled ahead.
        if (std::optional<std::string> problem = create(askedSeed.value_or(newSeed))) {
            return problem;
        }
    } else if (fileFormat < FORMAT) {
        if (std::optional<std::string> problem = upgrade()) {
            return problem;
        }
    }
    if (!run("PRAGMA journal_mode = WAL")) {
        return failure("cannot be opened", error);
    }
    stamp = stampNow();
    return std::nullopt;
}

off_t WorldFile::sizeOnDisk() const {
    struct stat status {};
    return ::fstat(lock, &status) == 0 ? status.st_size : -1;
}

std::optional<std::string> WorldFile::connect() {
    if (!connection.open(realPath, SafeConnection::Mode::ReadWrite)) {
        return failure("cannot be opened", connection.problem());
    }
    // A save is whole or absent, after a crash or a power cut alike.
    if (!run("PRAGMA synchronous = FULL")) {
        return failure("cannot be opened", error);
    }
    return std::nullopt;
}

std::optional<std::string> WorldFile::create(std::int32_t seed) {
    worldSeed = seed;
    const std::string stamps = "PRAGMA application_id = " + std::to_string(APPLICATION_ID) +
                               "; PRAGMA user_version = " + std::to_string(FORMAT) + ";";
    const std::string statements = "BEGIN IMMEDIATE;" + WorldSchema::createStatements() +
                                   WorldContent::rowsStatement() + ";" + stamps +
                                   "INSERT INTO world VALUES ('seed', " + std::to_string(seed) + "); COMMIT;";
    if (!run(statements.c_str())) {
        const std::string why = error;
        run("ROLLBACK");
        return failure("cannot be written", why);
    }
    return std::nullopt;
}

// A world of an older format, checked whole, takes what the newest format has in one transaction:
// the content table, filled with this game's ids, which every older world's records used.
std::optional<std::string> WorldFile::upgrade() {
    const std::string statements = "BEGIN IMMEDIATE;" + WorldSchema::upgradeStatements(fileFormat) +
                                   WorldContent::rowsStatement() +
                                   "; PRAGMA user_version = " + std::to_string(FORMAT) + "; COMMIT;";
    if (!run(statements.c_str())) {
        const std::string why = error;
        run("ROLLBACK");
        return failure("cannot be written", why);
    }
    fileFormat = FORMAT;
    return std::nullopt;
}

std::string WorldFile::failure(const std::string& what, const std::string& why, sqlite3* db) const {
    return WorldFileCheck::failure(what, why, db != nullptr ? db : connection.get(), realPath);
}

bool WorldFile::run(const char* statement) {
    char* message = nullptr;
    if (sqlite3_exec(connection.get(), statement, nullptr, nullptr, &message) != SQLITE_OK) {
        error = message != nullptr ? message : connection.problem();
        sqlite3_free(message);
        return false;
    }
    return true;
}

bool WorldFile::fail(const char* what) {
    error = std::string(what) + ": " + connection.problem();
    return false;
}

std::optional<std::vector<std::uint8_t>> WorldFile::chunk(GridPoint at) {
    SqlStatement select(connection, "SELECT data FROM chunk WHERE x = ? AND y = ?");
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
    SqlStatement select(connection, "SELECT x, y FROM chunk");
    while (select.ready() && select.step() == SQLITE_ROW) {
        const std::optional<std::int64_t> x = select.integer(0, 0, WORLD_CHUNKS);
        const std::optional<std::int64_t> y = select.integer(1, 0, WORLD_CHUNKS);
        if (x && y) {
            points.push_back({static_cast<std::int32_t>(*x), static_cast<std::int32_t>(*y)});
        }
    }
    return points;
}

std::vector<std::uint8_t> WorldFile::player() {
    SqlStatement select(connection, "SELECT value FROM world WHERE key = 'player'");
    if (select.ready() && select.step() == SQLITE_ROW &&
        sqlite3_column_type(select.get(), 0) == SQLITE_BLOB) {
        return select.blob(0);
    }
    return {};
}

bool WorldFile::write(const WorldSave& save) {
    if (!stillInPlace()) {
        return false;
    }
    const bool written = writeInPlace(save);
    stamp = stampNow(); // the game's own write, whole or rolled back
    return written;
}

bool WorldFile::writeInPlace(const WorldSave& save) {
    if (!run("BEGIN IMMEDIATE")) {
        return false;
    }
    const auto written = [&] {
        if (save.forgetChunks && !run("DELETE FROM chunk")) {
            return false;
        }
        SqlStatement insert(connection, "INSERT OR REPLACE INTO chunk VALUES (?, ?, ?)");
        if (!insert.ready()) {
            return fail("saving a chunk");
        }
        for (const auto& [at, data] : save.chunks) {
            sqlite3_bind_int(insert.get(), 1, at.x);
            sqlite3_bind_int(insert.get(), 2, at.y);
            const int bound =
                sqlite3_bind_blob(insert.get(), 3, data.data(), static_cast<int>(data.size()), SQLITE_STATIC);
            if (bound != SQLITE_OK || insert.step() != SQLITE_DONE) {
                return fail("saving a chunk");
            }
            sqlite3_reset(insert.get());
        }
        if (save.player.empty()) {
            return true;
        }
        SqlStatement player(connection, "INSERT OR REPLACE INTO world VALUES ('player', ?)");
        if (!player.ready()) {
            return fail("saving the player");
        }
        const int bound = sqlite3_bind_blob(player.get(), 1, save.player.data(),
                                            static_cast<int>(save.player.size()), SQLITE_STATIC);
        return (bound == SQLITE_OK && player.step() == SQLITE_DONE) || fail("saving the player");
    }();
    if (!written || !run("COMMIT")) {
        const std::string reasonKept = error;
        run("ROLLBACK");
        error = reasonKept;
        return false;
    }
    return true;
}

std::optional<std::string> WorldFile::backUp() {
    if (!connection.get()) {
        return WorldBackup::nameFor(realPath) + ": cannot be written (" + error + ")";
    }
    return WorldBackup::write(connection.get(), realPath);
}

std::optional<WorldFileNotice> WorldFile::takeNotice() {
    return std::exchange(notice, std::nullopt);
}

WorldFile::Stamp WorldFile::stampNow() const {
    Stamp now;
    struct stat status {};
    if (::fstat(lock, &status) == 0) {
        now = Stamp{status.st_dev, status.st_ino, status.st_size, nanoseconds(status.st_mtim), 0, 0};
    }
    now.walInode = FilePlace::inodeOf(realPath + "-wal");
    now.shmInode = FilePlace::inodeOf(realPath + "-shm");
    return now;
}

// Between two saves only the game writes into the file, since it holds the lock; what else happened
// to it is found here, from outside: the path names no file or another one, or the file's size or
// time of change moved.
bool WorldFile::stillInPlace() {
    if (writtenByOther || !connection.get()) {
        error = "another program wrote into the world file; the game writes nothing more into it";
        return false;
    }
    struct stat held {};
    struct stat named {};
    if (::fstat(lock, &held) != 0) {
        error = "the world file cannot be reached (" + reason(errno) + ")";
        return false;
    }
    const bool pathNamesAFile = ::stat(realPath.c_str(), &named) == 0;
    const bool pathIsFree = !pathNamesAFile && errno == ENOENT;
    if (pathNamesAFile && named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
        if (held.st_size == stamp.size && nanoseconds(held.st_mtim) == stamp.changedNs) {
            return true;
        }
        letGoOfChangedFile();
        return false;
    }
    if (!pathNamesAFile && !pathIsFree) {
        error = "the world's path cannot be reached (" + reason(errno) + ")";
        return false;
    }
    return moveToOwnFile(pathIsFree);
}

// The file's bytes are another's now: its pages and the game's WAL no longer fit together, so the
// WAL goes unused and nothing of the game's is ever written into the file again.
void WorldFile::letGoOfChangedFile() {
    writtenByOther = true;
    int ignored = 0;
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, &ignored);
    connection.close();
    dropOwnSideFiles();
    error = "another program wrote into the world file; the game writes nothing more into it";
    notice = WorldFileNotice{WorldFileNotice::Kind::WrittenByOther, filePath, ""};
}

// The world can still be read whole through the connection, which holds the file open: it is copied
// into a file of its own at the path, or beside it when another file has taken the path, and the
// game goes on with that file. The old connection's WAL still lies beside the path, where it would
// be taken for the new file's: it goes.
bool WorldFile::moveToOwnFile(bool pathIsFree) {
    const std::optional<std::string> target =
        pathIsFree ? std::optional<std::string>(realPath) : FilePlace::freeNameBeside(realPath);
    if (!target) {
        error = "the world file was replaced and no free name is left beside it";
        return false;
    }
    std::string copy;
    if (const std::optional<std::string> problem = copyWhole(*target, copy)) {
        error = *problem;
        return false;
    }
    connection.close();
    dropOwnSideFiles();
    const std::string original = realPath;
    std::string placed = *target;
    while (!FilePlace::renameWithoutReplacing(copy, placed)) {
        const std::optional<std::string> other =
            errno == EEXIST ? FilePlace::freeNameBeside(realPath) : std::nullopt;
        if (!other) {
            placed = copy; // the copy is the world now, under its own name
            break;
        }
        placed = *other;
    }
    FilePlace::syncFolder(FilePlace::folderOf(placed));
    if (const std::optional<std::string> problem = takeOver(placed)) {
        error = *problem;
        return false;
    }
    notice = placed == original ? WorldFileNotice{WorldFileNotice::Kind::WrittenBack, filePath, ""}
                                : WorldFileNotice{WorldFileNotice::Kind::KeptElsewhere, filePath, placed};
    return true;
}

// A whole copy of the world, through the connection, into a hidden synced file beside target; its
// name goes into copy.
std::optional<std::string> WorldFile::copyWhole(const std::string& target, std::string& copy) {
    return WorldBackup::copyBeside(connection.get(), target, copy, "the world cannot be written back");
}

// Goes on with the world in path: its lock, its connection.
std::optional<std::string> WorldFile::takeOver(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const std::string why = reason(errno);
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        return "the world written back to " + path + " cannot be opened (" + why + ")";
    }
    ::close(lock);
    lock = descriptor;
    realPath = path;
    if (const std::optional<std::string> problem = connect()) {
        return "the world written back to " + path + " " + *problem;
    }
    if (!run("PRAGMA journal_mode = WAL")) {
        return "the world written back to " + path + " cannot be opened (" + error + ")";
    }
    stamp = stampNow();
    return std::nullopt;
}

// Removes the WAL and its index beside the path when they are still the ones the game's connection
// made, never another file's.
void WorldFile::dropOwnSideFiles() const {
    if (stamp.walInode != 0 && FilePlace::inodeOf(realPath + "-wal") == stamp.walInode) {
        ::unlink((realPath + "-wal").c_str());
    }
    if (stamp.shmInode != 0 && FilePlace::inodeOf(realPath + "-shm") == stamp.shmInode) {
        ::unlink((realPath + "-shm").c_str());
    }
}

} // namespace trevalon
