// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace trevalon {

// A source of monotonic nanoseconds. The game's timers read the steady clock; a test hands them a
// clock it moves by hand, so that time passes only when the test says so.
class TimeSource {
public:
    virtual ~TimeSource() = default;

    // Nanoseconds since an arbitrary fixed point; never goes backwards.
    virtual std::int64_t now() const = 0;

    // The process's monotonic clock, which every timer reads unless it is given another.
    static const TimeSource& monotonic();
};

} // namespace trevalon
