// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "app/CommandLine.hpp"
#include "support/TempDir.hpp"
#include "world/FilePlace.hpp"
#include "world/WorldBackup.hpp"
#include "world/WorldFile.hpp"

namespace trevalon {

using Action = CommandLine::Action;

namespace {

// The arguments as a failure message shows them, each in brackets so that blanks and empty ones show.
std::string bracketed(const std::vector<std::string>& arguments) {
    std::string shown;
    for (const std::string& argument : arguments) {
        shown += "[" + argument + "]";
    }
    return shown;
}

} // namespace

// A seed is a whole decimal number in the range of int32: both ends are accepted and one step
// beyond either is a misuse. Leading blanks, trailing letters and an empty value are refused too.
// The row with --help and --bogus shows that asking for help does not excuse an unknown argument.
TEST(CommandLine, ReadsTheSeedAndRefusesEverythingElse) {
    const struct {
        std::vector<std::string> arguments;
        Action action;
        // The optional keeps "no seed given" apart from seed 0, which is a valid choice.
        std::optional<std::int32_t> seed;
    } cases[] = {
        {{}, Action::Play, std::nullopt},
        {{"--seed", "0"}, Action::Play, 0},
        {{"--seed", "-5"}, Action::Play, -5},
        {{"--seed", "2147483647"}, Action::Play, 2147483647},
        {{"--seed", "-2147483648"}, Action::Play, INT32_MIN},
        {{"--seed", "2147483648"}, Action::Misuse, std::nullopt},
        {{"--seed", "-2147483649"}, Action::Misuse, std::nullopt},
        {{"--seed", "x"}, Action::Misuse, std::nullopt},
        {{"--seed", "12x"}, Action::Misuse, std::nullopt},
        {{"--seed", " 12"}, Action::Misuse, std::nullopt},
        {{"--seed", ""}, Action::Misuse, std::nullopt},
        {{"--seed"}, Action::Misuse, std::nullopt},
        {{"--seed", "1", "--seed", "2"}, Action::Misuse, std::nullopt},
        {{"--bogus"}, Action::Misuse, std::nullopt},
        {{"--seed", "3", "extra"}, Action::Misuse, std::nullopt},
        {{"--help"}, Action::Help, std::nullopt},
        {{"-h"}, Action::Help, std::nullopt},
        {{"--help", "--bogus"}, Action::Misuse, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string shown = bracketed(c.arguments);
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        // The seed counts only when a game is to start; what a misuse leaves in it is not laid
        // down here.
        if (c.action == Action::Play) {
            EXPECT_EQ(line.seed, c.seed) << shown;
        }
        // A problem text is there exactly when the action is Misuse, so either one can be used to
        // recognise a bad command line.
        EXPECT_EQ(line.problem.empty(), c.action != Action::Misuse) << shown;
    }
}

// The argument after --world is taken as the file whatever it looks like, and the order of the
// options makes no difference. An empty value is refused, as is a second --world.
TEST(CommandLine, ReadsTheWorldFile) {
    const struct {
        std::vector<std::string> arguments;
        Action action;
        std::string world;
        std::optional<std::int32_t> seed;
    } cases[] = {
        {{"--world", "saves/a.world"}, Action::Play, "saves/a.world", std::nullopt},
        {{"--world", "a.world", "--seed", "7"}, Action::Play, "a.world", 7},
        {{"--seed", "-7", "--world", "/tmp/b"}, Action::Play, "/tmp/b", -7},
        {{"--world", "--seed"}, Action::Play, "--seed", std::nullopt}, // a file may be named so
        {{"--world"}, Action::Misuse, "", std::nullopt},
        {{"--world", ""}, Action::Misuse, "", std::nullopt},
        {{"--world", "a", "--world", "b"}, Action::Misuse, "", std::nullopt},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << bracketed(c.arguments);
        if (c.action == Action::Play) {
            EXPECT_EQ(line.world, c.world) << bracketed(c.arguments);
            EXPECT_EQ(line.seed, c.seed) << bracketed(c.arguments);
        }
    }
    // An empty world means that no --world was given. Since an explicit empty value is a misuse,
    // the two cannot be confused.
    EXPECT_TRUE(CommandLine::parse({}).world.empty());
}

// The cap is a whole number from 1 to 1000, both included. When --version and --help come together
// help wins, but an unknown argument still makes the line a misuse.
TEST(CommandLine, ReadsTheFrameRateCapAndTheVersionRequest) {
    const struct {
        std::vector<std::string> arguments;
        Action action;
        std::optional<int> fps;
    } cases[] = {
        {{"--fps", "60"}, Action::Play, 60},
        {{"--fps", "1"}, Action::Play, 1},
        {{"--fps", "1000"}, Action::Play, 1000},
        {{"--fps", "0"}, Action::Misuse, std::nullopt},
        {{"--fps", "1001"}, Action::Misuse, std::nullopt},
        {{"--fps", "-5"}, Action::Misuse, std::nullopt},
        {{"--fps", "sixty"}, Action::Misuse, std::nullopt},
        {{"--fps", "60.5"}, Action::Misuse, std::nullopt},
        {{"--fps"}, Action::Misuse, std::nullopt},
        {{"--fps", "30", "--fps", "60"}, Action::Misuse, std::nullopt},
        {{"--version"}, Action::Version, std::nullopt},
        {{"--version", "--help"}, Action::Help, std::nullopt},
        {{"--version", "--bogus"}, Action::Misuse, std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string shown = bracketed(c.arguments);
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        // Checked for every row, unlike the seed: in the row with --fps twice, the 30 read first
        // must not remain in the refused result.
        EXPECT_EQ(line.fps, c.fps) << shown;
    }
}

// --data names a folder that exists; anything else is a misuse, said before any window opens.
TEST(CommandLine, ReadsTheDataFolder) {
    const TempDir folder;
    const std::string dir = folder.path().string();
    // This path exists but is no folder, so a check for mere existence would wrongly accept it.
    const std::string file = folder.prefix() + "a file";
    // The stream is a temporary and closes at the end of this statement, so the file is on disk
    // before any parse looks at it.
    std::ofstream(file) << "not a folder";
    const struct {
        std::vector<std::string> arguments;
        Action action;
        std::string data;
        std::string problem;
    } cases[] = {
        {{"--data", dir}, Action::Play, dir, ""},
        {{"--data", dir, "--seed", "4"}, Action::Play, dir, ""},
        {{"--data"}, Action::Misuse, "", "--data needs the folder of the pictures and fonts"},
        {{"--data", ""}, Action::Misuse, "", "--data needs the folder of the pictures and fonts"},
        {{"--data", dir, "--data", dir}, Action::Misuse, "", "--data given twice"},
        {{"--data", file}, Action::Misuse, "", "no folder '" + file + "' for --data"},
        {{"--data", dir + "/missing"}, Action::Misuse, "", "no folder '" + dir + "/missing' for --data"},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << bracketed(c.arguments);
        // Messages are compared whole, and the rows that play expect an empty one. A change of
        // wording in the parser needs the same change in this table.
        EXPECT_EQ(line.problem, c.problem) << bracketed(c.arguments);
        if (c.action == Action::Play) {
            EXPECT_EQ(line.data, c.data) << bracketed(c.arguments);
        }
    }
    EXPECT_TRUE(CommandLine::parse({}).data.empty());
}

TEST(CommandLine, VersionIsTheProjectsAndGoesToStandardOutput) {
    std::ostringstream out;
    std::ostringstream err;
    // reply returns the exit status of the program: 0 when the text was written.
    EXPECT_EQ(CommandLine::parse({"--version"}).reply(out, err), 0);
    EXPECT_EQ(out.str(), "trevalon " + CommandLine::version() + "\n");
    // regex_match has to cover the whole string, so neither 1.2 nor 1.2.3-beta would pass.
    EXPECT_TRUE(std::regex_match(CommandLine::version(), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
        << CommandLine::version();
    EXPECT_TRUE(err.str().empty());
    // A stream without a buffer is in a failed state from the start, so nothing written to it
    // arrives. The reply must notice this, answer 1 and explain itself on the other stream.
    std::ostream lost(nullptr);
    EXPECT_EQ(CommandLine::parse({"--version"}).reply(lost, err), 1);
    EXPECT_EQ(err.str(), "trevalon: could not write the version to standard output\n");
}

// A value with a slash is a path; a bare name lives in the player's data folder.
TEST(CommandLine, AWorldByNameLivesInTheDataFolder) {
    // The two folder variables are passed in as values, with nullptr for an unset one, so the test
    // need not touch the real environment.
    const struct {
        const char* world;
        const char* xdgDataHome;
        const char* home;
        const char* file;
    } cases[] = {
        {"main", "/data", "/home/p", "/data/trevalon/worlds/main.world"},
        {"main", nullptr, "/home/p", "/home/p/.local/share/trevalon/worlds/main.world"},
        {"main", "", "/home/p", "/home/p/.local/share/trevalon/worlds/main.world"},
        {"main", "relative/data", "/home/p", "/home/p/.local/share/trevalon/worlds/main.world"},
        {"main", nullptr, nullptr, ""},
        {"main", nullptr, "", ""},
        {"./main", "/data", "/home/p", "./main"},
        {"saves/main.world", "/data", "/home/p", "saves/main.world"},
        {"/tmp/x.world", nullptr, nullptr, "/tmp/x.world"},
    };
    for (const auto& c : cases) {
        // A bare name gets .world added and goes under trevalon/worlds. xdgDataHome is used only
        // when it is an absolute path; unset, empty or relative, it gives way to .local/share
        // under home. With home missing or empty as well the result is an empty string. A value
        // with a slash comes back unchanged, without an added ending.
        EXPECT_EQ(CommandLine::worldFile(c.world, c.xdgDataHome, c.home), c.file)
            << c.world << " " << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " "
            << (c.home ? c.home : "(unset)");
    }
}

TEST(CommandLine, HelpGoesToStandardOutputAndMisuseToStandardError) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(CommandLine::parse({"--help"}).reply(out, err), 0);
    EXPECT_EQ(out.str(), CommandLine::usage());
    EXPECT_TRUE(err.str().empty());

    // The stream still holds the help text, which would spoil the check that a misuse writes
    // nothing here.
    out.str("");
    // Status 2 marks a misuse, apart from the 1 of an output that could not be written. The usage
    // follows the problem after a blank line.
    EXPECT_EQ(CommandLine::parse({"--seed", "x"}).reply(out, err), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(err.str(), "trevalon: not a seed: 'x'\n\n" + CommandLine::usage());

    err.str("");
    // A command line that plays has nothing to say: status 0 and both streams left empty.
    EXPECT_EQ(CommandLine::parse({}).reply(out, err), 0);
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(err.str().empty());

    // An option added to the parser belongs in this list too, so that the help cannot leave it out
    // unnoticed.
    for (const char* option : {"--seed N", "--world PATH", "--world NAME", "--fps N", "--data DIR",
                               "--version", "--help", "--restore-backup"}) {
        EXPECT_NE(CommandLine::usage().find(option), std::string::npos) << option;
    }
}

TEST(CommandLine, HelpThatCannotBeWrittenIsAFailure) {
    std::ostream lost(nullptr); // every write fails, as on a full disk
    std::ostringstream err;
    // Only standard output is lost here; the error stream still works and carries the reason.
    EXPECT_EQ(CommandLine::parse({"--help"}).reply(lost, err), 1);
    EXPECT_EQ(err.str(), "trevalon: could not write the help to standard output\n");
}

// --restore-backup brings back the backup of the --world file, and nothing else comes with it.
TEST(CommandLine, ReadsTheRestoreRequest) {
    // The order of --world and --restore-backup is free, but the restore cannot do without a
    // world. A seed or a frame rate beside it is a misuse, while --help still wins over the
    // restore.
    const struct {
        std::vector<std::string> arguments;
        Action action;
        const char* problem;
    } cases[] = {
        {{"--world", "a.world", "--restore-backup"}, Action::RestoreBackup, ""},
        {{"--restore-backup", "--world", "a.world"}, Action::RestoreBackup, ""},
        {{"--restore-backup"}, Action::Misuse, "--restore-backup needs --world"},
        {{"--world", "a", "--restore-backup", "--restore-backup"}, Action::Misuse, "given twice"},
        {{"--world", "a", "--restore-backup", "--seed", "3"}, Action::Misuse, "takes only --world"},
        {{"--world", "a", "--restore-backup", "--fps", "30"}, Action::Misuse, "takes only --world"},
        {{"--world", "a", "--restore-backup", "--help"}, Action::Help, ""},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << bracketed(c.arguments);
        // problem holds only a fragment of the message. An empty fragment is found in any text, so
        // the rows with "" settle the action alone.
        EXPECT_NE(line.problem.find(c.problem), std::string::npos) << bracketed(c.arguments) << line.problem;
        if (c.action == Action::RestoreBackup) {
            // Both rows that restore name the same file, so it stands here as a literal; a row
            // with another file would need a field of its own.
            EXPECT_EQ(line.world, "a.world");
        }
    }
}

// Without a backup the restore is refused in one line on standard error, status 1, and the world file
// stays as it was; with one, the world comes back from it and the replaced file is named.
TEST(CommandLine, RestoresTheBackupOrRefusesInOneLine) {
    const TempDir dir;
    // The expected messages below are built from this path, so it must be spelt the way
    // restoreBackup prints it.
    const std::string path = FilePlace::resolved(dir.prefix()) + "/kept.world";
    WorldSave changes;
    // One chunk of 50 bytes, each of value 4, serves as the content to recognise after the
    // restore.
    changes.chunks = {{{4, 4}, std::vector<std::uint8_t>(50, 4)}};
    {
        // The Opening lives only in this block, so it is gone before restoreBackup works on the
        // same path. The later openings find an existing file and pass std::nullopt in place of
        // the 9.
        WorldFile::Opening opening = WorldFile::open(path, 9, 0);
        // An assertion rather than an expectation, because the next line goes through the pointer.
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        ASSERT_TRUE(opening.file->write(changes));
    }
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(CommandLine::restoreBackup(path, out, err), CommandLine::RESTORE_FAILURE_STATUS);
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(err.str(), "trevalon: " + WorldBackup::nameFor(path) +
                             ": there is no backup of this world to bring back; nothing was restored\n");
    // The refusal has to come before the world file is moved aside, or the player would be left
    // without it.
    EXPECT_FALSE(FilePlace::exists(WorldBackup::asideNameFor(path)));
    {
        WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
        ASSERT_NE(opening.file, nullptr) << opening.problem;
        EXPECT_EQ(opening.file->chunkCoordinates().size(), 1u) << "nothing changed";
        // std::nullopt is the answer of a backup that worked; without one the second restore would
        // be refused like the first.
        ASSERT_EQ(opening.file->backUp(), std::nullopt);
        WorldSave rebuilt;
        // Written after the backup, this drops the chunk from the world file only. File and backup
        // now differ, which is what lets the last check tell a real restore from one that did
        // nothing.
        rebuilt.forgetChunks = true;
        ASSERT_TRUE(opening.file->write(rebuilt));
    }

    // The refusal is still in this stream; the output stream was found empty above and needs no
    // reset.
    err.str("");
    EXPECT_EQ(CommandLine::restoreBackup(path, out, err), 0);
    EXPECT_EQ(err.str(), "");
    // The message names all three files: the world, the backup it came from and the place where
    // the replaced file is kept.
    EXPECT_EQ(out.str(), "trevalon: " + path + ": brought back from " + WorldBackup::nameFor(path) +
                             "; the file it replaced is kept as " + WorldBackup::asideNameFor(path) + "\n");
    WorldFile::Opening opening = WorldFile::open(path, std::nullopt, 0);
    ASSERT_NE(opening.file, nullptr) << opening.problem;
    // The world file had lost this chunk, so its bytes can only have come from the backup.
    EXPECT_EQ(opening.file->chunk({4, 4}), changes.chunks.at({4, 4}));
}

} // namespace trevalon
