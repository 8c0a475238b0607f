// SPDX-FileCopyrightText: 2026 The Trevalon developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace trevalon {

// Frame state of an entity's picture, advanced in world ticks. In a ping-pong cycle the frame number
// runs negative on the way back, and the frame shown is |frame|.
class Animation {
public:
    Animation() = default;
    // Starts on frame 0, running, over frameCount frames.
    Animation(int frameCount, bool pingPong, int ticksPerFrame);

    // One world tick: unless paused, moves to the next frame every ticksPerFrame ticks; past the last
    // frame it restarts at 0, or at 2 - n (running back down) when pingPong.
    void advance();
    // Stands still on frame; the tick count is kept.
    void pauseOn(int frame);
    // Runs again from frame, the tick count back at 0.
    void resumeFrom(int frame);

    // The frame number, negative on the way back of a ping-pong cycle.
    int frame() const { return frameNumber; }
    // The frame shown: |frame| in its low 8 bits.
    unsigned shownFrame() const;
    bool isPaused() const { return paused; }
    bool isPingPong() const { return pingPong; }
    int ticksPerFrame() const { return ticksEach; }
    // Ticks counted toward the next frame.
    int tickCount() const { return ticks; }
    int frameCount() const { return frames; }

private:
    int frameNumber = 0;
    bool pingPong = false;
    int frames = 0;
    int ticksEach = 0;
    bool paused = false;
    int ticks = 0;
};

} // namespace trevalon
