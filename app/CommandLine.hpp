// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace trevalon {

// What the player asked for on the command line: play (a new world from a clock seed, or the world
// of a given seed, kept in a file or not), the usage, or nothing sensible.
struct CommandLine {
    enum class Action { Play, Help, Version, RestoreBackup, Misuse };

    Action action = Action::Play;
    std::optional<std::int32_t> seed; // set by --seed N
    std::string world;                // set by --world PATH or NAME: where the world is kept
    std::optional<int> fps;           // set by --fps N: the frame rate's cap
    std::string data;                 // set by --data DIR: the folder of pictures and fonts to read
    std::string problem;              // what was wrong, for Misuse

    // Reads the arguments after the program name: none, --seed N (N a decimal 32-bit signed integer),
    // --world PATH (a non-empty path or name), --fps N (1 to 1000), --data DIR (an existing folder),
    // --version, --help or -h; --restore-backup with --world alone (RestoreBackup). Anything else, a
    // missing or malformed value, or an option given twice is a misuse.
    static CommandLine parse(const std::vector<std::string>& arguments);
    // The usage text, ending with a new line.
    static std::string usage();
    // Answers Help with the usage and Version with "trevalon X.Y.Z" on out (status 0, or 1 with a
    // line on err when out cannot take it) and Misuse with the problem and the usage on err (status
    // 2); returns the exit status. Play and RestoreBackup write nothing and give 0.
    int reply(std::ostream& out, std::ostream& err) const;
    // RestoreBackup on the world file at path (worldFile of --world): puts its backup back
    // (WorldBackup::restore) and says so in one line on out, status 0; a refusal is one line on err,
    // status 1, with nothing changed.
    static int restoreBackup(const std::string& path, std::ostream& out, std::ostream& err);

    // The game's version, X.Y.Z.
    static std::string version();
    // The file of --world: a value with a slash is a path, used as it is; a bare name is the file
    // NAME.world in trevalon/worlds under the data folder, xdgDataHome when it is an absolute path,
    // else home's .local/share. Empty when a bare name has neither.
    static std::string worldFile(const std::string& world, const char* xdgDataHome, const char* home);

    // The whole text as a decimal 32-bit signed integer; nothing for anything else (blanks, a plus
    // sign, trailing characters, values out of range). The tools read their numbers with it too.
    static std::optional<std::int32_t> decimalInt32(const std::string& text);

    static constexpr int MISUSE_STATUS = 2;
    static constexpr int MIN_FPS = 1;
    static constexpr int MAX_FPS = 1000;
    static constexpr int WRITE_FAILURE_STATUS = 1;
    static constexpr int RESTORE_FAILURE_STATUS = 1;
};

} // namespace trevalon
