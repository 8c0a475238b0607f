// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "world/WorldBackup.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "world/FilePlace.hpp"
#include "world/SafeConnection.hpp"
#include "world/WorldFileCheck.hpp"

namespace trevalon {

namespace {

// What SQLite keeps beside a database; they belong to the file and go where it goes.
constexpr const char* SIDE_FILES[] = {"-wal", "-shm", "-journal"};

std::string reason(int number) {
    return std::strerror(number);
}

// A descriptor closed with its scope, and the lock on it with it.
class OpenFile {
public:
    // A negative descriptor, from an open that failed or was never tried, is accepted too: callers
    // test get() before they call lock().
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    // A second owner would close the same descriptor twice, and the first close would already let
    // the lock go.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    int get() const { return fd; }
    // Whether no other game holds the file.
    bool lock() const { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int fd;
};

// Decides how a backup is read in putInPlace. The -shm file does not count, since it only indexes
// the WAL and holds no data of its own.
bool hasSideFiles(const std::string& path) {
    return FilePlace::exists(path + "-wal") || FilePlace::exists(path + "-journal");
}

// A name that does not exist is passed over: the results of unlink are ignored, so this works
// however far a copy got.
void removeWithSideFiles(const std::string& path) {
    ::unlink(path.c_str());
    for (const char* side : SIDE_FILES) {
        ::unlink((path + side).c_str());
    }
}

// Renames a file and what SQLite keeps beside it; the side files follow only once the file moved.
bool moveWithSideFiles(const std::string& from, const std::string& to) {
    if (!FilePlace::renameWithoutReplacing(from, to)) {
        return false;
    }
    for (const char* side : SIDE_FILES) {
        // SQLite finds these files by the database's name plus the suffix, so they must be renamed
        // in step: moving "w" to "w.before-restore" takes "w-wal" to "w.before-restore-wal". Left
        // behind, a WAL would lie beside whatever file takes the old name next.
        if (FilePlace::exists(from + side)) {
            std::rename((from + side).c_str(), (to + side).c_str());
        }
    }
    return true;
}

// Writes the file's bytes to the disk before its name points at them.
bool syncFile(const std::string& path) {
    // SQLite wrote the file through descriptors of its own, so it is opened once more just to have
    // one for fsync.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

std::string WorldBackup::nameFor(const std::string& worldPath) {
    return worldPath + ".backup";
}

std::string WorldBackup::asideNameFor(const std::string& worldPath) {
    return worldPath + ".before-restore";
}

// The source database is only read. On success the hidden file is the caller's to rename or
// remove; on failure it is already removed here and copy is left as it was.
std::optional<std::string> WorldBackup::copyBeside(sqlite3* from, const std::string& target,
                                                   std::string& copy, const std::string& failed) {
    // Being in the target's folder keeps the later rename within one file system, where it swaps
    // the name in a single step.
    std::string name = FilePlace::folderOf(target) + "/." + FilePlace::baseNameOf(target) + ".XXXXXX";
    // mkstemp writes the name it chose over the six X's in the string itself, and makes the file
    // with mode 0600, hence the wider mode set below.
    const int descriptor = ::mkstemp(name.data());
    if (descriptor < 0) {
        return failed + " (" + reason(errno) + ")";
    }
    ::fchmod(descriptor, 0644);
    ::close(descriptor);
    // SQLite opens the file only after the descriptor above is closed, because closing any
    // descriptor of a file drops all POSIX locks the process holds on it, SQLite's included.
    SafeConnection into;
    bool copied = into.open(name, SafeConnection::Mode::ReadWrite);
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(into.get(), "main", from, "main");
        // A step of -1 copies all remaining pages in one call. Anything but SQLITE_DONE, a busy
        // source among them, counts as failure and is not tried again.
        copied = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        // The finish call stands left of && so that it runs after a failed step too and frees the
        // backup object. With a null backup it does nothing and copied stays false.
        copied = sqlite3_backup_finish(backup) == SQLITE_OK && copied;
    }
    // Taken while the connection is still open, since the backup calls leave their error on the
    // destination and closing ends it.
    const std::string why = into.problem();
    sqlite3* failedOn = copied ? nullptr : into.get();
    std::optional<std::string> problem;
    if (!copied) {
        problem = WorldFileCheck::failure(failed, why, failedOn, name);
    }
    into.close(); // one whole file: what the copy journaled is folded into it
    // Syncing after the close covers the pages that closing wrote as well.
    if (!problem && !syncFile(name)) {
        problem = failed + " to the disk (" + reason(errno) + ")";
    }
    if (problem) {
        removeWithSideFiles(name);
        return problem;
    }
    copy = name;
    return std::nullopt;
}

std::optional<std::string> WorldBackup::write(sqlite3* from, const std::string& worldPath) {
    const std::string target = nameFor(worldPath);
    std::string copy;
    // A failed copy has cleaned up after itself, so there is nothing to remove here.
    if (std::optional<std::string> problem = copyBeside(from, target, copy)) {
        return target + ": " + *problem;
    }
    // Only a whole, synced copy takes the backup's name: an older backup stays until then.
    if (std::rename(copy.c_str(), target.c_str()) != 0) {
        // Kept before the cleanup, whose unlink calls may set errno anew.
        const std::string why = reason(errno);
        removeWithSideFiles(copy);
        return target + ": cannot be written (" + why + ")";
    }
    // Syncing the file covered its bytes; the new name is an entry in the folder, which needs a
    // sync of its own to outlast a power cut.
    FilePlace::syncFolder(FilePlace::folderOf(target));
    return std::nullopt;
}

WorldBackup::Restoring WorldBackup::restore(const std::string& path) {
    Restoring result;
    // With links followed first, the backup is looked for beside the real file, and the exchange
    // renames that file and not the link.
    const std::string world = FilePlace::resolved(path);
    const std::string backup = nameFor(world);
    result.fromPath = backup;
    const auto refused = [&](const std::string& who, const std::string& why) {
        result.problem = "trevalon: " + who + ": " + why + "; nothing was restored";
        return result;
    };
    struct stat status {};
    if (::stat(backup.c_str(), &status) != 0) {
        return refused(backup, errno == ENOENT ? "there is no backup of this world to bring back"
                                               : "cannot be reached (" + reason(errno) + ")");
    }
    if (!S_ISREG(status.st_mode)) {
        return refused(backup, "is not a regular file");
    }
    // Lives until this method returns, so the lock on the backup also covers the copying in
    // putInPlace.
    const OpenFile source(::open(backup.c_str(), O_RDWR | O_CLOEXEC));
    if (source.get() < 0) {
        return refused(backup, "cannot be read (" + reason(errno) + ")");
    }
    if (!source.lock()) {
        return refused(backup, "is open in another game");
    }
    const std::string backupReal = FilePlace::resolved(backup);
    WorldFileCheck check(source.get(), backupReal);
    // No seed is asked for, so the backup is not held to one.
    if (const std::optional<std::string> problem = check.run(std::nullopt)) {
        return refused(backup, *problem);
    }
    // A file can pass the check and still hold no world, as when its making was cut short.
    // WorldFile makes such a file anew; here it would replace a real world with nothing.
    if (check.emptied()) {
        return refused(backup, "is empty");
    }
    putInPlace(world, backupReal, result);
    return result;
}

void WorldBackup::putInPlace(const std::string& world, const std::string& backup, Restoring& result) {
    const auto refused = [&](const std::string& who, const std::string& why) {
        result.problem = "trevalon: " + who + ": " + why + "; nothing was restored";
    };
    struct stat status {};
    // lstat does not follow links, so a link still standing at the resolved path is refused below
    // as no regular file.
    const bool existed = ::lstat(world.c_str(), &status) == 0;
    if (existed && !S_ISREG(status.st_mode)) {
        return refused(world, "is not a regular file");
    }
    // Held for the whole exchange: no game starts on the world meanwhile.
    const OpenFile current(existed ? ::open(world.c_str(), O_RDONLY | O_CLOEXEC) : -1);
    if (existed && (current.get() < 0 || !current.lock())) {
        return refused(world, current.get() < 0 ? "cannot be read (" + reason(errno) + ")"
                                                : "is open in another game");
    }
    SafeConnection reader;
    // Side files may hold changes that the main file lacks, or a journal that must be rolled back
    // first, so their presence selects the recovering mode.
    if (!reader.open(backup,
                     hasSideFiles(backup) ? SafeConnection::Mode::Recover : SafeConnection::Mode::Inspect)) {
        return refused(backup, "cannot be read (" + reader.problem() + ")");
    }
    std::string copy;
    // The copy is finished before the world is touched: any failure up to here leaves the world
    // under its own name.
    if (const std::optional<std::string> problem = copyBeside(reader.get(), world, copy)) {
        return refused(world, *problem);
    }
    reader.close();
    std::string aside;
    if (existed) {
        // An earlier restore may have taken the usual name; the file it kept there is not
        // overwritten.
        const std::optional<std::string> free = FilePlace::exists(asideNameFor(world))
                                                    ? FilePlace::freeNameBeside(asideNameFor(world))
                                                    : asideNameFor(world);
        if (!free || !moveWithSideFiles(world, *free)) {
            removeWithSideFiles(copy);
            return refused(world, "cannot be put aside (" +
                                      (free ? reason(errno) : std::string("no free name beside it")) + ")");
        }
        aside = *free;
    }
    // If a file has appeared at the path meanwhile, this fails instead of overwriting it, and the
    // world put aside gets its name back.
    if (!FilePlace::renameWithoutReplacing(copy, world)) {
        const std::string why = reason(errno);
        if (existed) {
            moveWithSideFiles(aside, world); // as it was
        }
        removeWithSideFiles(copy);
        return refused(world, "cannot be replaced (" + why + ")");
    }
    FilePlace::syncFolder(FilePlace::folderOf(world));
    // Still empty when there was no world to put aside.
    result.keptAs = aside;
}

} // namespace trevalon
