// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "data/TimeSource.hpp"

namespace trevalon {

// Measures elapsed time against a fixed period on a monotonic clock. Every delay, repeat gate,
// animation progress and fixed-rate tick of the game uses one. It never sleeps.
class FrameTimer {
public:
    // A not-started timer reading clock, which must outlive it.
    explicit FrameTimer(std::uint32_t periodNs, const TimeSource& clock = TimeSource::monotonic())
        : periodNs(periodNs), source(&clock) {}

    // Remembers now and marks the timer started.
    void restart();
    // Restarts against a new period, for owners whose wait differs each time.
    void restart(std::uint32_t newPeriodNs);
    // Back to the not-started state: an animation under way stops where it is.
    void stop() { started = false; }
    // False until started; then true once at least one period has passed since the last restart.
    bool expired() const;
    // Elapsed time in periods (0 when not started); not clamped, so it passes 1 after a period.
    double progress() const;
    // Nanoseconds of the clock this timer reads.
    std::int64_t now() const { return source->now(); }
    // Whether it was restarted since it was made or last stopped.
    bool isStarted() const { return started; }
    // Clock nanoseconds of the last restart (0 before the first).
    std::int64_t startTime() const { return startNs; }
    // Nanoseconds.
    std::uint32_t period() const { return periodNs; }

private:
    std::int64_t startNs = 0;
    std::uint32_t periodNs = 0;
    bool started = false;
    const TimeSource* source = nullptr; // not owned
};

} // namespace trevalon
