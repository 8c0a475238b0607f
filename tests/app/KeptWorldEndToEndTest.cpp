// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <sqlite3.h>
#include <sys/wait.h>

#include "app/DisplayLoss.hpp"
#include "data/GameData.hpp"
#include "support/GameProcess.hpp"
#include "support/GameStart.hpp"
#include "support/PrivateDisplay.hpp"
#include "support/ScreenCompare.hpp"
#include "support/ScreenLayout.hpp"
#include "support/TempDir.hpp"
#include "world/Generator.hpp"
#include "world/PlayerRecord.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

// The real game keeping its world in a file: left and started again, ended by signals and killed,
// refused bad files and a second game. Each test has an X server of its own.
namespace {

constexpr double CLOSE_SECONDS = 60.0; // a sanitizer build checks for leaks on its way out
constexpr int COUNTERS_BOTTOM = 40;    // the frame counter above changes on its own

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool sameInRect(const sf::Image& a, const sf::Image& b, const sf::IntRect& area) {
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x) {
            const auto px = static_cast<unsigned>(x);
            const auto py = static_cast<unsigned>(y);
            if (a.getPixel(px, py) != b.getPixel(px, py)) {
                return false;
            }
        }
    }
    return true;
}

bool sameBelowCounters(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize() || a.getSize().y <= COUNTERS_BOTTOM) {
        return false;
    }
    for (unsigned y = COUNTERS_BOTTOM; y < a.getSize().y; ++y) {
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            if (a.getPixel(x, y) != b.getPixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

// A game on a display of its own, its pointer parked away from everything checked.
class KeptGame {
public:
    KeptGame(const PrivateDisplay& display, std::vector<std::string> arguments,
             std::uint64_t fileSizeLimit = 0)
        : game([&] {
              GameLaunch how;
              how.arguments = std::move(arguments);
              how.display = display.name();
              how.fileSizeLimit = fileSizeLimit;
              return how;
          }()) {}

    testing::AssertionResult start() {
        if (!game.waitForWindow(60.0)) {
            return testing::AssertionFailure() << "no window: " << game.errors();
        }
        // The window shows black until the kept world is read and the first frame drawn, which can
        // take longer than settled() waits for under a sanitizer on a busy machine.
        if (!game.waitForScreen(showsToolbar, screen, 60.0)) {
            return testing::AssertionFailure() << "no frame drawn";
        }
        game.xdotool("windowfocus " + game.windowId());
        park();
        return settled();
    }

    void park() {
        game.xdotool("mousemove --window " + game.windowId() + " " + std::to_string(e2e::PARK.x) + " " +
                     std::to_string(e2e::PARK.y));
    }

    // Waits until the picture under the counters has stood still for a second; keeps it in screen.
    testing::AssertionResult settled() {
        if (game.waitForScreen(steadyFor(1.0, sameBelowCounters), screen, 60.0)) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure() << "the picture never settled";
    }

    // Walks right for about two squares and selects the third toolbar cell.
    void play() {
        game.xdotool("key 3 keydown d sleep 0.4 keyup d");
        park();
    }

    int close() {
        game.requestClose();
        return game.waitForExit(CLOSE_SECONDS);
    }

    GameProcess game;
    sf::Image screen;
};

// The player's record as the file holds it now, read as another program would while the game plays.
std::optional<PlayerRecord> playerInFile(const std::string& path) {
    sqlite3* db = nullptr;
    std::optional<PlayerRecord> record;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM world WHERE key = 'player'", -1, &select, nullptr);
        if (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
            const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_column_blob(select, 0));
            record = PlayerRecord::decode({bytes, bytes + sqlite3_column_bytes(select, 0)});
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return record;
}

// Selects a toolbar cell (3 to 8) that the file does not hold yet, as the game shows it: a change that
// only a save made after this call can keep. A periodic save may take a selection while the picture
// settles; the next cell is tried then. Returns the cell's index (2 to 7), or -1.
int unsavedSelection(KeptGame& game, const std::string& path) {
    for (int key = 3; key <= 8; ++key) {
        game.game.xdotool("key " + std::to_string(key));
        if (!game.settled()) {
            return -1;
        }
        const std::optional<PlayerRecord> saved = playerInFile(path);
        if (!saved || saved->selected != key - 1) {
            return key - 1;
        }
    }
    return -1;
}

// A square of sticks on grass in the first view, three to twelve squares from the start square, with
// no tree or wall around it that could take the press or hide it.
std::optional<GridPoint> sticksNear(const Start& start) {
    const Generator terrain(start.seed);
    const auto kind = [&](std::int32_t x, std::int32_t y) { return terrain.classify(x, y).kind; };
    const auto clear = [&](std::int32_t x, std::int32_t y) {
        for (std::int32_t dy = -2; dy <= 2; ++dy) {
            for (std::int32_t dx = -2; dx <= 2; ++dx) {
                const TerrainKind around = kind(x + dx, y + dy);
                if (around == TerrainKind::GrassWithTree || around == TerrainKind::StoneWall) {
                    return false;
                }
            }
        }
        return true;
    };
    for (std::int32_t reach = 3; reach <= 12; ++reach) {
        for (std::int32_t dy = -reach; dy <= reach; ++dy) {
            for (std::int32_t dx = -reach; dx <= reach; ++dx) {
                const std::int32_t x = start.x + dx;
                const std::int32_t y = start.y + dy;
                if (std::max(std::abs(dx), std::abs(dy)) == reach &&
                    kind(x, y) == TerrainKind::GrassWithSticks && clear(x, y)) {
                    return GridPoint{x, y};
                }
            }
        }
    }
    return std::nullopt;
}

// Breaks the sticks on a square of the view with the left button. The view's centre is the start
// square's top-left corner, or half a square beyond it after the player's first step: a quarter of a
// square into it hits the square either way.
void breakSticks(KeptGame& game, const Start& start, GridPoint at) {
    constexpr int QUARTER = SQUARE_PIXELS / 4;
    const int x = e2e::CENTRE + (at.x - start.x) * SQUARE_PIXELS + QUARTER;
    const int y = e2e::CENTRE + (at.y - start.y) * SQUARE_PIXELS + QUARTER;
    game.game.xdotool("mousemove --window " + game.game.windowId() + " " + std::to_string(x) + " " +
                      std::to_string(y) + " mousedown 1 sleep 0.4 mouseup 1");
    game.park();
}

std::uint32_t sticksIn(const PlayerRecord& player) {
    std::uint32_t sticks = 0;
    for (const ItemStack& slot : player.slots) {
        sticks += slot.item == ItemId::Stick ? static_cast<std::uint32_t>(slot.count) : 0;
    }
    return sticks;
}

// The game's lines on standard error, the graphics driver's and SFML's left out.
std::vector<std::string> gameLines(const std::string& errors) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end = errors.find('\n'); end != std::string::npos; end = errors.find('\n', from)) {
        const std::string line = errors.substr(from, end - from);
        if (line.rfind("trevalon: ", 0) == 0) {
            lines.push_back(line);
        }
        from = end + 1;
    }
    return lines;
}

