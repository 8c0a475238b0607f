// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include "data/FrameTimer.hpp"
#include "support/ManualClock.hpp"

namespace trevalon {

namespace {
// The period is an unsigned 32-bit count, while the tests move the clock by the signed 64-bit
// TENTH. The sign matters: -10 * TENTH_SECOND would be computed unsigned and wrap to 3294967296,
// sending the clock forward instead of back.
constexpr std::uint32_t TENTH_SECOND = 100000000;
constexpr std::int64_t TENTH = TENTH_SECOND;
} // namespace

TEST(FrameTimer, NeverRestartedIsNeitherExpiredNorProgressing) {
    ManualClock clock;
    // With a period of 1, a timer that counted from some default start would long have expired
    // after this advance.
    const FrameTimer timer(1, clock);
    clock.advance(10 * TENTH);
    EXPECT_FALSE(timer.expired());
    EXPECT_EQ(timer.progress(), 0.0);
}

TEST(FrameTimer, MeasuresAgainstItsPeriod) {
    struct Case {
        std::int64_t elapsed;
        bool expired;
        double progress;
    };
    // Progress is elapsed time over the period, so TENTH - 1 gives 99999999 / 100000000. Expiry
    // includes the period itself, and progress runs on past 1.0 instead of being capped.
    const Case cases[] = {
        {0, false, 0.0},    {TENTH / 2, false, 0.5}, {TENTH - 1, false, 0.99999999},
        {TENTH, true, 1.0}, {2 * TENTH, true, 2.0},
    };
    for (const Case& c : cases) {
        ManualClock clock;
        FrameTimer timer(TENTH_SECOND, clock);
        timer.restart();
        clock.advance(c.elapsed);
        EXPECT_EQ(timer.expired(), c.expired) << c.elapsed;
        EXPECT_DOUBLE_EQ(timer.progress(), c.progress) << c.elapsed;
    }
}

TEST(FrameTimer, RestartMeasuresFromTheNewStart) {
    ManualClock clock;
    FrameTimer timer(TENTH_SECOND, clock);
    timer.restart();
    clock.advance(3 * TENTH);
    ASSERT_TRUE(timer.expired());
    timer.restart();
    // The new start is the clock's present reading, so the two tenths of overrun are dropped, not
    // carried into the next period.
    EXPECT_EQ(timer.startTime(), clock.now());
    EXPECT_FALSE(timer.expired());
    EXPECT_EQ(timer.progress(), 0.0);
}

TEST(FrameTimer, StartTimeInTheFutureIsNotExpired) {
    ManualClock clock;
    FrameTimer timer(TENTH_SECOND, clock);
    clock.advance(10 * TENTH);
    timer.restart();
    // The clock now stands ten periods before the start, so progress is -10.0. The difference must
    // stay signed: as an unsigned number it would be huge and count as expired.
    clock.advance(-10 * TENTH);
    EXPECT_FALSE(timer.expired());
    EXPECT_DOUBLE_EQ(timer.progress(), -10.0);
}

TEST(FrameTimer, StoppingReturnsToTheNotStartedState) {
    ManualClock clock;
    FrameTimer timer(1, clock);
    timer.restart();
    clock.advance(1000000000);
    ASSERT_TRUE(timer.expired());
    timer.stop();
    EXPECT_FALSE(timer.expired());
    EXPECT_EQ(timer.progress(), 0.0);
}

TEST(FrameTimer, ReadsTheMonotonicClockByDefault) {
    const FrameTimer timer(TENTH_SECOND);
    // Two direct readings bracket the timer's own. Equal readings are allowed, since the clock may
    // not tick between calls.
    const std::int64_t before = TimeSource::monotonic().now();
    const std::int64_t now = timer.now();
    EXPECT_GE(now, before);
    EXPECT_GE(TimeSource::monotonic().now(), now);
}

} // namespace trevalon
