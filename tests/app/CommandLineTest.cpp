#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.hpp"

using Action = CommandLine::Action;

TEST(CommandLine, ReadsTheSeedAndRefusesEverythingElse) {
    const struct {
        std::vector<std::string> arguments;
        Action action;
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
        std::string shown;
        for (const std::string& argument : c.arguments) {
            shown += "[" + argument + "]";
        }
        const CommandLine line = CommandLine::parse(c.arguments);
        EXPECT_EQ(line.action, c.action) << shown;
        if (c.action == Action::Play) {
            EXPECT_EQ(line.seed, c.seed) << shown;
        }
        EXPECT_EQ(line.problem.empty(), c.action != Action::Misuse) << shown;
    }
}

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
        EXPECT_EQ(line.action, c.action)
            << c.arguments.size() << " arguments, first " << c.arguments[1 % c.arguments.size()];
        if (c.action == Action::Play) {
            EXPECT_EQ(line.world, c.world);
            EXPECT_EQ(line.seed, c.seed);
        }
    }
    EXPECT_TRUE(CommandLine::parse({}).world.empty());
}

TEST(CommandLine, HelpGoesToStandardOutputAndMisuseToStandardError) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(CommandLine::parse({"--help"}).reply(out, err), 0);
    EXPECT_EQ(out.str(), CommandLine::usage());
    EXPECT_TRUE(err.str().empty());

    out.str("");
    EXPECT_EQ(CommandLine::parse({"--seed", "x"}).reply(out, err), 2);
    EXPECT_TRUE(out.str().empty());
    EXPECT_EQ(err.str(), "trevalon: not a seed: 'x'\n\n" + CommandLine::usage());

    err.str("");
    EXPECT_EQ(CommandLine::parse({}).reply(out, err), 0);
    EXPECT_TRUE(out.str().empty());
    EXPECT_TRUE(err.str().empty());

    EXPECT_NE(CommandLine::usage().find("--seed N"), std::string::npos);
}

TEST(CommandLine, HelpThatCannotBeWrittenIsAFailure) {
    std::ostream lost(nullptr); // every write fails, as on a full disk
    std::ostringstream err;
    EXPECT_EQ(CommandLine::parse({"--help"}).reply(lost, err), 1);
    EXPECT_EQ(err.str(), "trevalon: could not write the help to standard output\n");
}
