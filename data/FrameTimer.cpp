// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/FrameTimer.hpp"

void FrameTimer::restart() {
    startTime = now();
    started = true;
}

bool FrameTimer::expired() const {
    if (!started) {
        return false;
    }
    const std::int64_t elapsed = now() - startTime;
    return elapsed >= static_cast<std::int64_t>(period);
}

double FrameTimer::progress() const {
    if (!started) {
        return 0.0;
    }
    return static_cast<double>(now() - startTime) / static_cast<double>(period);
}