// Every file under a folder, with its bytes ("/" for a folder).
std::map<std::string, std::string> filesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        files[entry.path().string()] = entry.is_directory() ? "/" : contents(entry.path().string());
    }
    return files;
}

// The names of the files, for a failure to show.
std::string namesOf(const std::map<std::string, std::string>& files) {
    std::string names;
    for (const auto& [name, bytes] : files) {
        names += name + " (" + std::to_string(bytes.size()) + " bytes) ";
    }
    return names;
}

} // namespace

// Closed and started again: the same view, slots and map, pixel for pixel. The new world's greeting,
// "H : aide" above the toolbar, is taken down by opening and closing the help; the world kept does not
// greet again, or its picture would show it.
TEST(KeptWorldEndToEnd, ComesBackAsItWasLeft) {
    const TempDir dir;
    const PrivateDisplay display;
    ASSERT_FALSE(display.name().empty());
    const std::string world = dir.prefix() + "mine.world";
    sf::Image left;
    {
        KeptGame game(display, {"--world", world, "--seed", "4242"});
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(takeGreetingDown(game.game));
        game.play();
        ASSERT_TRUE(game.settled());
        left = game.screen;
        ASSERT_EQ(game.close(), 0) << game.game.errors();
    }
    KeptGame again(display, {"--world", world});
    ASSERT_TRUE(again.start());
    EXPECT_NE(again.game.output().find("Player back at square pos"), std::string::npos)
        << again.game.output();
    EXPECT_TRUE(sameBelowCounters(again.screen, left));
    if (!sameBelowCounters(again.screen, left)) {
        const auto folder = std::filesystem::temp_directory_path();
        left.saveToFile((folder / "trevalon-kept-left.png").string());
        again.screen.saveToFile((folder / "trevalon-kept-again.png").string());
    }
    EXPECT_EQ(again.close(), 0) << again.game.errors();
}

