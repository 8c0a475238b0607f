// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace trevalon {

// Frames per second, sampled on whole seconds of a clock (the game window's).
class FpsCounter {
public:
    // Starts counting at the given second.
    explicit FpsCounter(std::int64_t nowSeconds) : lastSecond(nowSeconds) {}

    // Counts one frame. The first frame that sees a later second than the last sample closes that
    // sample, counted in it, and fps becomes the frames of the sample.
    void countFrame(std::int64_t nowSeconds);
    // Frames of the last completed sample; 0 until one has completed.
    int fps() const { return lastFps; }

private:
    std::int64_t lastSecond = 0;
    int framesThisSecond = 0;
    int lastFps = 0;
};

} // namespace trevalon
