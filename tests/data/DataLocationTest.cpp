#include <gtest/gtest.h>

#include <fstream>

#include "data/DataLocation.hpp"
#include "support/TempDir.hpp"

namespace {

constexpr char DEBIAN_DEFAULT_FONT[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr char DEBIAN_TITLE_FONT[] = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";

} // namespace

// A resources folder in the working directory wins; anything else named resources there (or nothing)
// sends the game to the data installed beside its executable, with the fonts of the font packages.
TEST(DataLocation, PrefersTheWorkingFolderThenTheInstalledData) {
    const struct {
        const char* name;
        const char* resources; // "folder", "file" or null for nothing
        bool installed;
    } cases[] = {
        {"a resources folder", "folder", false},
        {"no resources", nullptr, true},
        {"a file named resources", "file", true},
    };
    for (const auto& c : cases) {
        const TempDir working;
        const std::string resources = working.prefix() + "resources";
        if (c.resources != nullptr && std::string(c.resources) == "folder") {
            std::filesystem::create_directory(resources);
        } else if (c.resources != nullptr) {
            std::ofstream(resources) << "not a folder";
        }
        const DataLocation found = DataLocation::find(working.path().string(), "/opt/play/games/trevalon");
        if (c.installed) {
            EXPECT_EQ(found.pictures, "/opt/play/share/games/trevalon/") << c.name;
            EXPECT_EQ(found.defaultFont, DEBIAN_DEFAULT_FONT) << c.name;
            EXPECT_EQ(found.titleFont, DEBIAN_TITLE_FONT) << c.name;
        } else {
            EXPECT_EQ(found.pictures, resources + "/") << c.name;
            EXPECT_EQ(found.defaultFont, resources + "/fonts/consola.ttf") << c.name;
            EXPECT_EQ(found.titleFont, resources + "/fonts/frostbite.ttf") << c.name;
        }
    }
}

// The data folder moves with the executable: any prefix, however it is spelled.
TEST(DataLocation, InstalledDataFollowsTheExecutable) {
    const TempDir empty;
    const struct {
        const char* executable;
        const char* pictures;
    } cases[] = {
        {"/usr/games/trevalon", "/usr/share/games/trevalon/"},
        {"/home/ana/.local/games/trevalon", "/home/ana/.local/share/games/trevalon/"},
        {"/tmp/root/./usr//games/trevalon", "/tmp/root/usr/share/games/trevalon/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DataLocation::find(empty.path().string(), c.executable).pictures, c.pictures)
            << c.executable;
    }
}
