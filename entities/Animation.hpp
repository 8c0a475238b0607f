// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "data/TextureSet.hpp"

// Frame state of an entity's sprite, advanced in world ticks. In a ping-pong cycle the frame number
// runs negative on the way back, and the texture shown is that of |frame|.
struct Animation {
    Animation() = default;
    // Starts on frame 0, running.
    Animation(TextureSet frameSet, bool bounce, int ticks);

    // One world tick: unless paused, moves to the next frame every ticksPerFrame ticks; past the last
    // frame it restarts at 0, or at 2 - n (running back down) when pingPong.
    void advance();
    // The texture of frame |frame| (low 8 bits) when the set has it, else the fallback; null only for a
    // set that does not come from the store.
    const sf::Texture* currentTexture() const;

    int frame = 0;
    bool pingPong = false;
    TextureSet frames;
    int ticksPerFrame = 0;
    bool paused = false;
    int tickCount = 0;
};