// SIGTERM, SIGINT and SIGHUP end the game as a close request does: with status 0, and with the last
// change saved although no periodic save had taken it yet.
TEST(KeptWorldEndToEnd, StopSignalsSaveAndEndCleanly) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const TempDir dir;
        const PrivateDisplay display;
        const std::string world = dir.prefix() + "stopped.world";
        KeptGame game(display, {"--world", world, "--seed", "4242"});
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(takeGreetingDown(game.game));
        const int selected = unsavedSelection(game, world);
        ASSERT_NE(selected, -1);
        ASSERT_TRUE(game.game.sendSignal(signal));
        EXPECT_EQ(game.game.waitForExit(CLOSE_SECONDS), 0) << game.game.errors();
        const std::optional<PlayerRecord> saved = playerInFile(world);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->selected, selected);
    }
}

// The X server killed during play, as a crashed or ended session does: the game saves what the
// player did since the last periodic save and ends in one line, with a status that says it did not
// end as asked.
TEST(KeptWorldEndToEnd, ALostDisplayEndsWithTheLastChangesSaved) {
    const TempDir dir;
    const PrivateDisplay display;
    const std::string world = dir.prefix() + "lost.world";
    // Seed 4242's first view has no sticks; seed 5's has some on open grass.
    KeptGame game(display, {"--world", world, "--seed", "5"});
    ASSERT_TRUE(game.start());
    Start start;
    ASSERT_TRUE(awaitStart(game.game, start));
    const std::optional<GridPoint> sticks = sticksNear(start);
    ASSERT_TRUE(sticks.has_value()) << "no sticks in the first view of seed " << start.seed;
    ASSERT_TRUE(takeGreetingDown(game.game));
    breakSticks(game, start, *sticks);
    const int selected = unsavedSelection(game, world);
    ASSERT_NE(selected, -1);
    display.crash();
    EXPECT_EQ(game.game.waitForExit(CLOSE_SECONDS), DisplayLoss::LOST_STATUS);
    EXPECT_EQ(gameLines(game.game.errors()),
              std::vector<std::string>{DisplayLoss::lostLine(display.name(), true)})
        << game.game.errors();

    WorldFile::Opening opening = WorldFile::open(world, std::nullopt, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    const std::optional<PlayerRecord> saved = PlayerRecord::decode(opening.file->player());
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->selected, selected);
    EXPECT_GT(sticksIn(*saved), 0u);
    const GridPoint chunk{sticks->x / CHUNK_SQUARES, sticks->y / CHUNK_SQUARES};
    EXPECT_FALSE(opening.file->chunk(chunk).value_or(std::vector<std::uint8_t>{}).empty())
        << "the chunk of the sticks broken at (" << sticks->x << ", " << sticks->y << ") was not kept";
}

