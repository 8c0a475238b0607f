#pragma once

#include <cstdint>

// Measures elapsed time against a fixed period on the monotonic clock. Every delay, repeat gate,
// animation progress and fixed-rate tick of the game uses one. It never sleeps.
class FrameTimer {
public:
    explicit FrameTimer(std::uint32_t periodNs) : period(periodNs) {}

    // Remembers now and marks the timer started.
    void restart();
    // False until started; then true once at least one period has passed since the last restart.
    bool expired() const;
    // Elapsed time in periods (0 when not started); not clamped, so it passes 1 after a period.
    double progress() const;

    std::int64_t startTime = 0; // monotonic nanoseconds of the last restart
    std::uint32_t period = 0;   // nanoseconds, fixed by the owner
    bool started = false;       // owners may clear it to return to the not-started state

    // Nanoseconds of the monotonic clock.
    static std::int64_t now();
};
