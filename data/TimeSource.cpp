// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "data/TimeSource.hpp"

#include <chrono>

namespace trevalon {

namespace {

class SteadyClock : public TimeSource {
public:
    std::int64_t now() const override {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

} // namespace

const TimeSource& TimeSource::monotonic() {
    static const SteadyClock steady; // stateless, so sharing it is safe
    return steady;
}

} // namespace trevalon