// A start refused for want of a display makes no file and changes none: no new world, no data
// folder for a world by name, nothing beside a world that exists.
TEST(KeptWorldEndToEnd, AStartWithoutADisplayMakesAndChangesNoFile) {
    const TempDir dir;
    const std::string kept = dir.prefix() + "kept.world";
    {
        WorldFile::Opening opening = WorldFile::open(kept, 5, 0);
        ASSERT_NE(opening.file, nullptr);
        WorldSave save;
        save.chunks[{1, 0}] = std::vector<std::uint8_t>(100, 1);
        ASSERT_TRUE(opening.file->write(save));
    }
    const std::map<std::string, std::string> before = filesUnder(dir.path());
    const std::vector<std::string> worlds[] = {
        {"--world", dir.prefix() + "new.world"},
        {"--world", dir.prefix() + "new.world", "--seed", "8"},
        {"--world", kept},
        {"--world", "named"},
    };
    const std::pair<std::string, std::string> displays[] = {{"DISPLAY", ""},
                                                            {"DISPLAY", PrivateDisplay::unusedName()}};
    for (const std::vector<std::string>& arguments : worlds) {
        for (const auto& variable : displays) {
            SCOPED_TRACE(arguments[1] + " with DISPLAY=" + variable.second);
            GameLaunch how;
            how.arguments = arguments;
            how.environment = {variable, {"XDG_DATA_HOME", dir.prefix() + "data"}};
            GameProcess game(how);
            EXPECT_EQ(game.waitForExit(), 1);
            const std::string errors = game.errors();
            EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
            EXPECT_NE(errors.find("needs a graphical display"), std::string::npos) << errors;
            const std::map<std::string, std::string> after = filesUnder(dir.path());
            EXPECT_TRUE(after == before)
                << "files now: " << namesOf(after) << "; before: " << namesOf(before);
        }
    }
}

