// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opens a kept world as the game does, with every check the game makes (its stamps, its tables,
// PRAGMA quick_check, its seed), and says what it holds. Only reads: the checks run on a copy of the
// file and of the journal or WAL beside it, taken in a private folder, so that what the game would
// take up at its opening (a killed game's journal) is taken up there and the world itself is left as
// it is, even when it is empty or not a world at all.
//
//   world_check PATH
//       Prints "ok seed=N chunks=M player=X,Y" (or "ok new" for a file the game would make a new
//       world in) and exits 0, or prints the game's one line about the file and exits 1. While a game
//       plays the world, the check is refused as a second game would be.
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "world/PlayerRecord.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

namespace {

namespace fs = std::filesystem;

// A folder of its own, removed with everything in it.
class PrivateFolder {
public:
    PrivateFolder() {
        std::string name = (fs::temp_directory_path() / "world_check.XXXXXX").string();
        if (::mkdtemp(name.data()) != nullptr) {
            folder = name;
        }
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!folder.empty()) {
            fs::remove_all(folder, ignored);
        }
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return folder; }

private:
    fs::path folder;
};

// The world and what a killed game left beside it, copied into folder; false when it cannot be read.
bool copyWorld(const fs::path& world, const fs::path& folder, fs::path& copy) {
    std::error_code error;
    copy = folder / world.filename();
    if (!fs::copy_file(world, copy, error)) {
        return false;
    }
    for (const char* side : {"-journal", "-wal"}) {
        const fs::path beside = world.string() + side;
        if (fs::exists(beside, error) && !fs::copy_file(beside, copy.string() + side, error)) {
            return false;
        }
    }
    return true;
}

int report(WorldFile& world) {
    if (world.isNew()) {
        std::cout << "ok new\n";
        return 0;
    }
    std::cout << "ok seed=" << world.seed() << " chunks=" << world.chunkCoordinates().size();
    const std::optional<PlayerRecord> player = PlayerRecord::decode(world.player());
    if (player && player->placementSound()) {
        std::cout << std::fixed << std::setprecision(2) << " player=" << player->x << "," << player->y;
    }
    std::cout << "\n";
    return 0;
}

} // namespace

} // namespace trevalon

using namespace trevalon;

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty()) {
        std::cerr << "usage: world_check PATH\n";
        return 2;
    }
    const std::string path = argv[1];
    std::error_code error;
    if (!fs::exists(path, error)) {
        std::cout << "world_check: " << path << ": no such file\n"; // a check makes no new world
        return 1;
    }
    // Held while the copy is taken: a game that starts meanwhile waits for nothing and is refused, as
    // one playing now refuses this check.
    const int held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (held >= 0 && ::flock(held, LOCK_SH | LOCK_NB) != 0) {
        std::cout << "trevalon: " << path << ": is open in another game\n";
        ::close(held);
        return 1;
    }
    const PrivateFolder folder;
    fs::path copy;
    const bool copied =
        held >= 0 && !folder.path().empty() && copyWorld(fs::canonical(path, error), folder.path(), copy);
    if (held >= 0) {
        ::close(held);
    }
    if (!copied) {
        std::cout << "trevalon: " << path << ": cannot be read\n";
        return 1;
    }
    WorldFile::Opening opening = WorldFile::open(copy.string(), std::nullopt, 0);
    if (opening.file == nullptr) {
        const std::string copyPrefix = "trevalon: " + copy.string() + ": ";
        std::cout << "trevalon: " << path << ": " << opening.problem.substr(copyPrefix.size()) << "\n";
        return 1;
    }
    return report(*opening.file);
}
