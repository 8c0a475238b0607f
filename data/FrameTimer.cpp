// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/FrameTimer.hpp"

namespace trevalon {

// Keeps a start time and compares the nanoseconds elapsed since then with the period; until a
// restart, both queries answer without reading the clock.
void FrameTimer::restart() {
    startNs = now();
    started = true;
}

void FrameTimer::restart(std::uint32_t newPeriodNs) {
    periodNs = newPeriodNs;
    restart();
}

bool FrameTimer::expired() const {
    if (!started) {
        return false;
    }
    const std::int64_t elapsed = now() - startNs;
    // Equality counts: with a period of 100, the timer has expired at 100 elapsed.
    return elapsed >= static_cast<std::int64_t>(periodNs);
}

double FrameTimer::progress() const {
    if (!started) {
        return 0.0;
    }
    return static_cast<double>(now() - startNs) / static_cast<double>(periodNs);
}

} // namespace trevalon