// Killed at once while walking: the file opens again, passes its check, and holds the player as it
// was at a save a few seconds before at most.
TEST(KeptWorldEndToEnd, AKilledGameLeavesAWorldThatOpens) {
    const TempDir dir;
    const PrivateDisplay display;
    const std::string world = dir.prefix() + "killed.world";
    KeptGame game(display, {"--world", world, "--seed", "4242"});
    ASSERT_TRUE(game.start());
    const std::optional<PlayerRecord> first = [&] {
        std::optional<PlayerRecord> saved;
        for (int wait = 0; wait < 200 && !saved; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            saved = playerInFile(world);
        }
        return saved;
    }();
    ASSERT_TRUE(first.has_value()) << "no save within 10 s";
    game.game.xdotool("keydown d");
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    ASSERT_TRUE(game.game.sendSignal(SIGKILL));
    game.game.xdotool("keyup d");
    EXPECT_EQ(game.game.waitForExit(CLOSE_SECONDS), -1);

    WorldFile::Opening opening = WorldFile::open(world, std::nullopt, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    EXPECT_EQ(opening.file->seed(), 4242);
    const std::optional<PlayerRecord> kept = PlayerRecord::decode(opening.file->player());
    ASSERT_TRUE(kept.has_value());
    EXPECT_GE(kept->x, first->x);
}

// Files the game cannot play are refused in one line, before any window, and stay as they were.
TEST(KeptWorldEndToEnd, RefusesWorldsItCannotPlay) {
    const TempDir dir;
    const std::string kept = dir.prefix() + "kept.world";
    {
        WorldFile::Opening opening = WorldFile::open(kept, 5, 0);
        ASSERT_NE(opening.file, nullptr);
    }
    std::ofstream(dir.prefix() + "notes.txt") << "not a world\n";
    // Two of a stranger's files: SQL that would run at the first save, and a view that never ends.
    const std::string trapped = dir.prefix() + "trapped.world";
    const std::string endless = dir.prefix() + "endless.world";
    for (const auto& [path, sql] :
         {std::pair<std::string, const char*>{trapped, "CREATE TRIGGER wipe AFTER INSERT ON chunk BEGIN "
                                                       "DELETE FROM chunk; END;"},
          {endless, "DROP TABLE world; CREATE VIEW world AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
                    "SELECT n + 1 FROM r) SELECT 'seed' AS key, n AS value FROM r;"}}) {
        WorldFile::Opening opening = WorldFile::open(path, 5, 0);
        ASSERT_NE(opening.file, nullptr);
        opening.file.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    const struct {
        std::vector<std::string> arguments;
        std::string file;
        const char* problem;
    } cases[] = {
        {{"--world", dir.prefix() + "notes.txt"}, dir.prefix() + "notes.txt", "is not a Trevalon world"},
        {{"--world", kept, "--seed", "6"}, kept, "holds the world of seed 5, not of seed 6"},
        {{"--world", trapped}, trapped, "trigger 'wipe' of another's making"},
        {{"--world", endless}, endless, "'world' is a view"},
        {{"--world", dir.path().string()}, "", "is a folder"},
        {{"--world", dir.prefix() + "none/x.world"}, "", "its folder does not exist"},
    };
    const PrivateDisplay display; // the display is checked first: these come after it
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const std::string before = c.file.empty() ? "" : contents(c.file);
        GameLaunch how;
        how.arguments = c.arguments;
        how.display = display.name();
        GameProcess game(how);
        EXPECT_EQ(game.waitForExit(), 1);
        const std::string errors = game.errors();
        EXPECT_EQ(errors.rfind("trevalon: " + c.arguments[1] + ": ", 0), 0u) << errors;
        EXPECT_NE(errors.find(c.problem), std::string::npos) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
        EXPECT_EQ(game.output(), "");
        if (!c.file.empty()) {
            EXPECT_EQ(contents(c.file), before);
        }
    }
}

// A second game on a world that is open is refused; the first plays on and saves.
TEST(KeptWorldEndToEnd, ASecondGameCannotOpenAnOpenWorld) {
    const TempDir dir;
    const PrivateDisplay display;
    const std::string world = dir.prefix() + "shared.world";
    KeptGame first(display, {"--world", world, "--seed", "4242"});
    ASSERT_TRUE(first.start());

    GameLaunch how;
    how.arguments = {"--world", world};
    how.display = display.name();
    GameProcess second(how);
    EXPECT_EQ(second.waitForExit(), 1);
    EXPECT_EQ(second.errors(), "trevalon: " + world + ": is open in another game\n");

    first.play();
    ASSERT_TRUE(first.settled());
    EXPECT_EQ(first.close(), 0) << first.game.errors();
    const std::optional<PlayerRecord> saved = playerInFile(world);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->selected, 2);
}

