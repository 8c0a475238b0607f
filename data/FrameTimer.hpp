// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "data/TimeSource.hpp"

// Measures elapsed time against a fixed period on a monotonic clock. Every delay, repeat gate,
// animation progress and fixed-rate tick of the game uses one. It never sleeps.
class FrameTimer {
public:
    // A not-started timer reading clock, which must outlive it.
    explicit FrameTimer(std::uint32_t periodNs, const TimeSource& clock = TimeSource::monotonic())
        : period(periodNs), source(&clock) {}

    // Remembers now and marks the timer started.
    void restart();
    // False until started; then true once at least one period has passed since the last restart.
    bool expired() const;
    // Elapsed time in periods (0 when not started); not clamped, so it passes 1 after a period.
    double progress() const;
    // Nanoseconds of the clock this timer reads.
    std::int64_t now() const { return source->now(); }

    std::int64_t startTime = 0; // clock nanoseconds of the last restart
    std::uint32_t period = 0;   // nanoseconds, fixed by the owner
    bool started = false;       // owners may clear it to return to the not-started state

private:
    const TimeSource* source = nullptr; // not owned
};
