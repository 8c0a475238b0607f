// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/CommandLine.hpp"

#include <charconv>
#include <filesystem>
#include <ostream>

#include "world/WorldBackup.hpp"

namespace trevalon {

namespace {

// Starts from a fresh CommandLine, so whatever was read before the problem is dropped. parse
// returns this at once: the first problem met is the one reported, even after a --help.
CommandLine misuse(std::string problem) {
    CommandLine line;
    line.action = CommandLine::Action::Misuse;
    line.problem = std::move(problem);
    return line;
}

} // namespace

std::optional<std::int32_t> CommandLine::decimalInt32(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes a leading minus but no blank or plus, whatever the locale, and stops at the
    // first character that is not part of the number. For "12x" it reads 12 without an error and
    // stops at the x, so only the comparison of stop with end refuses it; "2147483648" fails
    // through the error instead.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool restore = false;
    // Walks by index because an option that takes a value steps over it with ++i; after that step
    // arguments[i] is the value, which the messages quote.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--seed") {
            if (i + 1 >= arguments.size()) {
                return misuse("--seed needs a number");
            }
            // The next argument is the value whatever it looks like: "--seed --help" is refused as
            // not a seed and does not ask for help.
            const std::optional<std::int32_t> seed = decimalInt32(arguments[++i]);
            if (!seed) {
                return misuse("not a seed: '" + arguments[i] + "'");
            }
            // Tests whether the optional is set, not its number, so a first --seed 0 counts as
            // given too.
            if (line.seed) {
                return misuse("--seed given twice");
            }
            line.seed = seed;
        } else if (argument == "--world") {
            // An empty value is refused because an empty line.world stands for "not given" in the
            // test for a second --world and in the checks of --restore-backup below.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return misuse("--world needs the path of a world file");
            }
            if (!line.world.empty()) {
                return misuse("--world given twice");
            }
            line.world = arguments[++i];
        } else if (argument == "--fps") {
            if (i + 1 >= arguments.size()) {
                return misuse("--fps needs a number of frames per second");
            }
            const std::optional<std::int32_t> fps = decimalInt32(arguments[++i]);
            // The test for an empty optional must come first, as the other two read its value. The
            // message below and usage() spell the limits out as text, so they have to change
            // together with MIN_FPS and MAX_FPS.
            if (!fps || *fps < MIN_FPS || *fps > MAX_FPS) {
                return misuse("not a frame rate from 1 to 1000: '" + arguments[i] + "'");
            }
            if (line.fps) {
                return misuse("--fps given twice");
            }
            line.fps = *fps;
        } else if (argument == "--data") {
            if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                return misuse("--data needs the folder of the pictures and fonts");
            }
            if (!line.data.empty()) {
                return misuse("--data given twice");
            }
            line.data = arguments[++i];
            std::error_code error;
            // With an error_code the call does not throw: a path that cannot be examined gives
            // false and becomes a misuse like a missing folder.
            if (!std::filesystem::is_directory(line.data, error)) {
                return misuse("no folder '" + line.data + "' for --data");
            }
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--restore-backup") {
            if (restore) {
                return misuse("--restore-backup given twice");
            }
            restore = true;
        } else {
            return misuse("unknown argument: '" + argument + "'");
        }
    }
    // Decided once all arguments are read, so their order does not matter: help wins over version,
    // and version over a restore. The restore's own conditions are then skipped, so
    // --restore-backup --help prints the help without needing --world.
    if (help) {
        line.action = Action::Help;
    } else if (version) {
        line.action = Action::Version;
    } else if (restore) {
        if (line.world.empty()) {
            return misuse("--restore-backup needs --world, the world to bring back");
        }
        if (line.seed || line.fps || !line.data.empty()) {
            return misuse("--restore-backup takes only --world: it brings the backup back and exits");
        }
        line.action = Action::RestoreBackup;
    }
    return line;
}

std::string CommandLine::version() {
    return TREVALON_VERSION;
}

