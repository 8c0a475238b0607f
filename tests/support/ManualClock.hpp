// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

#include "data/TimeSource.hpp"

namespace trevalon {

// A clock that stands still until the test moves it, so that timers see exactly the time the test
// chooses and no real time passes between two checks.
class ManualClock : public TimeSource {
public:
    std::int64_t now() const override { return time; }
    void advance(std::int64_t ns) { time += ns; }

private:
    std::int64_t time = 1000000000; // away from zero, so that a start time of 0 is in the past
};

} // namespace trevalon
