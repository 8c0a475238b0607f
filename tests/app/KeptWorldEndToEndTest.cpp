#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <sqlite3.h>
#include <sys/wait.h>

#include "support/GameProcess.hpp"
#include "support/GameStart.hpp"
#include "support/PrivateDisplay.hpp"
#include "support/ScreenCompare.hpp"
#include "support/ScreenLayout.hpp"
#include "support/TempDir.hpp"
#include "world/PlayerRecord.hpp"
#include "world/WorldFile.hpp"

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

// SIGTERM and SIGINT end the game as a close request does: saved, and with status 0.
TEST(KeptWorldEndToEnd, StopSignalsSaveAndEndCleanly) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const TempDir dir;
        const PrivateDisplay display;
        const std::string world = dir.prefix() + "stopped.world";
        KeptGame game(display, {"--world", world, "--seed", "4242"});
        ASSERT_TRUE(game.start());
        ASSERT_TRUE(takeGreetingDown(game.game));
        game.play();
        ASSERT_TRUE(game.settled());
        ASSERT_TRUE(game.game.sendSignal(signal));
        EXPECT_EQ(game.game.waitForExit(CLOSE_SECONDS), 0) << game.game.errors();
        const std::optional<PlayerRecord> saved = playerInFile(world);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(saved->selected, 2);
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.problem);
        const std::string before = c.file.empty() ? "" : contents(c.file);
        GameLaunch how;
        how.arguments = c.arguments;
        how.display = PrivateDisplay::unusedName(); // a window could not open: the refusal comes first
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

// A world given by a bare name lives under XDG_DATA_HOME, whose folders the game makes.
TEST(KeptWorldEndToEnd, AWorldByNameLivesInTheDataFolder) {
    const TempDir data;
    const char* const previous = std::getenv("XDG_DATA_HOME");
    const std::string kept = previous != nullptr ? previous : "";
    setenv("XDG_DATA_HOME", data.path().c_str(), 1);
    const std::string folder = data.prefix() + "trevalon/worlds/";
    const auto run = [](std::vector<std::string> arguments) {
        GameLaunch how;
        how.arguments = std::move(arguments);
        how.display = PrivateDisplay::unusedName(); // what the game does before any window is enough here
        auto game = std::make_unique<GameProcess>(how);
        game->waitForExit();
        return game;
    };

    const auto fresh = run({"--world", "fresh"});
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "fresh.world")) << fresh->errors();
    EXPECT_EQ(fresh->errors().find("trevalon: "), std::string::npos) << "only the display is missing";

    const auto refused = run({"--world", "fresh", "--seed", "6"});
    EXPECT_NE(refused->errors().find("trevalon: " + folder + "fresh.world: holds the world of seed"),
              std::string::npos)
        << refused->errors();

    if (previous != nullptr) {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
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
