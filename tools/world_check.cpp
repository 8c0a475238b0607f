// Opens a kept world as the game does, with every check the game makes (its stamps, PRAGMA
// quick_check, its seed), and says what it holds. Changes nothing in a world it cannot use.
//
//   world_check PATH
//       Prints "ok seed=N chunks=M player=X,Y" and exits 0, or prints the game's one line about the
//       file and exits 1. While a game plays the world, the check is refused as a second game would be.
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>

#include "world/PlayerRecord.hpp"
#include "world/WorldFile.hpp"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty()) {
        std::cerr << "usage: world_check PATH\n";
        return 2;
    }
    std::error_code error;
    if (!std::filesystem::exists(argv[1], error)) {
        std::cout << "world_check: " << argv[1] << ": no such file\n"; // a check makes no new world
        return 1;
    }
    WorldFile::Opening opening = WorldFile::open(argv[1], std::nullopt, 0);
    if (opening.file == nullptr) {
        std::cout << opening.problem << "\n";
        return 1;
    }
    WorldFile& world = *opening.file;
    std::cout << "ok seed=" << world.seed() << " chunks=" << world.chunkCoordinates().size();
    if (const std::optional<PlayerRecord> player = PlayerRecord::decode(world.player())) {
        std::cout << std::fixed << std::setprecision(2) << " player=" << player->x << "," << player->y;
    }
    std::cout << "\n";
    return 0;
}