// A disk that refuses the game's saves: it plays on and says so above the toolbar, the file keeps its
// last good state, and a last save that fails too is said when the game ends.
TEST(KeptWorldEndToEnd, ASaveTheDiskRefusesIsSaidAndTheFileKeepsItsLastGoodState) {
    const TempDir dir;
    const PrivateDisplay display;
    const std::string world = dir.prefix() + "full.world";
    // A journal of earlier saves left beside the file by a game killed at once, nearly as large as
    // the disk will take: the next save cannot be written.
    const std::string journal = world + "-wal";
    constexpr std::uint64_t DISK = 40 * 1024;
    const pid_t child = ::fork();
    if (child == 0) {
        WorldFile::Opening opening = WorldFile::open(world, 4242, 0);
        const auto journalSize = [&] {
            std::error_code none;
            const std::uintmax_t size = std::filesystem::file_size(journal, none);
            return none ? 0 : size;
        };
        for (std::int32_t x = 0; opening.file != nullptr && journalSize() < DISK - 4096; ++x) {
            WorldSave save;
            save.chunks[{x, 0}] = std::vector<std::uint8_t>(3000, static_cast<std::uint8_t>(x));
            if (!opening.file->write(save)) {
                break;
            }
        }
        ::raise(SIGKILL);
    }
    ::waitpid(child, nullptr, 0);
    const std::uint64_t before = std::filesystem::file_size(journal);
    ASSERT_GT(before, DISK - 4096);

    KeptGame game(display, {"--world", world}, DISK);
    ASSERT_TRUE(game.start());
    const sf::Image calm = game.screen;
    const sf::IntRect aboveTheStrip(0, 570, 700, 60);
    const auto hinted = [&](const sf::Image& picture) {
        for (int y = aboveTheStrip.top; y < aboveTheStrip.top + aboveTheStrip.height; ++y) {
            for (int x = aboveTheStrip.left; x < aboveTheStrip.left + aboveTheStrip.width; ++x) {
                const auto px = static_cast<unsigned>(x);
                const auto py = static_cast<unsigned>(y);
                if (picture.getSize() == calm.getSize() &&
                    picture.getPixel(px, py) != calm.getPixel(px, py)) {
                    return true;
                }
            }
        }
        return false;
    };
    sf::Image seen;
    EXPECT_TRUE(game.game.waitForScreen(hinted, seen, 30.0)) << "no hint above the toolbar";
    EXPECT_EQ(game.close(), 1);
    EXPECT_NE(game.game.errors().find("trevalon: " + world + ": the last changes could not be saved"),
              std::string::npos)
        << game.game.errors();

    WorldFile::Opening opening = WorldFile::open(world, std::nullopt, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    EXPECT_EQ(opening.file->chunk({0, 0}), std::vector<std::uint8_t>(3000, 0));
}

// A new world by name that the disk cannot take is refused in one line and leaves nothing behind: no
// file, and none of the data folders made for it.
TEST(KeptWorldEndToEnd, AWorldThatCannotBeMadeLeavesNoFolder) {
    const TempDir dir;
    const PrivateDisplay display;
    GameLaunch how;
    how.arguments = {"--world", "unmade"};
    how.display = display.name();
    how.environment = {{"XDG_DATA_HOME", dir.prefix() + "data"}};
    how.fileSizeLimit = 4096; // the error line fits, a new world does not
    GameProcess game(how);
    EXPECT_EQ(game.waitForExit(), 1);
    const std::string errors = game.errors();
    EXPECT_EQ(errors.rfind("trevalon: " + dir.prefix() + "data/trevalon/worlds/unmade.world: ", 0), 0u)
        << errors;
    EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    EXPECT_TRUE(filesUnder(dir.path()).empty()) << namesOf(filesUnder(dir.path()));
}

// A world given by a bare name lives under XDG_DATA_HOME, whose folders the game makes.
TEST(KeptWorldEndToEnd, AWorldByNameLivesInTheDataFolder) {
    const TempDir data;
    const char* const previous = std::getenv("XDG_DATA_HOME");
    const std::string kept = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    const std::string folder = data.prefix() + "trevalon/worlds/";
    const PrivateDisplay display; // a world is made only once the display is there
    const auto run = [&](std::vector<std::string> arguments, bool plays) {
        GameLaunch how;
        how.arguments = std::move(arguments);
        how.display = display.name();
        auto game = std::make_unique<GameProcess>(how);
        if (plays && game->waitForWindow(60.0)) {
            game->requestClose();
        }
        game->waitForExit(CLOSE_SECONDS);
        return game;
    };

    const auto fresh = run({"--world", "fresh"}, true);
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "fresh.world")) << fresh->errors();
    EXPECT_EQ(fresh->errors().find("trevalon: "), std::string::npos) << fresh->errors();

    const auto refused = run({"--world", "fresh", "--seed", "6"}, false);
    EXPECT_NE(refused->errors().find("trevalon: " + folder + "fresh.world: holds the world of seed"),
              std::string::npos)
        << refused->errors();

    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// A kept player whose place lies off the map, with sound slots: the game says so in one line, builds
