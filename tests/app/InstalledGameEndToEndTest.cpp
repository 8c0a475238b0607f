#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/GameProcess.hpp"
#include "support/PrivateDisplay.hpp"
#include "support/TempDir.hpp"

// The game as a player gets it: the package unpacked into a folder of its own (which the Package test
// makes), started from an empty working directory with the menu's command line. It finds its pictures
// beside itself and its fonts in the font packages, draws, keeps its world under the data folder and
// leaves on a close request.
namespace {

bool drawsSomething(const sf::Image& picture) {
    if (picture.getSize().x == 0 || picture.getSize().y == 0) {
        return false;
    }
    const sf::Color first = picture.getPixel(0, picture.getSize().y / 2);
    for (unsigned x = 0; x < picture.getSize().x; x += 7) {
        if (picture.getPixel(x, picture.getSize().y / 2) != first) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(InstalledGameEndToEnd, PlaysFromAnEmptyFolderWithTheMenusCommandLine) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the package is made and checked from the plain build";
#endif
    const std::string binary = std::string(TREVALON_PACKAGE_ROOT) + "/usr/games/trevalon";
    ASSERT_TRUE(std::filesystem::is_regular_file(binary))
        << "no installed game at " << binary << ": the Package test unpacks it there";
    const PrivateDisplay display;
    ASSERT_FALSE(display.name().empty());
    const TempDir working;
    const TempDir home;
    GameLaunch how;
    how.binary = binary;
    how.arguments = {"--world", "main", "--fps", "60"};
    how.display = display.name();
    how.workingDirectory = working.path().string();
    how.environment = {{"HOME", home.path().string()}, {"XDG_DATA_HOME", ""}};
    GameProcess game(how);

    ASSERT_TRUE(game.waitForWindow(60.0)) << game.errors();
    ASSERT_TRUE(game.waitForOutput("- 'water' : 1\n", 60.0)) << game.output();
    EXPECT_EQ(game.output().rfind("Loaded data :\n", 0), 0u) << game.output();
    EXPECT_EQ(game.output().find("Impossible"), std::string::npos) << game.output();
    sf::Image picture;
    EXPECT_TRUE(game.waitForScreen(drawsSomething, picture, 60.0));
    ASSERT_TRUE(game.requestClose());
    EXPECT_EQ(game.waitForExit(60.0), 0);
    // The graphics library reports a font it cannot read on standard error.
    EXPECT_EQ(game.errors().find("Failed"), std::string::npos) << game.errors();
    EXPECT_TRUE(std::filesystem::is_regular_file(home.path() / ".local/share/trevalon/worlds/main.world"));
}
