// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "app/ProcessGuard.hpp"
#include "support/PrivateDisplay.hpp"

namespace trevalon {

namespace {

// Sets DISPLAY for the life of the object and puts the old value back.
class DisplayVariable {
public:
    explicit DisplayVariable(const char* value) {
        if (const char* old = std::getenv("DISPLAY")) {
            // Copied, since setenv and unsetenv may invalidate the pointer getenv returned.
            saved = old;
        }
        // Null removes the variable, while "" leaves it set but empty.
        if (value == nullptr) {
            unsetenv("DISPLAY");
        } else {
            setenv("DISPLAY", value, 1);
        }
    }
    ~DisplayVariable() {
        if (saved) {
            setenv("DISPLAY", saved->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }

private:
    std::optional<std::string> saved;
};

} // namespace

TEST(ProcessGuard, MissingDisplayLineNamesTheVariable) {
    const struct {
        const char* display;
        const char* says;
    } cases[] = {
        {nullptr, "the DISPLAY variable is not set"},
        {"", "the DISPLAY variable is not set"},
        {":7", "none could be opened at DISPLAY=:7: check that the DISPLAY variable"},
    };
    for (const auto& c : cases) {
        const std::string line = ProcessGuard::missingDisplayLine(c.display);
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(line.rfind("Trevalon needs a graphical display", 0), 0u) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

TEST(ProcessGuard, HoldsAReachableDisplayAndRefusesOthersWithOneLine) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "runs under Xvfb";
    {
        ProcessGuard guard;
        std::ostringstream errors;
        EXPECT_TRUE(guard.holdDisplay(errors));
        EXPECT_EQ(errors.str(), "");
    }
    const std::string unused = PrivateDisplay::unusedName();
    // The cast gives the list one element type; a bare nullptr would stop its deduction.
    for (const char* display : {static_cast<const char*>(nullptr), "", unused.c_str()}) {
        const DisplayVariable variable(display);
        ProcessGuard guard;
        std::ostringstream errors;
        EXPECT_FALSE(guard.holdDisplay(errors));
        EXPECT_EQ(errors.str(), ProcessGuard::missingDisplayLine(display) + "\n");
    }
}

// A closed standard descriptor gets /dev/null, so the next file opened cannot take its number.
TEST(ProcessGuard, FillsClosedStandardDescriptors) {
    const int savedOutput = dup(STDOUT_FILENO);
    ASSERT_NE(savedOutput, -1);
    close(STDOUT_FILENO);
    {
        const ProcessGuard guard;
        const int file = open("/dev/zero", O_RDONLY);
        // open returns the lowest free number, so with descriptor 1 still closed the result could
        // not exceed 2.
        EXPECT_GT(file, STDERR_FILENO);
        close(file);
        EXPECT_NE(fcntl(STDOUT_FILENO, F_GETFD), -1);
    }
    // Puts the real standard output back on descriptor 1, replacing whatever holds it.
    dup2(savedOutput, STDOUT_FILENO);
    close(savedOutput);
}

namespace {

// Raises signal in a process whose guard catches the stop signals; ends with status 0 when the guard
// noted it as a stop request, 1 when it did not.
[[noreturn]] void raiseCaught(int signal) {
    const rlimit noCore{0, 0}; // a signal that dumps a core leaves none in the test's folder
    setrlimit(RLIMIT_CORE, &noCore);
    ProcessGuard guard;
    guard.catchStopSignals();
    std::raise(signal);
    std::_Exit(ProcessGuard::stopRequested() ? 0 : 1);
}

} // namespace

// The signals of a closed terminal, a logout, a system going down and Ctrl-C ask the game to end (it
// saves on its way out); Ctrl-\ still dumps a core at once, as a stuck game may need.
TEST(ProcessGuard, StopSignalsAskTheGameToEndAndSigquitDumpsACore) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        EXPECT_EXIT(raiseCaught(signal), testing::ExitedWithCode(0), "");
    }
    EXPECT_EXIT(raiseCaught(SIGQUIT), testing::KilledBySignal(SIGQUIT), "");
}

} // namespace trevalon
