// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/FramePacer.hpp"
#include "support/ManualClock.hpp"

namespace trevalon {

namespace {

constexpr std::int64_t MS = 1000000;
using Frame = FramePacer::Frame;

// One pass of a scenario: time gone by since the previous one, what the window tells the pacer, and
// what the pass must show.
struct Step {
    std::int64_t afterMs;
    bool mayDiffer;
    bool copyKept;
    Frame shows;
};

struct Scenario {
    const char* name;
    unsigned cap;
    bool focused;
    std::vector<Step> steps;
};

} // namespace

TEST(FramePacer, PassesFollowTheCapWithTheFocusAndTenASecondAtMostWithout) {
    const struct {
        unsigned cap;
        bool focused;
        std::int64_t periodNs;
    } cases[] = {
        {0, true, 0},            // as fast as it goes
        {60, true, 16666666},    // --fps 60
        {1000, true, 1000000},   // the highest cap
        {0, false, 100 * MS},    // unfocused: ten a second...
        {60, false, 100 * MS},   // ...whatever the cap
        {1000, false, 100 * MS}, //
        {5, false, 200 * MS},    // a cap below ten still holds
        {1, true, 1000 * MS},    // the lowest cap
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        pacer.setCap(c.cap);
        EXPECT_EQ(pacer.periodNs(c.focused), c.periodNs)
            << "cap " << c.cap << (c.focused ? " focused" : " unfocused");
    }
}

// What each pass shows. A stale picture is the fault to catch: any pass told that its picture may
// differ must draw; one told nothing must not draw, but show the last picture again once 100 ms
// went by, and draw anew once a second went by.
TEST(FramePacer, APassDrawsOnlyWhatMayHaveChangedAndRepaintsOnTime) {
    const Scenario scenarios[] = {
        {"the first pass draws, even when told nothing changed",
         60,
         true,
         {{0, false, true, Frame::Draw}, {16, false, true, Frame::Keep}}},
        {"a change draws at once",
         60,
         true,
         {{0, false, true, Frame::Draw}, {16, true, true, Frame::Draw}, {16, false, true, Frame::Keep}}},
        {"nothing changed: kept until 100 ms, then shown again from the copy",
         60,
         true,
         {{0, false, true, Frame::Draw},
          {17, false, true, Frame::Keep},
          {50, false, true, Frame::Keep},
          {32, false, true, Frame::Keep},
          {1, false, true, Frame::Repeat},
          {17, false, true, Frame::Keep},
          {83, false, true, Frame::Repeat}}},
        {"the 100 ms count starts again at each draw",
         60,
         true,
         {{0, false, true, Frame::Draw},
          {90, true, true, Frame::Draw},
          {90, false, true, Frame::Keep},
          {10, false, true, Frame::Repeat}}},
        {"without a copy the repaint draws",
         60,
         true,
         {{0, false, false, Frame::Draw}, {50, false, false, Frame::Keep}, {50, false, false, Frame::Draw}}},
        {"a second without a draw draws anew, repaints in between",
         60,
         false,
         {{0, false, true, Frame::Draw},
          {100, false, true, Frame::Repeat},
          {100, false, true, Frame::Repeat},
          {100, false, true, Frame::Repeat},
          {100, false, true, Frame::Repeat},
          {100, false, true, Frame::Repeat},
          {100, false, true, Frame::Repeat},
          {100, false, true, Frame::Repeat},
          {100, false, true, Frame::Repeat},
          {100, false, true, Frame::Repeat},
          {100, false, true, Frame::Draw}}},
        {"no cap and the focus: every pass draws",
         0,
         true,
         {{0, false, true, Frame::Draw}, {1, false, true, Frame::Draw}, {0, false, true, Frame::Draw}}},
        {"no cap without the focus: paced",
         0,
         false,
         {{0, false, true, Frame::Draw},
          {100, true, true, Frame::Draw},
          {20, false, true, Frame::Keep},
          {80, false, true, Frame::Repeat}}},
    };
    for (const Scenario& scenario : scenarios) {
        ManualClock clock;
        FramePacer pacer(clock);
        pacer.setCap(scenario.cap);
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            clock.advance(step.afterMs * MS);
            EXPECT_EQ(pacer.frameNow(scenario.focused, step.mayDiffer, step.copyKept), step.shows)
                << scenario.name << ", pass " << i;
        }
    }
}

// The next pass is due one period after the last one was due: the time a pass takes is taken off
// the wait, a late pass is followed at once, and lateness is not made up by a rush of passes.
TEST(FramePacer, PassesAreDueOnePeriodApart) {
    const struct {
        const char* name;
        unsigned cap;
        bool focused;
        std::vector<std::int64_t> passTakesMs; // the time each pass takes before it asks
        std::vector<std::int64_t> waitsMs;     // the wait it is told
    } cases[] = {
        {"the pass's own time is taken off", 50, true, {0, 5, 19, 0}, {0, 15, 1, 20}},
        {"a late pass is followed at once, without a rush after", 50, true, {0, 30, 5}, {0, 0, 15}},
        {"no cap and the focus: no wait", 0, true, {3, 0, 7}, {0, 0, 0}},
        {"unfocused: a tenth of a second", 0, false, {0, 10, 0}, {0, 90, 100}},
        {"unfocused with a cap of 50", 50, false, {0, 10}, {0, 90}},
    };
    for (const auto& c : cases) {
        ManualClock clock;
        FramePacer pacer(clock);
        pacer.setCap(c.cap);
        for (std::size_t i = 0; i < c.passTakesMs.size(); ++i) {
            clock.advance(c.passTakesMs[i] * MS);
            const std::int64_t wait = pacer.waitBeforeNextPass(c.focused);
            EXPECT_EQ(wait, c.waitsMs[i] * MS) << c.name << ", pass " << i;
            clock.advance(wait); // the caller sleeps
        }
    }
}

} // namespace trevalon