std::string CommandLine::worldFile(const std::string& world, const char* xdgDataHome, const char* home) {
    // One slash is enough to make a path: "./main" stays as it is, without ".world" added, while
    // "main" goes on to the data folder.
    if (world.find('/') != std::string::npos) {
        return world;
    }
    std::string data;
    // The null test guards the look at the first character. An unset, empty or relative
    // xdgDataHome falls through to home: with "/home/player" there, the world "main" becomes
    // "/home/player/.local/share/trevalon/worlds/main.world".
    if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
        data = xdgDataHome;
    } else if (home != nullptr && home[0] != '\0') {
        data = std::string(home) + "/.local/share";
    } else {
        // A caller has to test for this empty result before using it as a path.
        return "";
    }
    return data + "/trevalon/worlds/" + world + ".world";
}

std::string CommandLine::usage() {
    return "Usage: trevalon [--seed N] [--world PATH|NAME] [--fps N] [--data DIR]\n"
           "       trevalon --world PATH|NAME --restore-backup\n"
           "       trevalon --help | --version\n"
           "\n"
           "Every start makes a new world from a seed taken from the clock and prints that seed.\n"
           "  --seed N      make the world of seed N instead (an integer from -2147483648 to 2147483647),\n"
           "                for example the one printed by an earlier game\n"
           "  --world PATH  keep the world in the file PATH: play it again where it was left, or make it\n"
           "                there (of seed N with --seed) when there is no such file; saved every few\n"
           "                seconds and when the game ends\n"
           "  --world NAME  a name without '/': the world NAME.world in trevalon/worlds under\n"
           "                $XDG_DATA_HOME (~/.local/share when it is not set)\n"
           "  --restore-backup  put back the copy of the --world file that rebuilding its map kept\n"
           "                beside it (PATH.backup), once it passes the checks of a world file; the file\n"
           "                it replaces is kept as PATH.before-restore. Opens no window\n"
           "  --fps N       draw at most N frames per second (1 to 1000); no limit without it\n"
           "  --data DIR    read the pictures, the icon and the fonts from DIR, laid out as the source's\n"
           "                resources/ folder (fonts in DIR/fonts), instead of the game's own data\n"
           "  --version     print the version and exit\n"
           "  -h, --help    print this help and exit\n";
}

int CommandLine::restoreBackup(const std::string& path, std::ostream& out, std::ostream& err) {
    const WorldBackup::Restoring restoring = WorldBackup::restore(path);
    // A problem text that is not empty is what marks a refusal; it is written as it came, without
    // the "trevalon: " that starts the success line.
    if (!restoring.problem.empty()) {
        err << restoring.problem << std::endl;
        return RESTORE_FAILURE_STATUS;
    }
    out << "trevalon: " << path << ": brought back from " << restoring.fromPath
        << (restoring.keptAs.empty() ? std::string()
                                     : "; the file it replaced is kept as " + restoring.keptAs)
        << std::endl;
    return 0;
}

int CommandLine::reply(std::ostream& out, std::ostream& err) const {
    switch (action) {
    case Action::Help:
    case Action::Version:
        // Flushed here: a text that cannot be written (a full disk, a closed pipe) must not end as
        // a success, and at exit it would be too late to say so.
        out << (action == Action::Help ? usage() : "trevalon " + version() + "\n") << std::flush;
        // A failed write or flush leaves the stream in a failed state, which this test sees; the
        // flush above must therefore come first.
        if (!out) {
            err << "trevalon: could not write the " << (action == Action::Help ? "help" : "version")
                << " to standard output\n";
            return WRITE_FAILURE_STATUS;
        }
        return 0;
    case Action::Misuse:
        err << "trevalon: " << problem << "\n\n" << usage();
        return MISUSE_STATUS;
    // Named one by one rather than under a default, so that a compiler can warn when a new Action
    // is not handled here.
    case Action::Play:
    case Action::RestoreBackup:
        break;
    }
    return 0;
}

} // namespace trevalon
