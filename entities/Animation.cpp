// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "entities/Animation.hpp"

#include <cstdlib>
#include <utility>

namespace {
constexpr int FRAME_MASK = 0xFF;
}

Animation::Animation(TextureSet frameSet, bool bounce, int ticks)
    : pingPong(bounce), frames(std::move(frameSet)), ticksPerFrame(ticks) {}

void Animation::advance() {
    if (paused) {
        return;
    }
    tickCount += 1;
    if (tickCount < ticksPerFrame) {
        return;
    }
    frame += 1;
    const int count = static_cast<int>(frames.list.size());
    if (frame >= count) {
        // Running back from the last frame: -(n - 2) .. -1 show n - 2 .. 1 before 0 comes round again.
        frame = pingPong ? 2 - count : 0;
    }
    tickCount = 0;
}

const sf::Texture* Animation::currentTexture() const {
    return frames.frameOrFallback(static_cast<unsigned>(std::abs(frame) & FRAME_MASK));
}
