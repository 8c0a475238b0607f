#include <gtest/gtest.h>

#include "data/FrameTimer.hpp"

namespace {
constexpr std::uint32_t TENTH_SECOND = 100000000;
}

TEST(FrameTimer, NeverRestartedIsNeitherExpiredNorProgressing) {
    const FrameTimer timer(1);
    EXPECT_FALSE(timer.expired());
    EXPECT_EQ(timer.progress(), 0.0);
}

TEST(FrameTimer, MeasuresAgainstItsPeriod) {
    FrameTimer timer(TENTH_SECOND);
    timer.restart();
    EXPECT_FALSE(timer.expired());
    EXPECT_LT(timer.progress(), 0.5);

    // Move the start back instead of sleeping: exactly one period, then two periods ago.
    timer.startTime = FrameTimer::now() - TENTH_SECOND;
    EXPECT_TRUE(timer.expired());
    EXPECT_GE(timer.progress(), 1.0);
    timer.startTime = FrameTimer::now() - 2 * static_cast<std::int64_t>(TENTH_SECOND);
    EXPECT_NEAR(timer.progress(), 2.0, 0.05);
}

TEST(FrameTimer, StartTimeInTheFutureIsNotExpired) {
    FrameTimer timer(TENTH_SECOND);
    timer.restart();
    timer.startTime += 10 * static_cast<std::int64_t>(TENTH_SECOND);
    EXPECT_FALSE(timer.expired());
    EXPECT_LT(timer.progress(), 0.0);
}

TEST(FrameTimer, ClearingStartedStopsIt) {
    FrameTimer timer(1);
    timer.restart();
    timer.startTime -= 1000000000;
    ASSERT_TRUE(timer.expired());
    timer.started = false;
    EXPECT_FALSE(timer.expired());
    EXPECT_EQ(timer.progress(), 0.0);
}