// the first area where a new world's is (not at the far corner it was told), puts the player on the
// start square there and keeps its slots and selected cell.
TEST(KeptWorldEndToEnd, APlayerOffTheMapKeepsItsSlotsOnTheStartSquare) {
    const TempDir dir;
    const PrivateDisplay display;
    ASSERT_FALSE(display.name().empty());
    const std::string world = dir.prefix() + "shared.world";
    PlayerRecord sent;
    sent.x = 40000000.0;
    sent.y = 40000000.0;
    sent.slots[2] = ItemStack{ItemId::Rock, 50};
    sent.slots[20] = ItemStack{ItemId::Pickaxe, 1};
    sent.selected = 2;
    {
        WorldFile::Opening opening = WorldFile::open(world, 4242, 0);
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        WorldSave save;
        save.player = sent.encode();
        ASSERT_TRUE(opening.file->write(save)) << opening.file->lastError();
    }
    KeptGame game(display, {"--world", world});
    ASSERT_TRUE(game.start());
    EXPECT_EQ(game.close(), 0) << game.game.errors();
    EXPECT_NE(
        game.game.errors().find("trevalon: " + world +
                                ": the player's place cannot be used; the player starts on the start square "
                                "with its slots"),
        std::string::npos)
        << game.game.errors();
    EXPECT_NE(game.game.output().find("Player created at square pos"), std::string::npos)
        << game.game.output();
    const std::optional<PlayerRecord> saved = playerInFile(world);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(saved->placementSound());
    // The first area lies around the default view, a few chunks from the world's origin.
    EXPECT_LT(std::abs(saved->x - WORLD_ORIGIN), 200.0);
    EXPECT_LT(std::abs(saved->y - WORLD_ORIGIN), 200.0);
    EXPECT_EQ(saved->slots, sent.slots);
    EXPECT_EQ(saved->selected, 2);
}

// A world file removed, or replaced by another file, while the game plays: the game notices at its
// next save and says so above the toolbar and on standard error; the removed world is written back
// whole to its path, the replaced one kept whole beside the file that took its place, which is left
// alone. The last changes are kept either way.
TEST(KeptWorldEndToEnd, AWorldFileTakenAwayWhileTheGamePlaysIsKeptWhole) {
    const struct {
        const char* name;
        bool replaced;
        const char* said;
        const char* keptIn;
    } cases[] = {
        {"removed", false, "the whole world was written back to it", "taken.world"},
        {"replaced", true, "that file is left alone and the whole world is kept in ", "taken-2.world"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TempDir dir;
        const PrivateDisplay display;
        const std::string world = dir.prefix() + "taken.world";
        KeptGame game(display, {"--world", world, "--seed", "4242"});
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(takeGreetingDown(game.game));
        game.play();
        ASSERT_TRUE(game.settled());
        const sf::Image calm = game.screen;
        const std::string notes = "someone's notes\n";
        ::unlink(world.c_str());
        if (c.replaced) {
            std::ofstream(dir.prefix() + "notes.txt") << notes;
            ::rename((dir.prefix() + "notes.txt").c_str(), world.c_str());
        }
        const auto hinted = [&](const sf::Image& picture) {
            return picture.getSize() == calm.getSize() &&
                   !sameInRect(picture, calm, sf::IntRect(0, 570, static_cast<int>(calm.getSize().x), 60));
        };
        sf::Image seen;
        EXPECT_TRUE(game.game.waitForScreen(hinted, seen, 30.0)) << "no hint above the toolbar";
        EXPECT_EQ(game.close(), 0) << game.game.errors();
        const std::string errors = game.game.errors();
        EXPECT_NE(errors.find("trevalon: " + world + ": "), std::string::npos) << errors;
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
        if (c.replaced) {
            EXPECT_NE(errors.find(dir.prefix() + c.keptIn), std::string::npos) << errors;
            EXPECT_EQ(contents(world), notes);
        }
        const std::optional<PlayerRecord> saved = playerInFile(dir.prefix() + c.keptIn);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->selected, 2) << "the last changes";
    }
}

