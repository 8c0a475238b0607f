#include "data/DataLocation.hpp"

#include <filesystem>

#include "data/GameData.hpp"

namespace {

// The data folder relative to the executable's folder, set by the build from the install layout.
#ifdef TREVALON_DATA_FROM_BINARY
constexpr char DATA_FROM_BINARY[] = TREVALON_DATA_FROM_BINARY;
#else
constexpr char DATA_FROM_BINARY[] = "../share/games/trevalon";
#endif

// Where Debian's fonts-dejavu-core and fonts-bebas-neue put the two fonts.
constexpr char SYSTEM_DEFAULT_FONT[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr char SYSTEM_TITLE_FONT[] = "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf";

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

} // namespace

DataLocation DataLocation::folder(const std::string& root) {
    return {root, root + defaultFontPath, root + titleFontPath};
}

DataLocation DataLocation::installed(const std::string& dataFolder) {
    return {withSlash(dataFolder), SYSTEM_DEFAULT_FONT, SYSTEM_TITLE_FONT};
}

DataLocation DataLocation::find(const std::string& workingFolder, const std::string& executable) {
    const std::filesystem::path working = std::filesystem::path(workingFolder) / resourceRoot;
    std::error_code error;
    if (std::filesystem::is_directory(working, error)) {
        return folder(withSlash(working.lexically_normal().string()));
    }
    const std::filesystem::path data = std::filesystem::path(executable).parent_path() / DATA_FROM_BINARY;
    return installed(data.lexically_normal().string());
}

DataLocation DataLocation::forThisProcess() {
    std::error_code error;
    // An executable that cannot be named (no /proc) leaves an empty path: its data folder is then
    // looked for beside the working directory, and pictures that are not there are reported missing.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return find(".", executable.string());
}
