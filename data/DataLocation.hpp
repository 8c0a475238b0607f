// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

namespace trevalon {

// Where the game reads its pictures, its window icon and its two fonts. Run from its build tree, the
// game reads the resources/ folder of the working directory, fonts included; installed, it reads only
// its own data folder, and the fonts are the system's, found by family, so that the same game works
// wherever the font packages put their files. A player may name a resources-style folder instead.
struct DataLocation {
    // A font read from its file or, when there is none, found by family among the system's fonts.
    struct Font {
        std::string file;
        std::string family;
    };

    std::string pictures; // the folder holding the manifest's folders, ending with '/'
    Font defaultFont;
    Font titleFont;
    std::string icon; // the window icon's picture

    // A resources-style folder: the pictures and the icon in it, the fonts in its fonts/ folder.
    static DataLocation folder(const std::string& root);
    // The pictures and the icon in an installed data folder, the fonts by family.
    static DataLocation installed(const std::string& dataFolder);
    // Whether the executable (its own path, such as /proc/self/exe resolved) lies in an install layout:
    // in a games/ folder with the data folder beside it, as `cmake --install` and the package put it.
    static bool isInstalled(const std::string& executable);
    // An installed executable's data folder, wherever the tree was moved. Any other executable (one in
    // its build tree) reads the resources/ folder under workingFolder when there is one, else the data
    // folder where an install would put it (which is missing, so every picture is reported missing).
    static DataLocation find(const std::string& workingFolder, const std::string& executable);
    // The folder the player named (--data) when chosenFolder is not empty; else the same as find for
    // this process: its working directory and its own executable.
    static DataLocation forThisProcess(const std::string& chosenFolder);
};

} // namespace trevalon
