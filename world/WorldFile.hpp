#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/GridPoint.hpp"
#include "world/WorldSave.hpp"

struct sqlite3;

// A world kept in one SQLite file: its seed, the player's record and the chunks the player changed,
// each a blob of the World's own making. Opening checks everything before it changes anything, so a
// file the game cannot use is left byte for byte as it was; afterwards the file changes only by whole
// transactions. The file stays locked against other games for as long as this object lives.
//
// One connection, used by one thread at a time: the game opens the file, then hands it to the thread
// that saves.
class WorldFile {
public:
    // The file, or the one line that says why it cannot be played (naming the file).
    struct Opening {
        std::unique_ptr<WorldFile> file;
        std::string problem;
    };

    // Opens the world kept in path, or creates it where there is no file or an empty one. A new world
    // takes askedSeed when given, else newSeed; an existing one keeps its own and refuses another
    // askedSeed.
    static Opening open(const std::string& path, std::optional<std::int32_t> askedSeed, std::int32_t newSeed);

    WorldFile(const WorldFile&) = delete;
    WorldFile& operator=(const WorldFile&) = delete;
    ~WorldFile(); // closes the connection, then lets go of the lock

    const std::string& path() const { return filePath; }
    std::int32_t seed() const { return worldSeed; }
    // Whether open created the world (no file, or an empty one).
    bool isNew() const { return created; }

    // The blob kept for chunk (cx, cy); empty when the chunk was never changed. Nothing on a read
    // error, with the reason in lastError.
    std::optional<std::vector<std::uint8_t>> chunk(GridPoint at);
    // Every chunk kept, by coordinates; the same on a read error (with lastError) as for none.
    std::vector<GridPoint> chunkCoordinates();
    // The player's record; empty for a new world.
    std::vector<std::uint8_t> player();
    // Writes everything in one transaction; false (and nothing written) on any failure, with the
    // reason in lastError.
    bool write(const WorldSave& save);
    const std::string& lastError() const { return error; }

    // Stamped into every world file by the game, and the newest format it reads.
    static constexpr std::int32_t APPLICATION_ID = 0x5452564C; // "TRVL"
    static constexpr std::int32_t FORMAT = 1;

private:
    WorldFile(std::string path, int lockDescriptor);
    // The checks and the creation, in order; each returns the problem, or nothing when it went well.
    std::optional<std::string> claim(std::optional<std::int32_t> askedSeed, std::int32_t newSeed);
    std::optional<std::string> inspect(std::optional<std::int32_t> askedSeed);
    std::optional<std::string> connect();
    std::optional<std::string> create(std::int32_t seed);
    bool run(const char* statement);
    bool fail(const char* what);

    std::string filePath;
    int lock = -1;         // a descriptor of the file, locked for the object's life
    sqlite3* db = nullptr; // the one connection, once the checks have passed
    std::int32_t worldSeed = 0;
    bool created = false;
    std::string error;
};