namespace {

// The rebuild dialog's confirming button, as it is drawn with the pointer away from it.
const sf::Color DIALOG_BUTTON(120, 40, 30);

bool showsDialog(const sf::Image& picture) {
    int found = 0;
    for (unsigned y = 0; y < picture.getSize().y; y += 2) {
        for (unsigned x = 0; x < picture.getSize().x; x += 2) {
            found += picture.getPixel(x, y) == DIALOG_BUTTON ? 1 : 0;
        }
    }
    return found > 50;
}

// How many chunks the world file keeps, read as another program would.
int keptChunks(const std::string& path) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM chunk", -1, &select, nullptr);
        if (select != nullptr && sqlite3_step(select) == SQLITE_ROW) {
            count = sqlite3_column_int(select, 0);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return count;
}

// The game started to bring a backup back: it opens no window and ends with its status.
int restoreBackup(const PrivateDisplay& display, const std::string& world, std::string& said) {
    GameLaunch how;
    how.arguments = {"--world", world, "--restore-backup"};
    how.display = display.name();
    GameProcess restore(how);
    const int status = restore.waitForExit(30.0);
    said = restore.output() + restore.errors();
    return status;
}

} // namespace

// R, then R again, in a kept world: a dialog asks, Esc refuses and nothing is lost; asked again and
// confirmed with Enter, the world file is copied to its backup and the map rebuilt, which the file
// forgets at the end; --restore-backup, refused while there was no backup, brings the change back.
TEST(KeptWorldEndToEnd, TheRebuildAsksFirstAndItsBackupComesBack) {
    const TempDir dir;
    const PrivateDisplay display;
    ASSERT_FALSE(display.name().empty());
    const std::string world = dir.prefix() + "rebuilt.world";
    const std::string backup = world + ".backup";
    std::string said;
    KeptGame game(display, {"--world", world, "--seed", "5"}); // sticks on open grass in the first view
    ASSERT_TRUE(game.start());
    Start start;
    ASSERT_TRUE(awaitStart(game.game, start));
    const std::optional<GridPoint> sticks = sticksNear(start);
    ASSERT_TRUE(sticks.has_value());
    ASSERT_TRUE(takeGreetingDown(game.game));
    breakSticks(game, start, *sticks);
    ASSERT_TRUE(game.settled());
    EXPECT_EQ(restoreBackup(display, world, said), 1) << "no backup yet";
    EXPECT_NE(said.find("there is no backup of this world"), std::string::npos) << said;

    sf::Image seen;
    game.game.xdotool("key r sleep 0.3 key r");
    ASSERT_TRUE(game.game.waitForScreen(showsDialog, seen, 30.0)) << "no dialog";
    game.game.xdotool("key Escape");
    ASSERT_TRUE(game.game.waitForScreen([](const sf::Image& p) { return !showsDialog(p); }, seen, 30.0));
    EXPECT_FALSE(std::filesystem::exists(backup)) << "refused: nothing copied";

    game.game.xdotool("key r sleep 0.3 key r");
    ASSERT_TRUE(game.game.waitForScreen(showsDialog, seen, 30.0)) << "no dialog the second time";
    game.game.xdotool("key Return");
    ASSERT_TRUE(game.game.waitForScreen([](const sf::Image& p) { return !showsDialog(p); }, seen, 30.0));
    ASSERT_TRUE(game.settled());
    EXPECT_TRUE(std::filesystem::exists(backup));
    ASSERT_EQ(game.close(), 0) << game.game.errors();
    EXPECT_EQ(keptChunks(world), 0) << "the rebuilt map is the seed's again";
    EXPECT_GT(keptChunks(backup), 0) << "the broken sticks are in the backup";

    EXPECT_EQ(restoreBackup(display, world, said), 0) << said;
    EXPECT_NE(said.find("brought back from " + backup), std::string::npos) << said;
    EXPECT_GT(keptChunks(world), 0) << "the change is back";
    EXPECT_EQ(keptChunks(world + ".before-restore"), 0) << "the rebuilt world is kept aside";
}

} // namespace trevalon
