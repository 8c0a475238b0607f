// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/DataLocation.hpp"

#include <filesystem>

#include "data/GameData.hpp"

namespace trevalon {

namespace {

// The folder of the installed executable and, relative to it, the data folder, set by the build from
// the install layout.
#ifdef TREVALON_INSTALL_BINDIR
constexpr char INSTALL_BINDIR[] = TREVALON_INSTALL_BINDIR;
#else
constexpr char INSTALL_BINDIR[] = "games";
#endif
#ifdef TREVALON_DATA_FROM_BINARY
constexpr char DATA_FROM_BINARY[] = TREVALON_DATA_FROM_BINARY;
#else
constexpr char DATA_FROM_BINARY[] = "../share/games/trevalon";
#endif

std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

std::filesystem::path dataFolderOf(const std::string& executable) {
    return (std::filesystem::path(executable).parent_path() / DATA_FROM_BINARY).lexically_normal();
}

} // namespace

DataLocation DataLocation::folder(const std::string& root) {
    return {root, {root + defaultFontPath, ""}, {root + titleFontPath, ""}, root + windowIconPath};
}

DataLocation DataLocation::installed(const std::string& dataFolder) {
    const std::string root = withSlash(dataFolder);
    return {root, {"", defaultFontFamily}, {"", titleFontFamily}, root + windowIconPath};
}

bool DataLocation::isInstalled(const std::string& executable) {
    // Both conditions: a build folder that happens to be called games/ has no data folder beside it,
    // and a build tree's game never lies in a folder called games/ beside an installed tree's data.
    const std::filesystem::path folder = std::filesystem::path(executable).lexically_normal().parent_path();
    std::error_code error;
    return folder.filename() == INSTALL_BINDIR &&
           std::filesystem::is_directory(dataFolderOf(executable), error);
}

DataLocation DataLocation::find(const std::string& workingFolder, const std::string& executable) {
    if (!isInstalled(executable)) {
        const std::filesystem::path working = std::filesystem::path(workingFolder) / resourceRoot;
        std::error_code error;
        if (std::filesystem::is_directory(working, error)) {
            return folder(withSlash(working.lexically_normal().string()));
        }
    }
    return installed(dataFolderOf(executable).string());
}

DataLocation DataLocation::forThisProcess(const std::string& chosenFolder) {
    if (!chosenFolder.empty()) {
        return folder(withSlash(chosenFolder));
    }
    std::error_code error;
    // An executable that cannot be named (no /proc) leaves an empty path: it is not installed, and
    // its data folder is looked for beside the working directory, where pictures are reported missing.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return find(".", executable.string());
}

} // namespace trevalon
