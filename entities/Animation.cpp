// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "entities/Animation.hpp"

#include <cstdlib>

namespace trevalon {

namespace {
constexpr int FRAME_MASK = 0xFF;
}

Animation::Animation(int frameCount, bool bounce, int ticksPerFrame)
    : pingPong(bounce), frames(frameCount), ticksEach(ticksPerFrame) {}

void Animation::advance() {
    if (paused) {
        return;
    }
    ticks += 1;
    if (ticks < ticksEach) {
        return;
    }
    frameNumber += 1;
    if (frameNumber >= frames) {
        // Running back from the last frame: -(n - 2) .. -1 show n - 2 .. 1 before 0 comes round again.
        frameNumber = pingPong ? 2 - frames : 0;
    }
    ticks = 0;
}

void Animation::pauseOn(int frame) {
    paused = true;
    frameNumber = frame;
}

void Animation::resumeFrom(int frame) {
    paused = false;
    frameNumber = frame;
    ticks = 0;
}

unsigned Animation::shownFrame() const {
    return static_cast<unsigned>(std::abs(frameNumber) & FRAME_MASK);
}

} // namespace trevalon
