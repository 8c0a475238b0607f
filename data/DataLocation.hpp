#pragma once

#include <string>

// Where the game reads its pictures and its two fonts. Played from a source tree, everything is in the
// resources/ folder of the working directory; installed, the pictures are in the game's data folder
// and the fonts are those of the system's font packages, read where the packages put them.
struct DataLocation {
    std::string pictures;    // the folder holding the manifest's folders, ending with '/'
    std::string defaultFont; // the font files
    std::string titleFont;

    // A resources-style folder: the pictures in it, the fonts in its fonts/ folder.
    static DataLocation folder(const std::string& root);
    // The pictures in an installed data folder, the fonts from the font packages.
    static DataLocation installed(const std::string& dataFolder);
    // The resources/ folder under workingFolder when there is one; otherwise the data folder
    // installed beside the executable (given as its own path, such as /proc/self/exe resolved), so that
    // an installed tree works wherever it was moved.
    static DataLocation find(const std::string& workingFolder, const std::string& executable);
    // The same for this process: its working directory and its own executable.
    static DataLocation forThisProcess();
};
